// The helicopters and blimps in the running game: their set-up steps and log
// lines, the level's target count, the air-clear test, the radar blips, the
// step and draw rows (the replays of levels full of them are rows of
// LevelReplayTest).
#include "engine/HashOfWorld.h"
#include "engine/CGameEngine.h"

#include "game/WorldHash.h"
#include "support/TestProgram.h"
#include "support/BindingsState.h"
#include "support/DrawRecorder.h"
#include "support/Files.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/SpriteDrawRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace TestGame;

// These tests check helicopters and blimps inside a full game world, from level set-up through air
// clearance, radar and sound to the finished picture. Some stop after InitializeNewLevel, which is
// enough for counts, hashes and radar blips; those that need play use StartLevel and then step the
// engine. The world is global, so a test changes it in place: it sets the level index first,
// builds the level, then restarts chosen craft at known positions. A blimp started directly in a
// list slot is followed by RecountObjects, so that the list's count takes it in.
class AirEnemiesTest : public TestGame::LevelFixture {
protected:
    std::string CloseLog()
    {
        // Closed before the read so that everything logged is in the file; call it after the last
        // step whose lines matter.
        g_LogFile.Close();
        return ReadText(dir.Path() / "LogFile.txt");
    }
};

// The level's ground targets in the count: armed boats and every installation.
int GroundTargets()
{
    return Objects().world.boats.GetBoatsRemaining() + Objects().world.landInstallations.GetNumberObjects() +
           Objects().world.seaInstallations.GetNumberObjects();
}

