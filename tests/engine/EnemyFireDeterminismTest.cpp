// The last level on "Diabolical", its 23 air mines and every enemy weapon, is
// built alike twice from one seed; its replay under enemy fire is a row of
// LevelReplayTest.
#include "engine/HashOfWorld.h"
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

namespace {

using namespace TestGame;

class EnemyFireDeterminismTest : public TestGame::LevelFixture {};

TEST_F(EnemyFireDeterminismTest, ALevelBuiltTwiceFromOneSeedHashesAlike)
{
    Objects().general.SetDifficulty(4);
    Objects().general.SetLevel(29);
    Random::SetSharedSeed(31337);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    const std::uint64_t first = HashOfWorld(Objects());
    Random::SetSharedSeed(31337);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    EXPECT_EQ(HashOfWorld(Objects()), first);
    Random::SetSharedSeed(31338);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    EXPECT_NE(HashOfWorld(Objects()), first);
}

} // namespace
