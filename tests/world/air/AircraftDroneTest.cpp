/*
 * Checks the drone sounds that AircraftDrone plays for nearby air enemies, using hand-placed mines
 * as the only sources. An update gathers the live sources, sorts them by distance to the ship and
 * assigns them to a limited set of channels, each looping one master sound. A channel goes from
 * Free through FadingIn and Playing to FadingOut and back to Free. The number of channels is
 * settled at the first update, so the volume level and the first mines must be in place before it.
 * Volumes are in hundredths of a decibel, from 0 down to -10000.
 */
#include "world/air/AircraftDrone.h"
#include "world/boss/Boss.h"

#include "game/General.h"
#include "media/WaveBytes.h"
#include "platform/CWindow.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "support/DrawRecorder.h"
#include "support/Files.h"
#include "support/PlatformState.h"
#include "world/air/AirMineList.h"
#include "world/air/BlimpList.h"
#include "world/air/HelicopterList.h"
#include "world/air/EnemyFormationList.h"
#include "world/combat/Collisions.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/air/EnemyTestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// The drones over air mines placed at known points around a ship at the
// origin. Only the drone and the clock are stepped: the mines stay put.
class AircraftDroneFixture : public worldtest::EnemyWorldTest {
protected:
    void SetUp() override
    {
        if (!BuildWorld(5, 1, 0)) {
            ASSERT_TRUE(IsSkipped()) << "the world could not be built";
            return;
        }
        // Level index 0 has no mines of its own: the tests place them.
        ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250));
        // Writes the fifteen sounds numbered 3000 to 3014. They must exist before the drone is
        // initialized, which fails if one is missing.
        for (int i = 0; i < 15; ++i) {
            char path[64];
            std::snprintf(path, sizeof path, "sounds/snd .%d.dat", 3000 + i);
            WriteBytes(path, wavebytes::Mono8(2000, static_cast<std::uint8_t>(100 + i)));
        }
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_images[static_cast<std::size_t>(k)], 11000 + k, 16, 16, 4));
        ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_glowImage, 11003, 24, 24, 1));
        ASSERT_TRUE(m_mines.Allocate(AirMineList::kCapacity));
        ASSERT_TRUE(m_mines.Initialize(&m_general, &m_ship, &m_timer, m_images.data(), &m_glowImage, &m_particles,
                                       &m_grid));
        ASSERT_TRUE(m_drone.Initialize(&m_ship, &m_timer, &m_formations, &m_helicopters, &m_blimps, &m_mines, &m_boss,
                                       &m_messages, 3000, 15));
        // Level 10 gives a base volume of 0, so tests that leave it alone see the distance and
        // fade parts only.
        m_drone.SetVolumeLevel(10);
        m_drone.Reset();
    }
    // The drone gives up its sounds before the sound device they play on is released.
    void TearDown() override
    {
        m_drone.Release();
        g_DirectSound.Release();
    }

    // Starts a mine directly at an exact point, bypassing the list's own random placing. Slots are
    // handed out in order, so in a fresh list the first mine placed has index 0.
    AirMine& Place(std::int32_t kind, double x, double y)
    {
        AirMine& mine = *m_mines.GetNextObject();
        EXPECT_TRUE(mine.Start(kind, &m_images[static_cast<std::size_t>(kind)], x, y));
        return mine;
    }

    // The mine list is never updated here, so a killed mine stays in its slot and still counts
    // towards the allocated number.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            m_timer.Update();
            m_drone.Update();
        }
    }

    // Finds the mine's slot by address, then the channel in use that carries that index; -1 means
    // no channel plays it. The index alone identifies the source because no other list supplies
    // any here.
    int ChannelOf(const AirMine& mine)
    {
        std::int32_t index = -1;
        for (std::uint16_t i = 0; i < m_mines.GetNumberAllocated(); ++i)
            if (m_mines.GetAllocatedObject(i) == &mine)
                index = i;
        for (int c = 0; c < AircraftDrone::kChannels; ++c) {
            const AircraftDrone::Channel& ch = m_drone.GetChannel(c);
            if (ch.state != AircraftDrone::Free && ch.index == index)
                return c;
        }
        return -1;
    }

    std::array<SpriteImage, 3> m_images;
    SpriteImage m_glowImage;
    EnemyFormationList m_formations; // none: the mines are the sources here
    HelicopterList m_helicopters;     // none either
    BlimpList m_blimps;
    AirMineList m_mines;
    Boss m_boss; // never started: no source
    MessageList m_messages;
    AircraftDrone m_drone;
};

