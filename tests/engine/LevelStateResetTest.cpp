// The single world and interface objects live for the whole program and are
// set up again by every level's set-up. A level set up after a level played
// hard (the aircraft shot down in a shake, a pilot still coming down, the
// tanker called on low fuel, the runway out for landing, the boss and the
// time sifter started, wrecked and killed, Jen with a line waiting, rams
// remembered) must leave each of them as the same set-up leaves it in a
// world that has played nothing: a field the set-up does not put back shows
// as that object's own hash differing, which a replay of the level would
// not have.
#include "game/WorldHash.h"
#include "support/TwinWorlds.h"

#include <gtest/gtest.h>

namespace {

using TestGame::TwinWorlds;

// One single object: its hash, and what starts it within a level (for
// those whose turrets are set up only then).
struct LevelObject {
    const char* name;
    void (*hash)(GameObjects&, WorldHash&);
    void (*start)(GameObjects&);
};

const LevelObject kLevelObjects[] = {
    {"the player's aircraft", [](GameObjects& o, WorldHash& h) { o.world.playerShip.HashInto(h); }, nullptr},
    {"the parachute", [](GameObjects& o, WorldHash& h) { o.world.parachute.HashInto(h); }, nullptr},
    {"the runway",
     [](GameObjects& o, WorldHash& h) {
         o.world.runway.HashInto(h);
         o.world.runway.HashStateInto(h);
     },
     nullptr},
    {"the tanker", [](GameObjects& o, WorldHash& h) { o.world.tanker.HashInto(h); }, nullptr},
    {"the combat memory", [](GameObjects& o, WorldHash& h) { o.world.combatMemory.HashInto(h); }, nullptr},
    {"the head-up display", [](GameObjects& o, WorldHash& h) { o.hudDisplay.HashInto(h); }, nullptr},
    {"the boss", [](GameObjects& o, WorldHash& h) { o.world.boss.HashInto(h); },
     [](GameObjects& o) { o.world.boss.StartBoss(); }},
    {"the time sifter", [](GameObjects& o, WorldHash& h) { o.world.timeSifter.HashInto(h); },
     [](GameObjects& o) { o.world.timeSifter.StartTimeSifter(); }},
};

std::uint64_t HashOf(const LevelObject& object, GameObjects& o)
{
    WorldHash h;
    object.hash(o, h);
    return h.Value();
}

class LevelStateReset : public TwinWorlds {
protected:
    // One world's level set-up, as the level loop runs it, from the seed.
    // What goes on from level to level on purpose (the game state, the
    // weapons, the aircraft's shields) starts alike in both worlds.
    static void SetUpLevel(CGlobals& w, int level, std::int32_t seed)
    {
        GameObjects& o = w.objects;
        o.general.SetDifficulty(0);
        o.general.SetInvulnerable(0);
        o.general.StartGame(0.0);
        o.general.SetLevel(level);
        o.world.playerBullets.SetPowerLevel(0);
        o.world.playerMissiles.RestoreMissiles(4);
        o.world.playerBombs.RestoreAllowance(5);
        Random::SetSharedSeed(seed);
        g_Random.SetSeed(seed);
        ASSERT_TRUE(w.InitializeNewLevel());
        // Full shields, at this level's maximum (the set-up leaves them).
        o.world.playerShip.RestoreShields(o.world.playerShip.GetMaxShields());
        o.world.StartLevel();
        ASSERT_TRUE(w.InitializeBarCharts());
        o.hudDisplay.BeginLevel();
    }

    // steps of every single object of one world.
    static void Step(GameObjects& o, int steps)
    {
        for (int i = 0; i < steps; ++i) {
            g_VideoTimer.Update();
            o.world.collisions.Clear();
            o.world.playerShip.Update();
            o.world.parachute.Update();
            o.world.runway.Update();
            o.world.tanker.Update();
            o.world.boss.Update();
            o.world.timeSifter.Update();
            o.hudDisplay.Update();
        }
    }

