// Levels flown live while recorded, each replayed from its recording on a
// world that built another level in between: the replay's world matches the
// live one after every step. One row a level: its keys, what the test does
// to the world at fixed steps (alike live and replayed), and what the live
// run must have seen for the replay to prove anything.
//
// Each row's recording is also kept in tests/data/replays with the world
// after each of its steps, and replayed against them.
//
// The rows of the suite LevelReplayLongTest fly minutes of a level or draw
// between steps; the build gives them ctest's label "long" and a longer time.
#include "engine/HashOfWorld.h"
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "game/WorldHash.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/ReplayCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace TestGame;

// ---- formations: splits forced by light hits ----

// A long scripted flight whose keys keep changing, so the recording runs to
// its end.
void LongFlight(int step, KeyArray& k)
{
    const int t = step % 640;
    if (step % 29 < 3)
        k[kFire] = 0x80;
    if (t > 100 && t < 200)
        k[kLeft] = 0x80;
    if (t > 300 && t < 350)
        k[kRight] = 0x80;
    if (t > 400 && t < 470)
        k[kBurner] = 0x80;
}

// Every 700 steps the first formation with two live planes takes a light
// hit on its first flying plane: a split follows once 10 s have passed.
void LightHits(GameObjects& o, int step, bool)
{
    if (step % 700 != 0)
        return;
    EnemyFormationList& list = o.world.enemyFormations;
    for (std::uint16_t i = 0; i < list.GetNumberObjects(); ++i) {
        EnemyFormation* f = list.GetFormation(i);
        if (!f || !f->IsActive() || f->GetLiveCount() < 2)
            continue;
        for (std::int16_t m = 0; m < f->GetPlaneCount(); ++m) {
            double x = 0.0, y = 0.0;
            if (f->GetPlanePosition(m, x, y)) {
                f->DamagePlane(m, 0.001);
                return;
            }
        }
    }
}

// ---- the last level's mines and enemy fire ----

void FireAndTurns(int step, KeyArray& k)
{
    if (step % 41 < 3)
        k[kFire] = 0x80;
    if (step > 700 && step < 900)
        k[kLeft] = 0x80;
    if (step > 1100 && step < 1180)
        k[kRight] = 0x80;
}

// Shots of every enemy weapon list fired by the test itself, besides the
// level's own shooters: the same shots at the same steps in the live game
// and in its replay.
void EveryEnemyWeapon(GameObjects& o, int step, bool)
{
    const double x = o.world.playerShip.GetX();
    const double y = o.world.playerShip.GetY();
    if (step % 9 == 0)
        o.world.enemyBullets.Fire((step / 9) % 12, x + 150.0, y - 120.0);
    if (step % 23 == 0)
        o.world.enemyBullets.FireDirected(x - 200.0, y, 1.2);
    if (step % 17 == 0)
        o.world.bossBullets.Fire((step / 17) % 12, x, y + 180.0);
    if (step % 61 == 0)
        o.world.enemyMissiles.Fire(x - 250.0, y - 250.0, 0.4);
}

// Two frames drawn after every other live step leave the world with all its
// shots as it was.
void DrawnBetweenLiveSteps(GameObjects& o, int step, bool live)
{
    if (!live)
        return;
    const std::uint64_t h = HashOfWorld(o);
    for (int i = 0; i < (step % 2) * 2; ++i)
        Engine().RenderFrame();
    ASSERT_EQ(HashOfWorld(o), h) << "drawing after step " << step << " changed the world";
}

// ---- helicopters and blimps ----

void AirKeys(int step, KeyArray& k)
{
    if (step % 41 < 3)
        k[kFire] = 0x80;
    if ((step / 700) % 3 == 1)
        k[kLeft] = 0x80;
    if (step % 900 > 850)
        k[kBurner] = 0x80;
}

// Shoots down, at fixed steps, the first live helicopter and blimp.
void HelicopterAndBlimpHits(GameObjects& o, int step, bool)
{
    if (step % 500 != 250)
        return;
    for (std::uint16_t i = 0; i < o.world.helicopters.GetNumberObjects(); ++i) {
        Helicopter* h = o.world.helicopters.GetObject(i);
        if (h && h->IsActive() && h->GetState() == Helicopter::Flying) {
            h->TakeDamage(step % 1000 == 250 ? 0.5 : 1000.0);
            break;
        }
    }
    for (std::uint16_t i = 0; i < o.world.blimps.GetNumberObjects(); ++i) {
        Blimp* b = o.world.blimps.GetObject(i);
        if (b && b->IsActive() && b->GetState() == Blimp::Flying) {
            b->TakeDamage(step % 1000 == 250 ? 2.0 : 1000.0);
            break;
        }
    }
}