TEST_F(AircraftDroneFixture, InitializeNamesTheMissingPieceAndNeedsFifteenSounds)
{
    AircraftDrone drone;
    // Each collaborator missing in turn, in the order they are checked.
    for (int missing = 0; missing < 8; ++missing) {
        // Gives null for the one argument whose number equals missing and the real pointer for the
        // rest.
        auto pick = [missing](int k, auto* p) { return k == missing ? nullptr : p; };
        EXPECT_FALSE(drone.Initialize(pick(0, &m_ship), pick(1, &m_timer), pick(2, &m_formations),
                                      pick(3, &m_helicopters), pick(4, &m_blimps), pick(5, &m_mines),
                                      pick(6, &m_boss), pick(7, &m_messages), 3000, 15))
            << missing;
    }
    // Fourteen sounds are one too few, even though all of them exist.
    EXPECT_FALSE(drone.Initialize(&m_ship, &m_timer, &m_formations, &m_helicopters, &m_blimps, &m_mines, &m_boss,
                                  &m_messages, 3000, 14));
    // 3015 is missing.
    EXPECT_FALSE(drone.Initialize(&m_ship, &m_timer, &m_formations, &m_helicopters, &m_blimps, &m_mines, &m_boss,
                                  &m_messages, 3001, 15));
    EXPECT_FALSE(drone.IsInitialized());
    // The same object initializes after all the refusals, so a failed attempt leaves nothing that
    // blocks a later one.
    EXPECT_TRUE(drone.Initialize(&m_ship, &m_timer, &m_formations, &m_helicopters, &m_blimps, &m_mines, &m_boss,
                                 &m_messages, 3000, 15));
    drone.Release();
}

TEST_F(AircraftDroneFixture, AtVolumeZeroNoChannelStartsForTheWholeLevel)
{
    Place(0, 50.0, 0.0);
    m_drone.SetVolumeLevel(0);
    // The first update runs at volume zero and fixes the number of channels at none. Raising the
    // level afterwards does not bring them back.
    Step();
    m_drone.SetVolumeLevel(8);
    Step(200);
    for (int c = 0; c < AircraftDrone::kChannels; ++c)
        EXPECT_EQ(m_drone.GetChannel(c).state, AircraftDrone::Free) << c;
    EXPECT_EQ(m_drone.GetChannelsInUse(), 0);
}

TEST_F(AircraftDroneFixture, ChannelsAreFixedAtTheFirstUpdateAndTakeTheNearestSources)
{
    // Three mines and one slot left free below the high-water count: four
    // channels, three playing.
    Place(0, 300.0, 0.0);
    AirMine& spare = Place(0, 0.0, 900.0);
    Place(1, 100.0, 0.0);
    Place(2, 0.0, -200.0);
    // The killed mine is no source, but its slot still counts when the first update fixes the
    // number of channels: four slots give four channels.
    spare.Kill();
    Step();
    EXPECT_EQ(m_drone.GetChannelsInUse(), 4);
    // Channel 0 takes the nearest source. Mines use the master 11 plus their kind, so a bouncer
    // gets 12.
    EXPECT_EQ(m_drone.GetChannel(0).master, 12); // the bouncer at 100
    EXPECT_EQ(m_drone.GetChannel(1).master, 13); // the zipper at 200
    EXPECT_EQ(m_drone.GetChannel(2).master, 11); // the floater at 300
    EXPECT_EQ(m_drone.GetChannel(3).state, AircraftDrone::Free);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(m_drone.GetChannel(c).state, AircraftDrone::FadingIn) << c;
        EXPECT_TRUE(m_drone.GetChannel(c).buffer.IsLooping()) << c;
    }
    // A fourth source is taken by the free channel on the next step.
    AirMine& late = Place(2, 0.0, 50.0);
    Step();
    EXPECT_EQ(ChannelOf(late), 3);
    // With no free channel left a fifth waits.
    AirMine& fifth = Place(0, 0.0, 60.0);
    Step();
    // At 60 units it is nearer than three of the sources being played, yet a new source does not
    // push one out on the step it appears.
    EXPECT_EQ(ChannelOf(fifth), -1);
}