    // Plays a level on one world as far as every single object goes.
    static void PlayHard(GameObjects& o)
    {
        o.world.playerShip.Respawn();
        Step(o, 120);
        ASSERT_EQ(o.world.playerShip.GetState(), ShipState::Flying);
        o.world.playerShip.SetInvulnerable(false);
        // Low on fuel: the tanker comes and warns.
        o.world.playerShip.SetFuel(15.0);
        // The boss: started, a turret wrecked, killed and gone.
        o.world.boss.StartBoss();
        Step(o, 30);
        ASSERT_GT(o.world.boss.GetWeaponCount(), 0);
        o.world.boss.GetWeapon(0).SetState(BossWeapon::Destroyed);
        Step(o, 10);
        o.world.boss.Kill();
        Step(o, 60);
        // The time sifter: every turret bombed away, the hull hit, alive.
        o.world.timeSifter.StartTimeSifter();
        Step(o, 10);
        for (int i = 0; i < o.world.timeSifter.GetWeaponCount(); ++i)
            o.world.timeSifter.DamageTurret(i, 1.0e9);
        Step(o, 5);
        ASSERT_TRUE(o.world.timeSifter.IsVulnerable());
        o.world.timeSifter.TakeDamage(1.0, o.world.timeSifter.GetSifterX() + 10.0, o.world.timeSifter.GetSifterY());
        Step(o, 10);
        // The runway out for landing, Jen with a line waiting, rams and a
        // ricochet message remembered as the collision passes leave them.
        o.world.runway.Appear();
        o.hudDisplay.Say(3, 5.0);
        const double now = g_VideoTimer.GetCurrentTime();
        CombatMemory& memory = o.world.combatMemory;
        memory.formationIndex = 2;
        memory.memberIndex = 1;
        memory.formationRamTime = now;
        memory.blimpIndex = 1;
        memory.blimpRamTime = now;
        memory.helicopterIndex = 3;
        memory.helicopterRamTime = now;
        memory.bossRamTime = now;
        memory.ricochetMessageTime = now;
        // Shot down in a shake, the pilot coming down.
        o.world.playerShip.StartShake(100.0, 5.0);
        ASSERT_TRUE(o.world.playerShip.TakeDamage(1.0e9));
        o.world.parachute.Start();
        Step(o, 20);
        ASSERT_TRUE(o.world.parachute.IsActive());
        ASSERT_EQ(o.world.tanker.GetState(), Tanker::Wandering);
        ASSERT_TRUE(o.world.tanker.IsWarned18());
        ASSERT_EQ(o.world.boss.GetState(), Boss::Gone);
        ASSERT_EQ(o.world.runway.GetState(), 2);
        ASSERT_TRUE(o.hudDisplay.GetState() != HudDisplay::Idle || o.hudDisplay.GetLastLineEndTime() > 0.0)
            << "Jen has said nothing";
    }
};

TEST_F(LevelStateReset, ALevelSetUpAfterAPlayedLevelLeavesEverySingleObjectAsAfterAFreshStart)
{
    constexpr int kPlayed = 4;
    constexpr int kNext = 5;
    g_VideoTimer.Init(VideoTimer::FixedStep);
    SetUpLevel(*worlds[0], kPlayed, 4242);
    ASSERT_FALSE(HasFatalFailure());
    PlayHard(A());
    ASSERT_FALSE(HasFatalFailure());

    // The same set-up on the played world and on the fresh one.
    for (auto& w : worlds) {
        SetUpLevel(*w, kNext, 777);
        ASSERT_FALSE(HasFatalFailure());
    }
    for (const LevelObject& object : kLevelObjects)
        EXPECT_EQ(HashOf(object, A()), HashOf(object, B())) << object.name << " after the set-up";

    // The turrets are set up as their craft starts: alike too.
    for (const LevelObject& object : kLevelObjects) {
        if (!object.start)
            continue;
        Both(object.start);
        EXPECT_EQ(HashOf(object, A()), HashOf(object, B())) << object.name << " once started";
    }
}

} // namespace
