/*
 * Drives a looping drone sound through a software mixer with no audio device, so tests can read
 * positions and samples exactly. The fixture brings up the global sound object and writes one
 * sound file before each test; each test then initializes its own drone and steps it by hand.
 * Sound time moves only when a test calls Mix.
 */
#include "media/PlayerDrone.h"

#include "platform/PlatformGlobals.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "WaveBytes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace wavebytes;

namespace {

class PlayerDroneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250));
        WriteBytes("sounds/snd .3004.dat", Mono8(2000, 200));
    }
    // Runs after the test body, so a drone local to a test is destroyed while the sound object is
    // still up.
    void TearDown() override { g_DirectSound.Release(); }

    // Two samples a frame, left and right interleaved: out[0] and out[1] are the first frame. Each
    // call also moves the playing buffers on.
    std::vector<std::int16_t> Mix(std::size_t frames)
    {
        std::vector<std::int16_t> out(2 * frames);
        g_DirectSound.GetDirectSound()->Mix(out.data(), frames);
        return out;
    }
    bool Init(PlayerDrone& drone)
    {
        return drone.Initialize(reinterpret_cast<PlayerShip*>(&shipStandIn),
                                reinterpret_cast<VideoTimer*>(&timerStandIn), 3004, 1);
    }

    TempDir dir;
    // Only the addresses are used, as non-null pointers. No ship or timer lies behind them, so
    // these tests hold only while the drone calls nothing through either.
    int shipStandIn = 0;
    int timerStandIn = 0;
};

TEST_F(PlayerDroneTest, InitializeRefusesMissingCollaboratorsAndFiles)
{
    PlayerDrone drone;
    EXPECT_FALSE(drone.Initialize(nullptr, reinterpret_cast<VideoTimer*>(&timerStandIn), 3004, 1));
    EXPECT_FALSE(drone.Initialize(reinterpret_cast<PlayerShip*>(&shipStandIn), nullptr, 3004, 1));
    // SetUp writes only sound 3004, so 3005 has no file to load.
    EXPECT_FALSE(drone.Initialize(reinterpret_cast<PlayerShip*>(&shipStandIn),
                                  reinterpret_cast<VideoTimer*>(&timerStandIn), 3005, 1));
    EXPECT_FALSE(drone.IsInitialized());
    EXPECT_TRUE(Init(drone));
    EXPECT_TRUE(Init(drone)); // at once when already initialized
    // Neither the refused attempts nor the repeated call leaves an extra buffer behind.
    EXPECT_EQ(g_DirectSound.GetDirectSound()->BufferCount(), 1);
}

TEST_F(PlayerDroneTest, StartLoopsAndUpdateBringsItBack)
{
    PlayerDrone drone;
    ASSERT_TRUE(Init(drone));
    drone.SetVolumeLevel(8);
    EXPECT_EQ(drone.GetVolume(), -600);
    drone.Update(); // first step starts it
    EXPECT_TRUE(drone.IsStarted());
    EXPECT_TRUE(drone.GetBuffer().IsPlaying());
    EXPECT_TRUE(drone.GetBuffer().IsLooping());
    EXPECT_EQ(drone.GetBuffer().GetVolume(), -600);
    Mix(5000); // loops past its 2000 samples
    EXPECT_TRUE(drone.GetBuffer().IsPlaying());

    // The pause screen: stopped, then continued where it stood.
    drone.StopBuffer();
    std::uint32_t at = drone.GetBuffer().GetCurrentPosition();
    // 5000 frames over a 2000-sample loop is two full rounds and 1000 samples more.
    EXPECT_EQ(at, 1000u);
    drone.Play();
    EXPECT_EQ(drone.GetBuffer().GetCurrentPosition(), at);
    EXPECT_TRUE(drone.GetBuffer().IsPlaying());

    drone.StopBuffer();
    drone.Update(); // anything that stopped it: back on the next step
    EXPECT_TRUE(drone.GetBuffer().IsPlaying());
}

TEST_F(PlayerDroneTest, LevelZeroSilencesUntilTheLevelRises)
{
    PlayerDrone drone;
    ASSERT_TRUE(Init(drone));
    drone.Start();
    ASSERT_TRUE(drone.GetBuffer().IsPlaying());
    drone.SetVolumeLevel(0);
    EXPECT_FALSE(drone.GetBuffer().IsPlaying());
    // At level zero none of the three ways to start may bring the sound back.
    drone.Start();
    drone.Update();
    drone.Play();
    EXPECT_FALSE(drone.GetBuffer().IsPlaying());
    drone.SetVolumeLevel(30);
    // Levels above 10 are clamped to 10.
    EXPECT_EQ(drone.GetVolumeLevel(), 10);
    drone.Update();
    EXPECT_TRUE(drone.GetBuffer().IsPlaying());
}

TEST_F(PlayerDroneTest, AfterStopPlayingAgainIsSilent)
{
    PlayerDrone drone;
    ASSERT_TRUE(Init(drone));
    drone.Start();
    EXPECT_NE(Mix(10)[0], 0);
    drone.Stop();
    // Stop rewinds to the beginning, where StopBuffer keeps the position.
    EXPECT_EQ(drone.GetBuffer().GetCurrentPosition(), 0u);
    drone.Play(); // as after a pause screen that ended the game
    // The buffer does run here; the silence comes from its volume, which Play leaves down.
    EXPECT_TRUE(drone.GetBuffer().IsPlaying());
    auto out = Mix(10);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    drone.Start(); // the next level restores the volume
    EXPECT_NE(Mix(10)[0], 0);
    drone.Release();
    EXPECT_EQ(g_DirectSound.GetDirectSound()->BufferCount(), 0);
}

} // namespace