TEST_F(AirEnemiesTest, LevelTwentyOneStartsItsHelicoptersAndCountsThemAsTargets)
{
    Objects().general.SetDifficulty(2);
    // The level index counts from zero, so 20 is level twenty-one.
    Objects().general.SetLevel(20);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    EXPECT_EQ(Objects().world.helicopters.GetNumberStarted(), 6);
    EXPECT_EQ(Objects().world.helicopters.GetNumberObjects(), 6);
    EXPECT_EQ(Objects().world.blimps.GetNumberStarted(), 0);
    Objects().world.StartLevelState();
    // The 6 and the 0 are the helicopters and blimps counted above; for the level below they
    // become 0 and 9.
    EXPECT_EQ(Objects().general.GetLevelTargets(), Objects().world.enemyFormations.GetTotalAircraft() + 6 + 0 + GroundTargets() + 1);

    // Built over the first level in the same world, so this also shows that the six helicopters do
    // not carry over.
    Objects().general.SetLevel(8);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    EXPECT_EQ(Objects().world.helicopters.GetNumberObjects(), 0);
    EXPECT_EQ(Objects().world.blimps.GetNumberObjects(), 9);
    Objects().world.StartLevelState();
    EXPECT_EQ(Objects().general.GetLevelTargets(), Objects().world.enemyFormations.GetTotalAircraft() + 0 + 9 + GroundTargets() + 1);

    // The log covers both levels, and find returns the first match, so the order checks below
    // compare the earliest set-up in it.
    const std::string log = CloseLog();
    for (const char* line : {"Initializing helicopter list object.", "Helicopter list object initialization successful.",
                             "Initializing blimp list object.", "Blimp list object initialization successful."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("Couldn't start all"), std::string::npos);
    // The helicopters come after the messages and before the runway, the
    // blimps right after them.
    EXPECT_LT(log.find("Message list object initialization successful."), log.find("Initializing helicopter list"));
    EXPECT_LT(log.find("Helicopter list object initialization successful."), log.find("Initializing blimp list"));
    EXPECT_LT(log.find("Blimp list object initialization successful."), log.find("Initializing runway object."));
}

TEST_F(AirEnemiesTest, TheAirIsClearOnlyOnceTheLastHelicopterAndBlimpAreGone)
{
    Objects().general.SetLevel(20);
    StartLevel(true);
    // One step moves the game clock off zero while all six helicopters are still flying.
    Engine().UpdateTick();
    EXPECT_EQ(Objects().world.helicopters.GetNumberObjects(), 6);
    EXPECT_GT(g_VideoTimer.GetCurrentTime(), 0.0);
    EXPECT_FALSE(Engine().IsAllClearAnnounced() || Engine().IsAirClearAnnounced());
    // The level's formations gone first: the helicopters are the last of the air.
    EnemyFormationList& formations = Objects().world.enemyFormations;
    for (std::uint16_t i = 0; i < formations.GetNumberObjects(); ++i)
        for (std::int16_t m = 0; m < formations.GetFormation(i)->GetPlaneCount(); ++m)
            formations.GetFormation(i)->DeactivateMember(m);
    // Lethal damage only starts the dying: a helicopter stays in the list's count until later
    // steps remove it, which is why the loop below is needed.
    for (std::uint16_t i = 0; i < Objects().world.helicopters.GetNumberObjects(); ++i)
        Objects().world.helicopters.GetObject(i)->TakeDamage(1000.0);
    int steps = 0;
    // The cap of 200 ends the test if a helicopter never leaves the list; the step count check
    // then fails.
    while (Objects().world.helicopters.GetNumberObjects() > 0 && steps < 200) {
        // Checked before each step, so an announcement made while a helicopter is still dying is
        // caught. If step 51 empties the list, this has run for counts 0 to 50, and the flags are
        // read right after that step with no further one between.
        EXPECT_FALSE(Engine().IsAllClearAnnounced() || Engine().IsAirClearAnnounced()) << steps;
        Engine().UpdateTick();
        ++steps;
    }
    // Accepts 49 to 53 steps.
    EXPECT_NEAR(steps, 51, 2);
    // The step that saw the last one go asked for the clear sky: the air's,
    // with the level's ground targets still standing, not the all clear.
    ASSERT_FALSE(Engine().IsGroundClear());
    EXPECT_TRUE(Engine().IsAirClearAnnounced());
    EXPECT_FALSE(Engine().IsAllClearAnnounced());
}

TEST_F(AirEnemiesTest, TheRadarShowsEveryActiveHelicopterAndBlimpWithItsFrame)
{
    Objects().general.SetLevel(20);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    // One blimp joins the level's six helicopters.
    Objects().world.blimps.GetAllocatedObject(0)->Start(0, &Objects().assets.blimpImages[0], 10.0, 20.0, 30.0, 0.0);
    Objects().world.blimps.RecountObjects();
    // No step follows, so this helicopter is still dying when the radar is drawn and the expected
    // count stays at six.
    Objects().world.helicopters.GetObject(2)->TakeDamage(1000.0); // dying still shows
    SpriteDrawRecorder recorder(Objects().renderer);
    Objects().radar.Draw();
    int helicopters = 0, blimps = 0;
    for (const SpriteDrawRecorder::Draw& d : recorder.Take()) {
        // The blips counted here share one image, so only the frame tells a helicopter from a
        // blimp.
        if (d.image != &Objects().assets.radarObjectImage)
            continue;
        helicopters += d.frame == Radar::kHelicopterFrame ? 1 : 0;
        blimps += d.frame == Radar::kBlimpFrame ? 1 : 0;
    }
    EXPECT_EQ(helicopters, 6);
    EXPECT_EQ(blimps, 1);
}

TEST_F(AirEnemiesTest, OneSeedBuildsOneWorldOfHelicoptersAndBlimps)
{
    for (int level : {11, 29}) {
        Objects().general.SetDifficulty(4);
        Objects().general.SetLevel(level);
        Random::SetSharedSeed(777);
        ASSERT_TRUE(Globals().InitializeNewLevel());
        const std::uint64_t first = HashOfWorld(Objects());
        // Seeded again because the first build has moved the shared generator on; without this the
        // second world would start from other numbers.
        Random::SetSharedSeed(777);
        ASSERT_TRUE(Globals().InitializeNewLevel());
        EXPECT_EQ(HashOfWorld(Objects()), first) << level;
        // One helicopter or blimp nudged changes the hash.
        if (level == 29)
            Objects().world.helicopters.GetObject(0)->TakeDamage(0.1);
        else
            Objects().world.blimps.GetObject(0)->TakeDamage(0.1);
        // Without this check the equality above would also pass if the hash left these lists out.
        // Damage of 0.1 is enough to show.
        EXPECT_NE(HashOfWorld(Objects()), first) << level;
    }
}

TEST_F(AirEnemiesTest, TheEngineDronesHearAHelicopterAndABlimpBesideTheAircraft)
{
    Objects().general.SetLevel(20);
    StartLevel(true);
    // The drones as the program's sound start-up sets them up, on a sound
    // device without a device.
    ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250));
    GameObjects& o = Objects();
    AircraftDrone& drones = o.aircraftDrone;
    // Cleans up through its destructor, so a failed ASSERT that leaves the test early still
    // restores the volume. It is created before Initialize to cover a failure there too, and it
    // releases the drones before the sound device.
    struct Released {
        AircraftDrone& drones;
        std::uint16_t volume;
        ~Released()
        {
            drones.SetVolumeLevel(volume);
            drones.Release();
            g_DirectSound.Release();
        }
    } released{drones, drones.GetVolumeLevel()};
    ASSERT_TRUE(drones.Initialize(&o.world.playerShip, &g_VideoTimer, &o.world.enemyFormations, &o.world.helicopters, &o.world.blimps,
                                  &o.world.airMines, &o.world.boss, &o.world.messages, 3000, 15));
    drones.Reset();
    drones.SetVolumeLevel(10);
    const double x = Objects().world.playerShip.GetX();
    const double y = Objects().world.playerShip.GetY();
    // Slot 3 is already one of the level's six helicopters, so restarting it needs no recount,
    // unlike the blimp below.
    ASSERT_TRUE(Objects().world.helicopters.GetObject(3)->Start(3, &Objects().assets.heliBodyImages[3],
                                                          &Objects().assets.heliRotorImages[3], x + 60.0, y, 0.0, 0.0));
    ASSERT_TRUE(Objects().world.blimps.GetAllocatedObject(0)->Start(1, &Objects().assets.blimpImages[1], x - 60.0, y, 0.0, 0.0));
    Objects().world.blimps.RecountObjects();
    for (int i = 0; i < 10; ++i)
        Engine().UpdateTick();
    // The nearest sources take the first channels as the level's drones start.
    bool helicopter = false, blimp = false;
    for (int c = 0; c < AircraftDrone::kChannels; ++c) {
        const AircraftDrone::Channel& channel = drones.GetChannel(c);
        if (channel.state == AircraftDrone::Free)
            continue;
        helicopter = helicopter || (channel.kind == AircraftDrone::Helicopter && channel.index == 3);
        // The index is the slot in the list, not the kind: this blimp was started as kind 1 in
        // slot 0. Collecting with "or" lets the two sources take their channels in either order.
        blimp = blimp || (channel.kind == AircraftDrone::Blimp && channel.index == 0);
    }
    EXPECT_TRUE(helicopter);
    EXPECT_TRUE(blimp);
}

