// The helicopters and blimps in the running game: their set-up steps and log
// lines, the level's target count, the air-clear test, the radar blips, the
// step and draw rows (the replays of levels full of them are rows of
// LevelReplayTest).
#include "engine/CGameEngine.h"

#include "engine/GlobalObjects.h"
#include "engine/WorldHash.h"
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

class AirEnemiesTest : public TestGame::LevelFixture {
protected:
    std::string CloseLog()
    {
        g_LogFile.Close();
        return ReadText(dir.Path() / "LogFile.txt");
    }
};

// The level's ground targets in the count: armed boats and every installation.
int GroundTargets()
{
    return g_Objects.boats.GetBoatsRemaining() + g_Objects.landInstallations.GetNumberObjects() +
           g_Objects.seaInstallations.GetNumberObjects();
}

TEST_F(AirEnemiesTest, LevelTwentyOneStartsItsHelicoptersAndCountsThemAsTargets)
{
    g_Objects.general.SetDifficulty(2);
    g_Objects.general.SetLevel(20);
    ASSERT_TRUE(g_Globals.InitializeNewLevel());
    EXPECT_EQ(g_Objects.helicopters.GetNumberStarted(), 6);
    EXPECT_EQ(g_Objects.helicopters.GetNumberObjects(), 6);
    EXPECT_EQ(g_Objects.blimps.GetNumberStarted(), 0);
    ASSERT_TRUE(g_Globals.Initializegeneral());
    EXPECT_EQ(g_Objects.general.GetLevelTargets(), g_Objects.enemyFormations.GetTotalAircraft() + 6 + 0 + GroundTargets() + 1);

    g_Objects.general.SetLevel(8);
    ASSERT_TRUE(g_Globals.InitializeNewLevel());
    EXPECT_EQ(g_Objects.helicopters.GetNumberObjects(), 0);
    EXPECT_EQ(g_Objects.blimps.GetNumberObjects(), 9);
    ASSERT_TRUE(g_Globals.Initializegeneral());
    EXPECT_EQ(g_Objects.general.GetLevelTargets(), g_Objects.enemyFormations.GetTotalAircraft() + 0 + 9 + GroundTargets() + 1);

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
    g_Objects.general.SetLevel(20);
    StartLevel(true);
    g_GameEngine.UpdateTick();
    EXPECT_EQ(g_Objects.helicopters.GetNumberObjects(), 6);
    EXPECT_GT(g_VideoTimer.GetCurrentTime(), 0.0);
    EXPECT_FALSE(g_GameEngine.IsAllClearAnnounced() || g_GameEngine.IsAirClearAnnounced());
    // The level's formations gone first: the helicopters are the last of the air.
    EnemyFormationList& formations = g_Objects.enemyFormations;
    for (std::uint16_t i = 0; i < formations.GetNumberObjects(); ++i)
        for (std::int16_t m = 0; m < formations.GetFormation(i)->GetPlaneCount(); ++m)
            formations.GetFormation(i)->DeactivateMember(m);
    for (std::uint16_t i = 0; i < g_Objects.helicopters.GetNumberObjects(); ++i)
        g_Objects.helicopters.GetObject(i)->TakeDamage(1000.0);
    int steps = 0;
    while (g_Objects.helicopters.GetNumberObjects() > 0 && steps < 200) {
        EXPECT_FALSE(g_GameEngine.IsAllClearAnnounced() || g_GameEngine.IsAirClearAnnounced()) << steps;
        g_GameEngine.UpdateTick();
        ++steps;
    }
    EXPECT_NEAR(steps, 51, 2);
    // The step that saw the last one go asked for the clear sky: the air's,
    // with the level's ground targets still standing, not the all clear.
    ASSERT_FALSE(g_GameEngine.IsGroundClear());
    EXPECT_TRUE(g_GameEngine.IsAirClearAnnounced());
    EXPECT_FALSE(g_GameEngine.IsAllClearAnnounced());
}

TEST_F(AirEnemiesTest, TheRadarShowsEveryActiveHelicopterAndBlimpWithItsFrame)
{
    g_Objects.general.SetLevel(20);
    ASSERT_TRUE(g_Globals.InitializeNewLevel());
    // One blimp joins the level's six helicopters.
    g_Objects.blimps.GetAllocatedObject(0)->Start(0, &g_Objects.blimpImages[0], 10.0, 20.0, 30.0, 0.0);
    g_Objects.blimps.RecountObjects();
    g_Objects.helicopters.GetObject(2)->TakeDamage(1000.0); // dying still shows
    SpriteDrawRecorder recorder;
    g_Objects.radar.Draw();
    int helicopters = 0, blimps = 0;
    for (const SpriteDrawRecorder::Draw& d : recorder.Take()) {
        if (d.image != &g_Objects.radarObjectImage)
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
        g_Objects.general.SetDifficulty(4);
        g_Objects.general.SetLevel(level);
        Random::SetSharedSeed(777);
        ASSERT_TRUE(g_Globals.InitializeNewLevel());
        const std::uint64_t first = WorldHash::Of(g_Objects);
        Random::SetSharedSeed(777);
        ASSERT_TRUE(g_Globals.InitializeNewLevel());
        EXPECT_EQ(WorldHash::Of(g_Objects), first) << level;
        // One helicopter or blimp nudged changes the hash.
        if (level == 29)
            g_Objects.helicopters.GetObject(0)->TakeDamage(0.1);
        else
            g_Objects.blimps.GetObject(0)->TakeDamage(0.1);
        EXPECT_NE(WorldHash::Of(g_Objects), first) << level;
    }
}