// ---- surface targets ----

void BombsAndATurn(int step, KeyArray& k)
{
    if (step % 53 < 2)
        k[kBomb] = 0x80;
    if (step > 120 && step < 300)
        k[kLeft] = 0x80;
}

// Hits on the installations and boats at fixed times of the game clock.
void SurfaceHits(GameObjects& o, int, bool)
{
    if (o.general.GetLevel() != 29)
        return;
    const long step = std::lround(g_VideoTimer.GetCurrentTime() * 100.0);
    if (step % 40 == 0) {
        const std::uint16_t i = static_cast<std::uint16_t>((step / 40) % 30);
        o.world.landInstallations.GetAllocatedObject(i)->TakeDamage(100.0);
        o.world.seaInstallations.GetAllocatedObject(i)->TakeDamage(1.5);
        o.world.boats.GetAllocatedObject(i)->TakeDamage(100.0);
    }
}

// ---- a fight with losses ----

// Bursts of fire, a missile now and then, bombs, turns.
void FightKeys(int step, KeyArray& k)
{
    if (step % 23 < 4)
        k[kFire] = 0x80;
    if (step % 310 == 5)
        k[kMissile] = 0x80;
    if (step % 90 == 45)
        k[kBomb] = 0x80;
    if (step % 600 > 200 && step % 600 < 260)
        k[kLeft] = 0x80;
    if (step % 700 > 400 && step % 700 < 430)
        k[kRight] = 0x80;
}

Goody* FirstWaitingGoody(GameObjects& o)
{
    GoodyList& list = o.world.goodies;
    for (std::uint16_t i = 0; i < list.GetNumberAllocated(); ++i) {
        Goody* g = list.GetAllocatedObject(i);
        if (g && g->IsActive() && !g->IsTaken())
            return g;
    }
    return nullptr;
}

// Shots from just behind a formation's member and a goody, bombs on an
// installation and a boat, a goody put in the aircraft's path, a ring of
// enemy fire around the aircraft and, once, shields nearly gone.
void FightEvents(GameObjects& o, int step, bool)
{
    PlayerShip& ship = o.world.playerShip;
    if (step % 200 >= 40 && step % 200 < 46) {
        EnemyFormationList& formations = o.world.enemyFormations;
        for (std::uint16_t i = 0; i < formations.GetNumberObjects(); ++i) {
            EnemyFormation* f = formations.GetFormation(i);
            double x = 0.0, y = 0.0;
            if (f && f->IsActive() && f->GetPlanePosition(0, x, y)) {
                o.world.playerBullets.FireBullets(x, y - 40.0, 0.0);
                break;
            }
        }
    }
    if (step % 400 == 120)
        if (Goody* g = FirstWaitingGoody(o)) {
            g->SetX(ship.GetDrawnX());
            g->SetY(ship.GetDrawnY());
        }
    if (step % 400 == 220 || step % 400 == 226)
        if (Goody* g = FirstWaitingGoody(o))
            o.world.playerBullets.FireBullets(g->GetX(), g->GetY() - 30.0, 0.0);
    if (step % 300 == 150) {
        for (std::uint16_t i = 0; i < o.world.landInstallations.GetNumberAllocated(); ++i)
            if (LandInstallation* site = o.world.landInstallations.GetAllocatedObject(i); site && site->IsActive()) {
                o.world.playerBombs.DropBomb(site->GetX(), site->GetY(), 0.0);
                break;
            }
        for (std::uint16_t i = 0; i < o.world.boats.GetNumberAllocated(); ++i)
            if (Boat* boat = o.world.boats.GetAllocatedObject(i); boat && boat->IsActive()) {
                o.world.playerBombs.DropBomb(boat->GetX(), boat->GetY(), 0.0);
                break;
            }
    }
    if (step % 500 == 300 && ship.GetState() == ShipState::Flying) {
        const double x = ship.GetDrawnX();
        const double y = ship.GetDrawnY();
        for (int i = 0; i < 12; ++i) {
            const double a = 0.52 * i;
            o.world.enemyBullets.Fire(i % 12, x + 90.0 * std::sin(a), y + 90.0 * std::cos(a));
        }
    }
    if (step == 1800 && ship.GetState() == ShipState::Flying)
        ship.RestoreShields(0.5);
}

// ---- the table ----