TEST_F(AirEnemiesTest, DrawingTheLevelMakesNoSharedDrawAndShowsBothKinds)
{
    g_Window.ResizeWindow(640, 480); // one pixel a unit of the virtual screen
    Objects().general.SetLevel(20);
    StartLevel(true);
    // One helicopter and one blimp right under the aircraft's view.
    const double x = Objects().world.playerShip.GetX();
    const double y = Objects().world.playerShip.GetY();
    // The level's other helicopters out of sight, a thousand units off.
    for (std::uint16_t i = 0; i < Objects().world.helicopters.GetNumberObjects(); ++i) {
        Helicopter* h = Objects().world.helicopters.GetObject(i);
        // Slot 3 is placed in view further down. Any other helicopter with the same images would
        // add to the counts below if it were on screen.
        if (i != 3 && h && h->IsActive()) {
            // Read before the restart and passed back in, so each helicopter keeps its own kind
            // with the matching body and rotor images.
            const int k = h->GetKind();
            ASSERT_TRUE(h->Start(k, &Objects().assets.heliBodyImages[static_cast<std::size_t>(k)],
                                 &Objects().assets.heliRotorImages[static_cast<std::size_t>(k)], x + 1000.0, y + 1000.0, 0.0,
                                 0.0));
        }
    }
    ASSERT_TRUE(Objects().world.helicopters.GetObject(3)->Start(3, &Objects().assets.heliBodyImages[3],
                                                          &Objects().assets.heliRotorImages[3], x + 60.0, y, 0.0, 0.0));
    ASSERT_TRUE(Objects().world.blimps.GetAllocatedObject(0)->Start(1, &Objects().assets.blimpImages[1], x - 60.0, y, 0.0, 0.0));
    Objects().world.blimps.RecountObjects();
    Engine().UpdateTick();
    // Both recorders and the hash come after the engine step, so they see only what rendering
    // does.
    SpriteDrawRecorder recorder(Objects().renderer);
    DrawRecorder draws;
    const std::uint64_t before = HashOfWorld(Objects());
    for (int i = 0; i < 5; ++i)
        Engine().RenderFrame();
    EXPECT_EQ(draws.Count(), 0);
    // Rendering must leave the world unchanged, or the number of frames shown would affect play.
    EXPECT_EQ(HashOfWorld(Objects()), before);
    int bodies = 0, rotors = 0, blimps = 0;
    for (const SpriteDrawRecorder::Draw& d : recorder.Take()) {
        bodies += d.image == &Objects().assets.heliBodyImages[3] ? 1 : 0;
        rotors += d.image == &Objects().assets.heliRotorImages[3] ? 1 : 0;
        blimps += d.image == &Objects().assets.blimpImages[1] ? 1 : 0;
    }
    // Shadow and sprite, five frames; the Chinook's two rotors.
    EXPECT_EQ(bodies, 10);
    // Two rotors, each drawn as shadow and sprite, over five frames: 2 * 2 * 5 = 20.
    EXPECT_EQ(rotors, 20);
    EXPECT_EQ(blimps, 10);

    // On screen: the sea is (0, 0, 66), the craft far brighter.
    auto brightest = [](double wx, double wy) {
        double sx = 0.0, sy = 0.0;
        Objects().world.view.WorldToScreen(wx, wy, sx, sy);
        int best = 0;
        // Searches a square of 7 by 7 pixels, so a dark or see-through spot at the exact centre
        // does not fail the check.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                unsigned char rgba[4] = {};
                // The screen position can serve as a pixel position only because the window was
                // set to 640 by 480 above.
                GlTestContext::ReadPixel(static_cast<int>(sx) + dx, static_cast<int>(sy) + dy, rgba);
                // Keeps the strongest of red, green and blue and ignores alpha. Bare sea gives 66,
                // which stays below the 80 asked for.
                best = std::max({best, static_cast<int>(rgba[0]), static_cast<int>(rgba[1]),
                                 static_cast<int>(rgba[2])});
            }
        return best;
    };
    Engine().RenderFrame();
    const Helicopter& chinook = *Objects().world.helicopters.GetObject(3);
    EXPECT_GT(brightest(chinook.GetX(), chinook.GetY()), 80);
    EXPECT_GT(brightest(chinook.GetRotor1().GetX(), chinook.GetRotor1().GetY()), 80);
    const Blimp& blimp = *Objects().world.blimps.GetAllocatedObject(0);
    EXPECT_GT(brightest(blimp.GetX(), blimp.GetY()), 80);
}

} // namespace
