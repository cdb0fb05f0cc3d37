// The last level on "Diabolical", its 23 air mines and every enemy weapon, is
// built alike twice from one seed; its replay under enemy fire is a row of
// LevelReplayTest.
#include "engine/CGameEngine.h"

#include "engine/GlobalObjects.h"
#include "engine/WorldHash.h"
#include "platform/ErrorBox.h"
#include "support/BindingsState.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace TestGame;

class EnemyFireDeterminismTest : public TestGame::LevelFixture {};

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