TEST_F(AirEnemiesTest, TheEngineDronesHearAHelicopterAndABlimpBesideTheAircraft)
{
    g_Objects.general.SetLevel(20);
    StartLevel(true);
    // The drones as the program's sound start-up sets them up, on a sound
    // device without a device.
    ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250));
    GameObjects& o = g_Objects;
    AircraftDrone& drones = o.aircraftDrone;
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
    ASSERT_TRUE(drones.Initialize(&o.playerShip, &g_VideoTimer, &o.enemyFormations, &o.helicopters, &o.blimps,
                                  &o.airMines, &o.boss, &o.messages, 3000, 15));
    drones.Reset();
    drones.SetVolumeLevel(10);
    const double x = g_Objects.playerShip.GetX();
    const double y = g_Objects.playerShip.GetY();
    ASSERT_TRUE(g_Objects.helicopters.GetObject(3)->Start(3, &g_Objects.heliBodyImages[3],
                                                          &g_Objects.heliRotorImages[3], x + 60.0, y, 0.0, 0.0));
    ASSERT_TRUE(g_Objects.blimps.GetAllocatedObject(0)->Start(1, &g_Objects.blimpImages[1], x - 60.0, y, 0.0, 0.0));
    g_Objects.blimps.RecountObjects();
    for (int i = 0; i < 10; ++i)
        g_GameEngine.UpdateTick();
    // The nearest sources take the first channels as the level's drones start.
    bool helicopter = false, blimp = false;
    for (int c = 0; c < AircraftDrone::kChannels; ++c) {
        const AircraftDrone::Channel& channel = drones.GetChannel(c);
        if (channel.state == AircraftDrone::Free)
            continue;
        helicopter = helicopter || (channel.kind == AircraftDrone::Helicopter && channel.index == 3);
        blimp = blimp || (channel.kind == AircraftDrone::Blimp && channel.index == 0);
    }
    EXPECT_TRUE(helicopter);
    EXPECT_TRUE(blimp);
}

TEST_F(AirEnemiesTest, DrawingTheLevelMakesNoSharedDrawAndShowsBothKinds)
{
    g_Window.ResizeWindow(640, 480); // one pixel a unit of the virtual screen
    g_Objects.general.SetLevel(20);
    StartLevel(true);
    // One helicopter and one blimp right under the aircraft's view.
    const double x = g_Objects.playerShip.GetX();
    const double y = g_Objects.playerShip.GetY();
    // The level's other helicopters out of sight, a thousand units off.
    for (std::uint16_t i = 0; i < g_Objects.helicopters.GetNumberObjects(); ++i) {
        Helicopter* h = g_Objects.helicopters.GetObject(i);
        if (i != 3 && h && h->IsActive()) {
            const int k = h->GetKind();
            ASSERT_TRUE(h->Start(k, &g_Objects.heliBodyImages[static_cast<std::size_t>(k)],
                                 &g_Objects.heliRotorImages[static_cast<std::size_t>(k)], x + 1000.0, y + 1000.0, 0.0,
                                 0.0));
        }
    }
    ASSERT_TRUE(g_Objects.helicopters.GetObject(3)->Start(3, &g_Objects.heliBodyImages[3],
                                                          &g_Objects.heliRotorImages[3], x + 60.0, y, 0.0, 0.0));
    ASSERT_TRUE(g_Objects.blimps.GetAllocatedObject(0)->Start(1, &g_Objects.blimpImages[1], x - 60.0, y, 0.0, 0.0));
    g_Objects.blimps.RecountObjects();
    g_GameEngine.UpdateTick();
    SpriteDrawRecorder recorder;
    DrawRecorder draws;
    const std::uint64_t before = WorldHash::Of(g_Objects);
    for (int i = 0; i < 5; ++i)
        g_GameEngine.RenderFrame();
    EXPECT_EQ(draws.Count(), 0);
    EXPECT_EQ(WorldHash::Of(g_Objects), before);
    int bodies = 0, rotors = 0, blimps = 0;
    for (const SpriteDrawRecorder::Draw& d : recorder.Take()) {
        bodies += d.image == &g_Objects.heliBodyImages[3] ? 1 : 0;
        rotors += d.image == &g_Objects.heliRotorImages[3] ? 1 : 0;
        blimps += d.image == &g_Objects.blimpImages[1] ? 1 : 0;
    }
    // Shadow and sprite, five frames; the Chinook's two rotors.
    EXPECT_EQ(bodies, 10);
    EXPECT_EQ(rotors, 20);
    EXPECT_EQ(blimps, 10);

    // On screen: the sea is (0, 0, 66), the craft far brighter.
    auto brightest = [](double wx, double wy) {
        double sx = 0.0, sy = 0.0;
        WorldGeometry::WorldToScreen(wx, wy, sx, sy);
        int best = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                unsigned char rgba[4] = {};
                GlTestContext::ReadPixel(static_cast<int>(sx) + dx, static_cast<int>(sy) + dy, rgba);
                best = std::max({best, static_cast<int>(rgba[0]), static_cast<int>(rgba[1]),
                                 static_cast<int>(rgba[2])});
            }
        return best;
    };
    g_GameEngine.RenderFrame();
    const Helicopter& chinook = *g_Objects.helicopters.GetObject(3);
    EXPECT_GT(brightest(chinook.GetX(), chinook.GetY()), 80);
    EXPECT_GT(brightest(chinook.GetRotor1().GetX(), chinook.GetRotor1().GetY()), 80);
    const Blimp& blimp = *g_Objects.blimps.GetAllocatedObject(0);
    EXPECT_GT(brightest(blimp.GetX(), blimp.GetY()), 80);
}

} // namespace