TEST_F(AircraftDroneFixture, TheLaterOfTwoEqualSourcesSortsFirst)
{
    Place(0, 200.0, 0.0);
    Place(1, -200.0, 0.0);
    // Called directly, so the sorted order can be read without channels being assigned. Both mines
    // are 200 units from the ship, which leaves the tie to their order in the list.
    m_drone.BuildCandidates();
    ASSERT_EQ(m_drone.GetCandidateCount(), 2);
    EXPECT_EQ(m_drone.GetSorted(0).index, 1);
    EXPECT_EQ(m_drone.GetSorted(1).index, 0);
    EXPECT_EQ(m_drone.GetSorted(0).zone, AircraftDrone::Near);
}

TEST_F(AircraftDroneFixture, FadesInOverNineTenthsAndOutOverSixTenthsOfASecond)
{
    AirMine& mine = Place(0, 500.0, 0.0);
    Step();
    // A reference to the live channel, so the checks below see each later change of state and
    // fade.
    const AircraftDrone::Channel& ch = m_drone.GetChannel(0);
    ASSERT_EQ(ch.state, AircraftDrone::FadingIn);
    // Dying while it fades in: the fade-in runs to its end first.
    mine.Kill();
    // 45 steps are 0.45 seconds, half of the fade-in. The margin is about one step's share, 0.01 /
    // 0.9.
    Step(45);
    EXPECT_EQ(ch.state, AircraftDrone::FadingIn);
    EXPECT_NEAR(ch.fade, 0.5, 0.012);
    for (int i = 0; i < 100 && ch.state == AircraftDrone::FadingIn; ++i)
        Step();
    EXPECT_NEAR(m_timer.GetCurrentTime() - ch.fadeStart, 0.9, 0.011);
    // Only the step after the fade-in has ended acts on the mine's death and begins the fade-out.
    Step();
    ASSERT_EQ(ch.state, AircraftDrone::FadingOut);
    const double start = ch.fadeStart;
    while (m_timer.GetCurrentTime() < start + 0.3 - 1e-9)
        Step();
    EXPECT_NEAR(ch.fade, 0.5, 1e-6);
    // Halfway between silence and the distance volume, in hundredths of a dB.
    const double v = -2000.0 * std::log10(5.0);
    // At 500 units, five times the full-volume distance of 100, the distance volume is about
    // -1398. Halfway from -10000 to that is about -5699.
    EXPECT_NEAR(ch.volume, -10000.0 + (v + 10000.0) * 0.5, 1.0);
    EXPECT_EQ(ch.buffer.GetVolume(), ch.volume);
    // The fade-out stood at 0.3 seconds; 31 more steps carry it just past 0.6.
    Step(31);
    EXPECT_EQ(ch.state, AircraftDrone::Free);
    EXPECT_FALSE(ch.buffer.IsPlaying());
}

TEST_F(AircraftDroneFixture, AFarChannelMovesToANearSourceWithoutAFadeOut)
{
    // One channel in use (one source at the start), on a far mine.
    AirMine& far = Place(0, 800.0, 0.0);
    Step();
    ASSERT_EQ(m_drone.GetChannelsInUse(), 1);
    // One second, enough for the 0.9 second fade-in to finish, so the channel is playing steadily
    // when the nearer mine appears.
    Step(100);
    ASSERT_EQ(m_drone.GetChannel(0).state, AircraftDrone::Playing);
    AirMine& near = Place(1, 100.0, 0.0);
    // Until the next re-sort the far mine keeps it.
    Step();
    EXPECT_EQ(ChannelOf(far), 0);
    // 0.6 seconds is long enough to reach the next re-sort, which hands the only channel to the
    // nearer mine.
    Step(60);
    EXPECT_EQ(ChannelOf(near), 0);
    EXPECT_EQ(ChannelOf(far), -1);
    const AircraftDrone::Channel& ch = m_drone.GetChannel(0);
    // The channel goes straight to fading in with the bouncer's master; the far mine's sound gets
    // no fade-out first.
    EXPECT_EQ(ch.state, AircraftDrone::FadingIn);
    EXPECT_EQ(ch.master, 12);
    const double start = ch.fadeStart;
    while (m_timer.GetCurrentTime() <= start + 0.9 + 1e-9)
        Step();
    Step();
    EXPECT_EQ(ch.state, AircraftDrone::Playing);
    // At 100 units nothing is lost to distance, and level 10 has a base of 0.
    EXPECT_EQ(ch.volume, 0);
}

