// The order of the world's step as the game's rows see it: the collision grid
// is emptied before the weapons fire, first after the inputs are read; the
// engine drones follow every kind's update and come before the gun display;
// the head-up display and the bar charts follow the gun display, and the
// rank, the progression and the aircraft's states come last. The level's start
// starts the level's state before the game builds on it.
#include "world/WorldAloneHooks.h"
#include "world/combat/CombatWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace worldtest {
namespace {

// Each of the game's rows as it runs, with what the world shows then: the
// grid's entries and where the gun display's animation stands.
struct StepRecorder : WorldAloneHooks {
    explicit StepRecorder(World& w) : world(w) {}
    struct Call {
        std::string row;
        int gridEntries;
        double gunDisplay;
    };
    void Note(const char* row)
    {
        calls.push_back({row, world.collisions.GetUsedEntries(), world.playerBullets.GetGunDisplay().GetPosition()});
    }
    void FireWeapons() override { Note("weapons"); }
    void UpdateEnemyDrones() override { Note("enemy drones"); }
    void UpdatePlayerDrone() override { Note("player drone"); }
    void UpdateHeadUpDisplay() override { Note("head-up display"); }
    void UpdateBarCharts() override { Note("bar charts"); }
    void AnnounceRank() override { Note("rank announcement"); }
    void Progression() override { Note("progression"); }
    void PlayerStates() override { Note("aircraft states"); }

    World& world;
    std::vector<Call> calls;
};

class WorldStepOrderTest : public CombatWorld {};

TEST_F(WorldStepOrderTest, TheGridIsEmptiedBeforeTheWeaponsAndTheDronesComeBeforeTheGunDisplay)
{
    World& world = o.world;
    // Steps alone until the step before leaves entries in the grid.
    for (int i = 0; i < 200 && world.collisions.GetUsedEntries() == 0; ++i)
        o.Step();
    ASSERT_GT(world.collisions.GetUsedEntries(), 0) << "no enemy registered in the grid";
    ASSERT_TRUE(world.playerBullets.GetGunDisplay().IsPlaying());
    const double gunDisplayBefore = world.playerBullets.GetGunDisplay().GetPosition();

    StepRecorder recorder(world);
    o.timer.Update();
    world.Tick(recorder);

    struct Expected {
        const char* row;
        bool gridFilled;       // this step's registrations are in the grid
        bool gunDisplayMoved;  // the gun display has animated in this step
    };
    const Expected expected[] = {
        {"weapons", false, false},
        {"enemy drones", true, false},
        {"player drone", true, false},
        {"head-up display", true, true},
        {"bar charts", true, true},
        {"rank announcement", true, true},
        {"progression", true, true},
        {"aircraft states", true, true},
    };
    ASSERT_EQ(recorder.calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const StepRecorder::Call& call = recorder.calls[i];
        SCOPED_TRACE(call.row);
        EXPECT_EQ(call.row, expected[i].row) << "row " << i;
        EXPECT_EQ(call.gridEntries > 0, expected[i].gridFilled) << call.gridEntries << " grid entries";
        EXPECT_EQ(call.gunDisplay != gunDisplayBefore, expected[i].gunDisplayMoved)
            << "gun display at " << call.gunDisplay << ", " << gunDisplayBefore << " before the step";
    }
}

// The level start: the world starts the level's state itself, once, and the
// game builds on the started state (its targets counted, its counters and
// clock back at 0), before the guns are set up for the level.
struct LevelStartRecorder : WorldAloneHooks {
    explicit LevelStartRecorder(World& w) : world(w) {}
    void LevelStateStarted() override
    {
        ++calls;
        targets = world.general.GetLevelTargets();
        shots = world.general.GetLevelShots();
        startTime = world.general.GetLevelStartTime();
        clock = world.timer.GetCurrentTime();
    }
    World& world;
    int calls = 0, targets = -1, shots = -1;
    double startTime = -1.0, clock = -1.0;
};

TEST_F(WorldStepOrderTest, TheLevelStartStartsTheStateOnceBeforeTheGameBuildsOnIt)
{
    World& world = o.world;
    for (int i = 0; i < 300; ++i)
        o.Step();
    o.general.AddShotsTaken(7);
    o.general.Initialize(0, 99.0);
    o.general.AddShotsTaken(7);
    ASSERT_GT(world.timer.GetCurrentTime(), 0.0);
    LevelStartRecorder recorder(world);
    world.StartLevel(recorder);
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.targets, world.CountLevelTargets());
    EXPECT_GT(recorder.targets, 1);
    EXPECT_EQ(recorder.shots, 0);
    EXPECT_EQ(recorder.clock, 0.0);
    EXPECT_EQ(recorder.startTime, 0.0);
}

} // namespace
} // namespace worldtest
