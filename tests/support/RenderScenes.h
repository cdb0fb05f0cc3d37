#pragma once
// The render scenes of the benchmarks and of the picture test, built the
// same way by both: the last level at the hardest difficulty, the weapon
// pools held full, and either ordinary flight with Jen talking, the boss
// with its projectile pool full, or the time sifter with its turrets firing,
// each held 150 units ahead of the aircraft.
//
// A scene starts from a fixed seed (shared and instance), a fresh game and a
// fixed wall clock, so it is the same picture on every run whatever ran
// before it. Needs the game objects started and a current GL context; End()
// puts the clock back and ends the game.
#include "engine/CGlobals.h"
#include "support/TestProgram.h"
#include "platform/ErrorBox.h"
#include "platform/PlatformGlobals.h"
#include "platform/WorldGeometry.h"

#include <cmath>

namespace RenderScenes {

constexpr int kLastLevel = 29;
constexpr int kDiabolical = 4;
constexpr std::int32_t kSeed = 20261219;

// The wall clock of a scene: the game's times read from it stay put, so the
// panel's level time shows the same value on every run.
inline double FixedClock()
{
    return 5000.0;
}

// Sets up a level the way the level loop does, short of the screens.
inline void StartLevel(int level, int difficulty)
{
    Engine().SetGameInProgress(true);
    StopRequested = 0;
    Objects().general.SetLevel(level);
    Objects().general.SetDifficulty(difficulty);
    Engine().SetLive(true);
    Globals().InitializeNewLevel();
    // The clock from 0 and the level's state started by the world; the guns
    // keep the set-up the new game gave them. The stored pictures are of
    // scenes built so: the level start's set-up of the guns would draw the
    // drones' start from the shared seed again and move everything drawn
    // after it.
    g_VideoTimer.Init(VideoTimer::FixedStep);
    Objects().world.StartLevelState();
    Engine().BeginLevelInput(true);
    Objects().hudDisplay.BeginLevel();
    Objects().hudDisplay.Say(5, 1.0);
}

// The enemy fire held full: the enemy bullets (50) of every trajectory kind,
// the boss bullets (20) and the enemy missiles (20), fired from a ring
// 200 units around the aircraft whenever a node is free.
inline void FillEnemyFire()
{
    GameObjects& o = Objects();
    const double x = o.world.playerShip.GetX();
    const double y = o.world.playerShip.GetY();
    for (int i = 0; i < 50; ++i) {
        const double a = 0.4 * i;
        if (!o.world.enemyBullets.Fire(i % 12, x + 200.0 * std::sin(a), y + 200.0 * std::cos(a)))
            break;
    }
    for (int i = 0; i < 20; ++i) {
        const double a = 0.7 * i;
        if (!o.world.bossBullets.Fire(i % 12, x - 200.0 * std::sin(a), y - 200.0 * std::cos(a)))
            break;
    }
    for (int i = 0; i < 20; ++i) {
        const double a = 0.9 * i;
        if (!o.world.enemyMissiles.Fire(x + 250.0 * std::cos(a), y + 250.0 * std::sin(a), a))
            break;
    }
}

// The weapon pools held full: every missile in flight, the whole bomb
// allowance falling, and the tanker called out. Fired from the aircraft,
// fanned out, whenever a slot is free.
inline void FillWeapons()
{
    GameObjects& o = Objects();
    PlayerShip& ship = o.world.playerShip;
    if (ship.GetState() != ShipState::Flying)
        return;
    if (o.world.playerMissiles.GetMissileCount() < 20)
        o.world.playerMissiles.RestoreMissiles(40);
    o.world.playerBombs.RestoreAllowance(20);
    for (int i = 0; i < 20; ++i) {
        const double heading = ship.GetHeading() + 0.3 * i;
        if (!o.world.playerMissiles.FireMissile(ship.GetDrawnX(), ship.GetDrawnY(), heading))
            break;
    }
    for (int i = 0; i < 20; ++i) {
        const double heading = ship.GetHeading() + 0.3 * i;
        if (!o.world.playerBombs.DropBomb(ship.GetDrawnX(), ship.GetDrawnY(), heading))
            break;
    }
    if (o.world.tanker.GetState() == Tanker::Absent && ship.GetFuel() >= 25.0)
        ship.SetFuel(24.0);
    // The guns fan out every step their pool has room, into the fight.
    for (int i = 0; i < 8; ++i)
        if (!o.world.playerBullets.FireBullets(ship.GetDrawnX(), ship.GetDrawnY(), ship.GetHeading() + 0.2 * i))
            break;
    FillEnemyFire();
    // Lives to spare: the aircraft in the enemies' fire is lost and comes back.
    if (o.general.GetLives() < 50)
        o.general.SetLives(99);
}

// The last level's big craft in the aircraft's face: the boss started at
// once with its projectile pool held full, or the time sifter with its
// fifteen turrets firing. Kept 150 units ahead of the aircraft.
enum class BigCraft { Boss, TimeSifter };

inline void HoldBigCraft(BigCraft craft)
{
    GameObjects& o = Objects();
    PlayerShip& ship = o.world.playerShip;
    if (craft == BigCraft::Boss) {
        if (!o.world.boss.IsStarted())
            o.world.boss.StartBoss();
        o.world.boss.Place(ship.GetX(), WorldGeometry::Fold(ship.GetY() + 150.0), o.world.boss.GetHeading());
        for (int i = 0; i < 60; ++i)
            o.world.bossProjectiles.Fire(10, ship.GetX() + 10.0 * (i % 7), ship.GetY() + 150.0);
    } else {
        if (!o.world.timeSifter.IsStarted())
            o.world.timeSifter.StartTimeSifter();
        o.world.timeSifter.Place(ship.GetX(), WorldGeometry::Fold(ship.GetY() + 150.0), o.world.timeSifter.GetHeading());
    }
}

enum class Scene { Flight, Boss, TimeSifter };

// A new game on the last level from the fixed seed and clock, nobody at
// the controls.
inline void BeginScene()
{
    VideoTimer::SetClock(&FixedClock);
    CGlobals::SeedGenerators(kSeed);
    g_DirectInput.KeyboardState.fill(0);
    Objects().general.SetLevel(kLastLevel);
    Objects().general.SetDifficulty(kDiabolical);
    Objects().general.SetScore(0);
    Globals().InitializeNewGame();
    StartLevel(kLastLevel, kDiabolical);
    // No word of the score's rank: when it would come depends on the
    // engine's count of steps since the program started, and whether on the
    // ranks already announced, so it would show where the scenes that ran
    // before left them. As if the best rank were already told, none is.
    Engine().SetBestRankReported(0);
    // The level loop starts the bar charts afresh with the level; left as
    // they were, they would show what ran before.
    Globals().InitializeBarCharts();
}

// Flies the scene's 600 steps (and, in flight, on until Jen starts her next
// line) and draws the game screen's frame: the next RenderFrame draws the
// scene's picture.
inline void SetUp(Scene scene)
{
    BeginScene();
    if (scene == Scene::Flight) {
        // Airborne, with the clouds and waves of ordinary flight in view.
        for (int i = 0; i < 600; ++i) {
            FillWeapons();
            Engine().UpdateTick();
        }
        FillWeapons();
        // Jen talking in the corner while the frames are drawn: the next line
        // once the level-start line and its gap are over.
        for (int i = 0; i < 1000 && !Objects().hudDisplay.Say(9, 0.0); ++i)
            Engine().UpdateTick();
    } else {
        const BigCraft craft = scene == Scene::Boss ? BigCraft::Boss : BigCraft::TimeSifter;
        for (int i = 0; i < 600; ++i) {
            FillWeapons();
            HoldBigCraft(craft);
            Engine().UpdateTick();
        }
    }
    Engine().DrawGameScreenFrame();
}

inline void End()
{
    Engine().SetGameInProgress(false);
    VideoTimer::SetClock(nullptr);
}

inline const char* Name(Scene scene)
{
    switch (scene) {
    case Scene::Flight: return "flight";
    case Scene::Boss: return "boss";
    default: return "time sifter";
    }
}

} // namespace RenderScenes