TEST_F(AircraftDroneFixture, TheDistanceLawAndTheBaseVolume)
{
    m_drone.SetVolumeLevel(6);
    // Each level below 10 takes off 250: four levels down give -1000, and level 0 gives -2500.
    EXPECT_EQ(m_drone.GetBaseVolume(), -1000);
    // The offsets 60 and 80 make a distance of 100, where the base volume still applies in full.
    EXPECT_EQ(m_drone.ChannelVolume(60.0, 80.0, 1.0), -1000);
    // Ten times the reference distance costs 2000, on top of the base of -1000.
    EXPECT_EQ(m_drone.ChannelVolume(1000.0, 0.0, 1.0), -3000);
    // A fade of 0 gives full silence, whatever the distance.
    EXPECT_EQ(m_drone.ChannelVolume(0.0, 1000.0, 0.0), -10000);
    // Across the world edge the distance is the wrapped one.
    m_ship.SetX(1000.0);
    // The world is 2048 units across, so 1000 and -1000 lie 48 apart over the edge. Nothing is
    // gained inside 100 units, so the result is the base volume.
    EXPECT_EQ(m_drone.ChannelVolume(-1000.0, 0.0, 1.0), -1000);
    m_drone.SetVolumeLevel(0);
    EXPECT_EQ(m_drone.GetBaseVolume(), -2500);
    m_drone.SetVolumeLevel(40);
    // Levels above 10 are cut back to 10.
    EXPECT_EQ(m_drone.GetVolumeLevel(), 10);
}

TEST_F(AircraftDroneFixture, FormationMastersFollowTheWeaponMask)
{
    Random own;
    for (int i = 0; i < 20; ++i) {
        // Mask 1 picks one of masters 0 to 3, mask 2 one of 4 to 7, and both bits together give 8
        // alone. The choice is random, hence the twenty rounds, and it draws from a generator of
        // its own.
        const std::int32_t guns = AircraftDrone::FormationMaster(1, own);
        EXPECT_GE(guns, 0);
        EXPECT_LE(guns, 3);
        const std::int32_t missiles = AircraftDrone::FormationMaster(2, own);
        EXPECT_GE(missiles, 4);
        EXPECT_LE(missiles, 7);
        EXPECT_EQ(AircraftDrone::FormationMaster(3, own), 8);
        EXPECT_LE(AircraftDrone::FormationMaster(0, own), 3);
    }
}

TEST_F(AircraftDroneFixture, PauseStopsAndResumeRestartsOnlyTheChannelsInPlay)
{
    Place(0, 100.0, 0.0);
    Place(1, 200.0, 0.0);
    Step(10);
    m_drone.PauseAll();
    EXPECT_FALSE(m_drone.GetChannel(0).buffer.IsPlaying());
    // Pausing stops the buffer but keeps the channel's state, which is how ResumeAll knows what to
    // restart.
    EXPECT_EQ(m_drone.GetChannel(0).state, AircraftDrone::FadingIn);
    m_drone.ResumeAll();
    EXPECT_TRUE(m_drone.GetChannel(0).buffer.IsPlaying());
    m_drone.StopAll();
    EXPECT_FALSE(m_drone.IsRunning());
    EXPECT_EQ(m_drone.GetChannel(1).state, AircraftDrone::Free);
    m_drone.ResumeAll();
    // StopAll has freed the channels, so a later ResumeAll finds nothing to restart.
    EXPECT_FALSE(m_drone.GetChannel(1).buffer.IsPlaying());
}

TEST_F(AircraftDroneFixture, UpdatesMakeNoSharedDraws)
{
    for (int i = 0; i < 6; ++i)
        Place(i % 3, 100.0 * i, 50.0);
    DrawRecorder draws;
    // Three seconds cover the channel assignment, full fade-ins and re-sorts, none of which may
    // move the shared random sequence.
    Step(300);
    m_drone.Draw();
    EXPECT_EQ(draws.Count(), 0);
}

} // namespace
