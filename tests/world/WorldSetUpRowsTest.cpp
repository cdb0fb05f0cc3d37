// A world of the test's own, with no engine above it, allocates its lists
// and runs its set-up rows: each row logs its starting line, its calls'
// lines and its success in its order, and the first call that fails logs
// its own failure and ends the row; the scenery's placements draw from the
// shared sequence in their order.
#include "world/World.h"

#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "support/Files.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"
#include "support/WorldListAllocations.h"
#include "world/OwnWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The number of shared draws between two seeds (-1 beyond the limit).
int DrawsBetween(std::int32_t before, std::int32_t after, int limit = 100000)
{
    std::uint32_t s = static_cast<std::uint32_t>(before);
    for (int n = 0; n <= limit; ++n) {
        if (s == static_cast<std::uint32_t>(after))
            return n;
        s = Random::Step(s);
    }
    return -1;
}

using worldtest::OwnWorld;

// Positions of the lines in the log, each after the one before; false
// with the first missing one named.
::testing::AssertionResult InOrder(const std::string& log, const std::vector<std::string>& lines)
{
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = log.find(line, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << line << "\" is not after position " << at;
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

class WorldSetUpRowsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(g_LogFile.Open(LogPath().c_str())); }
    void TearDown() override { g_LogFile.Close(); }
    std::string LogPath() const { return (dir.Path() / "LogFile.txt").string(); }
    std::string Log()
    {
        g_LogFile.Close();
        return ReadText(LogPath());
    }

    SavedPlatformState platform; // the seeds and the log
    TempDir dir;
};

TEST_F(WorldSetUpRowsTest, EveryListIsAllocatedInItsOrderWithItsLineBeforeIt)
{
    OwnWorld own;
    ASSERT_TRUE(own.world.AllocateLists());
    ASSERT_EQ(World::kAllocationRowCount, worldtest::kWorldListAllocationCount);
    std::vector<std::string> lines;
    for (int i = 0; i < worldtest::kWorldListAllocationCount; ++i) {
        const worldtest::ListAllocation& list = worldtest::kWorldListAllocations[i];
        SCOPED_TRACE(list.noun);
        EXPECT_STREQ(World::kAllocationRows[i].noun, list.noun);
        EXPECT_STREQ(World::kAllocationRows[i].failure, list.failure);
        EXPECT_EQ(list.allocated(own.world), list.capacity);
        lines.push_back(std::string("Allocating objects for ") + list.noun + ".");
    }
    const std::string log = Log();
    EXPECT_TRUE(InOrder(log, lines));
    EXPECT_EQ(log.find("Allocation failed"), std::string::npos);
}

TEST_F(WorldSetUpRowsTest, ARowWhoseFirstCallFailsLogsThatFailureAndNothingAfterIt)
{
    // Not allocated, the island list refuses to initialize: the placement
    // never runs and the row does not succeed.
    OwnWorld own;
    EXPECT_FALSE(own.world.SetUp("InitializeIslands", own.Media()));
    const std::string log = Log();
    EXPECT_TRUE(InOrder(log, {"Initializing island list object.", "Island list object initialization failed!"}));
    EXPECT_EQ(log.find("Individual island object initialization failed!"), std::string::npos);
    EXPECT_EQ(log.find("Island list object initialization successful."), std::string::npos);
}