std::vector<ReplayRow> Rows()
{
    return {
        // The forced hits split formations off into slots of their own (the
        // guns bring others down, so the count alone tells nothing).
        {.name = "FormationsOfLevel11SplitOnDiabolical", .level = 11, .difficulty = 4, .seed = 777 + 11,
         .steps = 6300, .keys = LongFlight, .before = LightHits,
         .atLeast = {.formationsAtStart = 1, .formationSplits = 1}, .replayedAtLeast = 6001, .longRun = true},
        {.name = "FormationsOfLevel29SplitOnDiabolical", .level = 29, .difficulty = 4, .seed = 777 + 29,
         .steps = 6300, .keys = LongFlight, .before = LightHits,
         .atLeast = {.formationsAtStart = 1, .formationSplits = 1}, .replayedAtLeast = 6001, .longRun = true},
        // The last level's 23 air mines, and enemy bullets of every
        // trajectory kind, boss bullets and enemy missiles around the
        // aircraft, drawn between steps.
        {.name = "MinesAndEveryEnemyWeaponOnTheLastLevel", .level = 29, .difficulty = 4, .seed = 2929,
         .steps = 1500, .keys = FireAndTurns, .during = EveryEnemyWeapon, .after = DrawnBetweenLiveSteps,
         .started = [](GameObjects& o, bool live) { EXPECT_TRUE(!live || o.world.airMines.GetTotal() == 23); },
         .otherLevel = 3, .otherSeed = 7, .atLeast = {.enemyBullets = 6, .enemyMissiles = 1},
         .replayedAtLeast = 1179, .longRun = true},
        // More than a minute of game time among helicopters and blimps, some
        // of them shot down.
        {.name = "HelicoptersAndBlimpsOfLevel11", .level = 11, .difficulty = 4, .seed = 1000 + 11, .steps = 6100,
         .keys = AirKeys, .before = HelicopterAndBlimpHits, .otherLevel = 3, .replayedAtLeast = 6000,
         .longRun = true},
        {.name = "HelicoptersAndBlimpsOfLevel29", .level = 29, .difficulty = 4, .seed = 1000 + 29, .steps = 6100,
         .keys = AirKeys, .before = HelicopterAndBlimpHits, .otherLevel = 3, .replayedAtLeast = 6000,
         .longRun = true},
        // Installations and boats hit on the game clock, bombs from the keys.
        {.name = "SurfaceTargetsOfTheLastLevel", .level = 29, .difficulty = 4, .seed = 292929, .steps = 600,
         .keys = BombsAndATurn, .during = SurfaceHits, .otherLevel = 5, .otherSeed = 3, .replayedAtLeast = 290},
        // The fight happened: kills and score, goodies taken and shot, hits
        // taken, the aircraft lost and the next one flying; every step of it
        // replayed.
        {.name = "AFightWithLossesOnLevel8", .level = 8, .difficulty = 2, .seed = 8080, .steps = 3200,
         .keys = FightKeys, .before = FightEvents, .otherLevel = 2,
         .atLeast = {.aircraftDestroyed = 1, .score = 1, .shotsHit = 1, .goodiesCollected = 1,
                     .goodiesDestroyed = 1, .shipsLost = 1, .livesLost = 1, .respawns = 1},
         .replayedAtLeast = 3200},
    };
}

std::vector<ReplayRow> RowsOf(bool longRun)
{
    std::vector<ReplayRow> out;
    for (const ReplayRow& row : Rows())
        if (row.longRun == longRun)
            out.push_back(row);
    return out;
}

std::string RowName(const ::testing::TestParamInfo<ReplayRow>& info) { return info.param.name; }

class LevelReplayTest : public LevelFixture, public ::testing::WithParamInterface<ReplayRow> {
protected:
    void Check() { ExpectTheRowReplays(GetParam(), PlayAndReplay(Globals(), GetParam())); }
};
class LevelReplayLongTest : public LevelReplayTest {};

TEST_P(LevelReplayTest, ReplaysToTheLiveWorldAtEveryStep) { Check(); }
TEST_P(LevelReplayLongTest, ReplaysToTheLiveWorldAtEveryStep) { Check(); }

// The row's recording kept in tests/data/replays replays, on this build, to
// the world a build before it stored at every step.
TEST_P(LevelReplayTest, MatchesItsStoredReplayAtEveryStep) { ExpectTheStoredReplay(Globals(), GetParam(), GetParam().name); }
TEST_P(LevelReplayLongTest, MatchesItsStoredReplayAtEveryStep)
{
    ExpectTheStoredReplay(Globals(), GetParam(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelReplayTest, ::testing::ValuesIn(RowsOf(false)), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, LevelReplayLongTest, ::testing::ValuesIn(RowsOf(true)), RowName);

} // namespace
