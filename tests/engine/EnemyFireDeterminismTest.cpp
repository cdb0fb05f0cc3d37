// The last level on "Diabolical" with its 23 air mines, and enemy bullets of
// every trajectory kind, boss bullets and enemy missiles fired around the
// aircraft at fixed steps, replays to the recorded world at every step; a
// level built twice from one seed hashes alike.
#include "engine/CGameEngine.h"

#include "engine/GlobalObjects.h"
#include "game/WorldHash.h"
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
    GameObjects& o = g_Objects;
    const double x = o.playerShip.GetX();
    const double y = o.playerShip.GetY();
    if (g_step % 9 == 0)
        o.enemyBullets.Fire((g_step / 9) % 12, x + 150.0, y - 120.0);
    if (g_step % 23 == 0)
        o.enemyBullets.FireDirected(x - 200.0, y, 1.2);
    if (g_step % 17 == 0)
        o.bossBullets.Fire((g_step / 17) % 12, x, y + 180.0);
    if (g_step % 61 == 0)
        o.enemyMissiles.Fire(x - 250.0, y - 250.0, 0.4);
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
    g_Objects.general.SetDifficulty(4);
    g_Objects.general.SetLevel(29);
    Random::SetSharedSeed(2929);
    g_GameEngine.SetLive(true);
    // Lives to spare: the level runs its course through any loss the
    // enemies' fire deals, live and replayed alike.
    g_Objects.general.SetLives(99);
    g_GameEngine.StartLevelRecording();
    StartLevel(true);
    ASSERT_EQ(g_Objects.airMines.GetTotal(), 23);
    g_step = 0;
    g_GameEngine.SetStepObserver(&Shoot);
    std::vector<std::uint64_t> live;
    int bulletsSeen = 0;
    int missilesSeen = 0;
    for (int step = 1; step <= kSteps; ++step) {
        Script(step);
        g_GameEngine.UpdateTick();
        const std::uint64_t h = WorldHash::Of(g_Objects);
        for (int i = 0; i < (step % 2) * 2; ++i)
            g_GameEngine.RenderFrame();
        ASSERT_EQ(WorldHash::Of(g_Objects), h) << "step " << step;
        live.push_back(h);
        bulletsSeen = std::max<int>(bulletsSeen, g_Objects.enemyBullets.GetNumberObjects());
        missilesSeen = std::max<int>(missilesSeen, g_Objects.enemyMissiles.GetNumberObjects());
    }
    EXPECT_GT(bulletsSeen, 5);
    EXPECT_GT(missilesSeen, 0);
    ASSERT_TRUE(g_GameEngine.IsGameInProgress());
    g_GameEngine.GetJournal().WriteEndCodes();
    ASSERT_EQ(g_GameEngine.GetJournal().SaveRecording(), Journal::SaveResult::Saved);

    g_Objects.general.SetLevel(3);
    Random::SetSharedSeed(7);
    ASSERT_TRUE(g_Globals.InitializeNewLevel());
    StartReplay();
    ASSERT_FALSE(HasFatalFailure());
    Journal& journal = g_GameEngine.GetJournal();
    g_step = 0;
    int replayed = 0;
    for (int step = 1; step <= kSteps && g_GameEngine.IsGameInProgress(); ++step) {
        g_GameEngine.UpdateTick();
        if (!g_GameEngine.IsGameInProgress())
            break;
        ASSERT_EQ(WorldHash::Of(g_Objects), live[static_cast<std::size_t>(step - 1)]) << "step " << step;
        ++replayed;
    }
    EXPECT_GE(replayed, 1179);
    journal.EndPlayback();
}

TEST_F(EnemyFireDeterminismTest, ALevelBuiltTwiceFromOneSeedHashesAlike)
{
    g_Objects.general.SetDifficulty(4);
    g_Objects.general.SetLevel(29);
    Random::SetSharedSeed(31337);
    ASSERT_TRUE(g_Globals.InitializeNewLevel());
    const std::uint64_t first = WorldHash::Of(g_Objects);
    Random::SetSharedSeed(31337);
    ASSERT_TRUE(g_Globals.InitializeNewLevel());
    EXPECT_EQ(WorldHash::Of(g_Objects), first);
    Random::SetSharedSeed(31338);
    ASSERT_TRUE(g_Globals.InitializeNewLevel());
    EXPECT_NE(WorldHash::Of(g_Objects), first);
}

} // namespace