TEST_F(WorldSetUpRowsTest, ANameTheWorldHasNoRowForRunsNothing)
{
    OwnWorld own;
    for (const char* name : {"InitializeRadar", "InitializeHudDisplay", "InitializeTextRenderer", "Nothing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(World::HasSetUpRow(name));
        EXPECT_FALSE(own.world.SetUp(name, own.Media()));
    }
    EXPECT_TRUE(World::HasSetUpRow("InitializeIslands"));
    EXPECT_EQ(Log().find("Initializing"), std::string::npos);
}

TEST_F(WorldSetUpRowsTest, AnAllocatedWorldRunsEveryRowInOrderWithItsLines)
{
    OwnWorld own;
    Random::SetSharedSeed(12345);
    ASSERT_TRUE(own.world.AllocateLists());
    std::vector<std::string> lines;
    for (int i = 0; i < World::kSetUpRowCount; ++i) {
        const World::SetUpRow& row = World::kSetUpRows[i];
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(own.world.SetUp(row.name, own.Media()));
        if (row.starting)
            lines.push_back(row.starting);
        for (const World::SetUpRow::Call& call : row.calls)
            if (call.run && call.before)
                lines.push_back(call.before);
        if (row.success)
            lines.push_back(row.success);
    }
    const std::string log = Log();
    EXPECT_TRUE(InOrder(log, lines));
    EXPECT_EQ(log.find("failed!"), std::string::npos) << log;
    // The placements ran: every island, cloud and wave is in play.
    EXPECT_EQ(own.world.islands.GetNumberObjects(), 30);
    EXPECT_EQ(own.world.clouds.GetNumberObjects(), 30);
    EXPECT_EQ(own.world.waves.GetNumberObjects(), 30);
}

TEST_F(WorldSetUpRowsTest, CloudsAndWavesDrawFiveAndThreeValuesEach)
{
    OwnWorld own;
    ASSERT_TRUE(own.world.AllocateLists());
    Random::SetSharedSeed(777);
    ASSERT_TRUE(own.world.SetUp("InitializeClouds", own.Media()));
    EXPECT_EQ(DrawsBetween(777, Random::GetSharedSeed()), 30 * 5);
    Random::SetSharedSeed(777);
    ASSERT_TRUE(own.world.SetUp("InitializeWaves", own.Media()));
    EXPECT_EQ(DrawsBetween(777, Random::GetSharedSeed()), 30 * 3);
}

TEST_F(WorldSetUpRowsTest, IslandPlacementRepeatsFromOneSeedAndKeepsIslandsApart)
{
    OwnWorld own;
    ASSERT_TRUE(own.world.AllocateLists());
    auto place = [&](std::int32_t seed) {
        Random::SetSharedSeed(seed);
        EXPECT_TRUE(own.world.SetUp("InitializeIslands", own.Media()));
        std::vector<double> v;
        for (std::uint16_t i = 0; i < 30; ++i) {
            const Island* island = own.world.islands.GetAllocatedObject(i);
            v.push_back(island->GetX());
            v.push_back(island->GetY());
            v.push_back(island->GetAngle());
        }
        return v;
    };
    for (std::int32_t seed : {5, 6, 123456789}) {
        SCOPED_TRACE(seed);
        const std::vector<double> a = place(seed);
        EXPECT_EQ(a, place(seed));
        EXPECT_NE(a, place(seed + 1));
        const std::vector<double> p = place(seed);
        for (std::size_t i = 0; i < 30; ++i) {
            EXPECT_GE(p[3 * i], -1024.0);
            EXPECT_LE(p[3 * i], 1024.0);
            EXPECT_GE(p[3 * i + 1], -1024.0);
            EXPECT_LE(p[3 * i + 1], 1024.0);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GT(WorldGeometry::WrappedDistanceSquared(p[3 * i], p[3 * i + 1], p[3 * j], p[3 * j + 1]),
                          32768.0);
        }
    }
}

TEST_F(WorldSetUpRowsTest, IslandPlacementBeforeAnyImageStaysNearTheCellCorners)
{
    // The first run at start-up comes before the images: width 0 gives an
    // offset radius of 128.
    OwnWorld own;
    ASSERT_TRUE(own.world.AllocateLists());
    Random::SetSharedSeed(31337);
    ASSERT_TRUE(own.world.SetUp("InitializeIslands", own.Media()));
    for (std::uint16_t i = 0; i < 30; ++i) {
        const Island* island = own.world.islands.GetAllocatedObject(i);
        double best = 1e12;
        for (int cx = 0; cx <= 8; ++cx)
            for (int cy = 0; cy <= 8; ++cy)
                best = std::min(best, WorldGeometry::WrappedDistanceSquared(island->GetX(), island->GetY(),
                                                                            cx * 256.0 - 1024.0, cy * 256.0 - 1024.0));
        EXPECT_LE(best, 128.0 * 128.0 + 1e-6);
    }
}

} // namespace
