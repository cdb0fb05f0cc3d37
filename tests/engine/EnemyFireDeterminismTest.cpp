// The last level on "Diabolical" with its 23 air mines, and enemy bullets of
// every trajectory kind, boss bullets and enemy missiles fired around the
// aircraft at fixed steps, replays to the recorded world at every step; a
// level built twice from one seed hashes alike.
#include "engine/CGameEngine.h"

#include "game/WorldHash.h"
#include "support/TestProgram.h"
#include "platform/ErrorBox.h"
#include "support/BindingsState.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TestGame;

int g_step = 0;

// Shots of every enemy weapon list fired by the test itself, besides the
// level's own shooters: the same shots at the same steps in the live game
// and in its replay.
void Shoot(CGameEngine&)
{
    ++g_step;
    GameObjects& o = Objects();
    const double x = o.world.playerShip.GetX();
    const double y = o.world.playerShip.GetY();
    if (g_step % 9 == 0)
        o.world.enemyBullets.Fire((g_step / 9) % 12, x + 150.0, y - 120.0);
    if (g_step % 23 == 0)
        o.world.enemyBullets.FireDirected(x - 200.0, y, 1.2);
    if (g_step % 17 == 0)
        o.world.bossBullets.Fire((g_step / 17) % 12, x, y + 180.0);
    if (g_step % 61 == 0)
        o.world.enemyMissiles.Fire(x - 250.0, y - 250.0, 0.4);
}

class EnemyFireDeterminismTest : public TestGame::LevelFixture {
protected:
    static void Script(int step)
    {
        auto& k = g_DirectInput.KeyboardState;
        k.fill(0);
        if (step % 41 < 3)
            k[kFire] = 0x80;
        if (step > 700 && step < 900)
            k[kLeft] = 0x80;
        if (step > 1100 && step < 1180)
            k[kRight] = 0x80;
    }
};

TEST_F(EnemyFireDeterminismTest, TheLastLevelWithMinesAndEnemyFireReplaysAtEveryStep)
{
    constexpr int kSteps = 1500;
    Objects().general.SetDifficulty(4);
    Objects().general.SetLevel(29);
    Random::SetSharedSeed(2929);
    Engine().SetLive(true);
    // Lives to spare: the level runs its course through any loss the
    // enemies' fire deals, live and replayed alike.
    Objects().general.SetLives(99);
    Engine().StartLevelRecording();
    StartLevel(true);
    ASSERT_EQ(Objects().world.airMines.GetTotal(), 23);
    g_step = 0;
    Engine().SetStepObserver(&Shoot);
    std::vector<std::uint64_t> live;
    int bulletsSeen = 0;
    int missilesSeen = 0;
    for (int step = 1; step <= kSteps; ++step) {
        Script(step);
        Engine().UpdateTick();
        const std::uint64_t h = WorldHash::Of(Objects());
        for (int i = 0; i < (step % 2) * 2; ++i)
            Engine().RenderFrame();
        ASSERT_EQ(WorldHash::Of(Objects()), h) << "step " << step;
        live.push_back(h);
        bulletsSeen = std::max<int>(bulletsSeen, Objects().world.enemyBullets.GetNumberObjects());
        missilesSeen = std::max<int>(missilesSeen, Objects().world.enemyMissiles.GetNumberObjects());
    }
    EXPECT_GT(bulletsSeen, 5);
    EXPECT_GT(missilesSeen, 0);
    ASSERT_TRUE(Engine().IsGameInProgress());
    Engine().GetJournal().WriteEndCodes();
    ASSERT_EQ(Engine().GetJournal().SaveRecording(), Journal::SaveResult::Saved);

    Objects().general.SetLevel(3);
    Random::SetSharedSeed(7);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    StartReplay();
    ASSERT_FALSE(HasFatalFailure());
    Journal& journal = Engine().GetJournal();
    g_step = 0;
    int replayed = 0;
    for (int step = 1; step <= kSteps && Engine().IsGameInProgress(); ++step) {
        Engine().UpdateTick();
        if (!Engine().IsGameInProgress())
            break;
        ASSERT_EQ(WorldHash::Of(Objects()), live[static_cast<std::size_t>(step - 1)]) << "step " << step;
        ++replayed;
    }
    EXPECT_GE(replayed, 1179);
    journal.EndPlayback();
}

TEST_F(EnemyFireDeterminismTest, ALevelBuiltTwiceFromOneSeedHashesAlike)
{
    Objects().general.SetDifficulty(4);
    Objects().general.SetLevel(29);
    Random::SetSharedSeed(31337);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    const std::uint64_t first = WorldHash::Of(Objects());
    Random::SetSharedSeed(31337);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    EXPECT_EQ(WorldHash::Of(Objects()), first);
    Random::SetSharedSeed(31338);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    EXPECT_NE(WorldHash::Of(Objects()), first);
}

} // namespace
