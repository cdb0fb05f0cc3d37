// The level world the world's own tests build with no engine above it
// (tests/world/LevelWorld.h) is the world the engine builds: from one seed,
// the same level set up and started, and step by step with nobody at the
// controls the same world, kind by kind, and the same shared draws. The
// combat tests on a world alone stand on this.
#include "engine/CGameEngine.h"
#include "engine/GameObjects.h"
#include "game/WorldHash.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "support/LevelFixture.h"
#include "world/LevelWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The first kind of the world hash whose part differs (null: none).
const char* FirstDifferentKind(World& a, World& b)
{
    for (int i = 0; i < World::kHashRowCount; ++i) {
        WorldHash ha;
        WorldHash hb;
        World::kHashRows[i].add(a, ha);
        World::kHashRows[i].add(b, hb);
        if (ha.Value() != hb.Value())
            return World::kHashRows[i].kind;
    }
    return nullptr;
}

class WorldAloneTest : public TestGame::LevelFixture {
protected:
    void SetUp() override
    {
        TestGame::LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        g_DirectInput.KeyboardState.fill(0);
        // Built from the seed the engine's objects were built from.
        timer.Init(VideoTimer::FixedStep);
        random.SetSeed(g_Random.GetSeed());
        Random::SetSharedSeed(12345);
        ASSERT_TRUE(alone.StartUp());
    }

    VideoTimer timer;
    Random random;
    // On the heap (a level's world is several megabytes), gone before the
    // context its textures belong to (the fixture's).
    std::unique_ptr<worldtest::LevelObjects> objects = std::make_unique<worldtest::LevelObjects>(timer, random);
    worldtest::LevelObjects& alone = *objects;
};

TEST_F(WorldAloneTest, ALevelStartedAloneIsTheEnginesLevelAndStepsAsItDoes)
{
    GameObjects& o = Objects();
    for (const int level : {0, 11, 29}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::int32_t seed = 4000 + level;
        Random::SetSharedSeed(seed);
        o.general.StartGame(0.0);
        o.general.SetLevel(level);
        StartLevel(true);
        const std::int32_t engineSeed = Random::GetSharedSeed();

        Random::SetSharedSeed(seed);
        alone.general.StartGame(0.0);
        alone.general.SetLevel(level);
        ASSERT_TRUE(alone.StartLevel());
        ASSERT_EQ(Random::GetSharedSeed(), engineSeed);
        ASSERT_EQ(FirstDifferentKind(o.world, alone.world), nullptr);
        ASSERT_EQ(alone.general.GetLevelStartTime(), o.general.GetLevelStartTime());

        // Through the take-off and 200 steps of flight.
        int flying = 0;
        for (int step = 1; step <= 2000 && flying < 200; ++step) {
            const std::int32_t before = Random::GetSharedSeed();
            Engine().UpdateTick();
            const std::int32_t afterEngine = Random::GetSharedSeed();
            Random::SetSharedSeed(before);
            alone.Step();
            ASSERT_EQ(Random::GetSharedSeed(), afterEngine) << "step " << step;
            const char* kind = FirstDifferentKind(o.world, alone.world);
            ASSERT_EQ(kind, nullptr) << "step " << step << ": " << kind;
            if (alone.world.playerShip.GetState() == ShipState::Flying)
                ++flying;
        }
        EXPECT_EQ(flying, 200);
    }
}

} // namespace
