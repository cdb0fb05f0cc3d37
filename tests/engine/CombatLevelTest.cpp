// A level with a real fight in it: the guns, missiles and bombs at the
// formations, an installation and the boats, goodies flown into and shot,
// the aircraft under enemy fire until it is lost and the next one comes.
// Recorded, the level replays to the same world at every step.
#include "engine/CGameEngine.h"

#include "game/WorldHash.h"
#include "support/TestProgram.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using namespace TestGame;

class CombatLevelTest : public TestGame::LevelFixture {};

// The keys of the live run: bursts of fire, a missile now and then, bombs,
// turns. The replay reads them back from the recording.
void Script(int step)
{
    auto& k = g_DirectInput.KeyboardState;
    k.fill(0);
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

Goody* FirstWaitingGoody()
{
    GoodyList& list = Objects().world.goodies;
    for (std::uint16_t i = 0; i < list.GetNumberAllocated(); ++i) {
        Goody* g = list.GetAllocatedObject(i);
        if (g && g->IsActive() && !g->IsTaken())
            return g;
    }
    return nullptr;
}

// What happens to the world at fixed steps, alike in the live run and in the
// replay: shots from just behind a formation's member and a goody, bombs on
// an installation and a boat, a goody put in the aircraft's path, a ring of
// enemy fire around the aircraft and, once, shields nearly gone.
void Events(int step)
{
    GameObjects& o = Objects();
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
        if (Goody* g = FirstWaitingGoody()) {
            g->SetX(ship.GetDrawnX());
            g->SetY(ship.GetDrawnY());
        }
    if (step % 400 == 220 || step % 400 == 226)
        if (Goody* g = FirstWaitingGoody())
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

TEST_F(CombatLevelTest, AFightWithLossesReplaysToTheRecordedWorldAtEveryStep)
{
    constexpr int kSteps = 3200;
    for (int n : Journal::ExistingRecordings())
        std::filesystem::remove(Journal::FileName(n));
    Objects().general.SetLevel(8);
    Objects().general.SetDifficulty(2);
    Random::SetSharedSeed(8080);
    Engine().SetLive(true);
    Objects().general.SetLives(99); // the level runs its course through every loss
    Engine().StartLevelRecording();
    ASSERT_TRUE(TestGame::StartLevel(true));
    const General& general = Objects().general;
    std::vector<std::uint64_t> live;
    bool respawned = false;
    bool lost = false;
    for (int step = 1; step <= kSteps; ++step) {
        Script(step);
        Events(step);
        Engine().UpdateTick();
        live.push_back(WorldHash::Of(Objects()));
        const ShipState state = Objects().world.playerShip.GetState();
        if (general.GetShipsDestroyed() > 0)
            lost = true;
        if (lost && state == ShipState::Flying)
            respawned = true;
    }
    ASSERT_TRUE(Engine().IsGameInProgress());
    // The fight happened: kills and score, goodies taken and shot, hits
    // taken, the aircraft lost and the next one flying.
    EXPECT_GT(general.GetAircraftDestroyed(), 0);
    EXPECT_GT(general.GetScore(), 0);
    EXPECT_GT(general.GetTotalShotsHit(), 0);
    EXPECT_GT(general.GetGoodiesCollected(), 0);
    EXPECT_GT(general.GetGoodiesDestroyed(), 0);
    EXPECT_GT(general.GetShipsDestroyed(), 0);
    EXPECT_LT(general.GetLives(), 99);
    EXPECT_TRUE(respawned);
    Engine().GetJournal().WriteEndCodes();
    ASSERT_EQ(Engine().GetJournal().SaveRecording(), Journal::SaveResult::Saved);

    // Another level and seed in between.
    Objects().general.SetLevel(2);
    Random::SetSharedSeed(5);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    ASSERT_TRUE(TestGame::StartReplay());
    ASSERT_EQ(Objects().general.GetLevel(), 8);
    int replayed = 0;
    for (int step = 1; step <= kSteps; ++step) {
        Events(step);
        Engine().UpdateTick();
        if (!Engine().IsGameInProgress())
            break;
        ASSERT_EQ(WorldHash::Of(Objects()), live[static_cast<std::size_t>(step - 1)]) << "step " << step;
        ++replayed;
    }
    EXPECT_EQ(replayed, kSteps);
    Engine().GetJournal().EndPlayback();
}

} // namespace
