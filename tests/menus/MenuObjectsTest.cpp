// The menus' own objects as the start-up object's rows reach them: allocated
// with the other lists and set up with the world at the rows the log shows
// them at, once registered; a start-up with no menus passes their rows by.
#include "menus/MenuObjects.h"

#include "engine/CGlobals.h"
#include "game/AllocationGate.h"
#include "support/TestProgram.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "platform/WorldGeometry.h"
#include "support/Files.h"
#include "support/GameWorld.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"
#include "support/WorldListAllocations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class MenuObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        TestGame::PrepareFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        Random::SetSharedSeed(12345);
    }
    void TearDown() override { g_LogFile.Close(); }
    // The list allocation and the world set-up as the start-up runs them.
    void StartUp()
    {
        ASSERT_TRUE(globals->AllocateListObjects());
        ASSERT_TRUE(globals->InitializePlayerShip());
        ASSERT_TRUE(globals->InitializeObjects());
    }
    std::string CloseLog()
    {
        g_LogFile.Close();
        return ReadText(dir.Path() / "LogFile.txt");
    }

    SavedPlatformState platform; // the shared seed, the frame timer, the open log
    TempDir dir;
    GlTestContext gl;
    TestGame::OwnedGlobals globals = TestGame::MakeGlobals();
    std::unique_ptr<MenuObjects> menus = std::make_unique<MenuObjects>(globals->objects);
};

} // namespace

TEST_F(MenuObjectsTest, RegisteredTheyAreAllocatedAndSetUpAtTheirRowsOfTheStartUp)
{
    globals->SetMenuObjects(menus.get());
    StartUp();
    EXPECT_EQ(menus->flyingSprites.GetNumberAllocated(), FlyingSpriteList::kCapacity);
    EXPECT_EQ(menus->flyingTexts.GetNumberAllocated(), FlyingTextList::kCapacity);
    EXPECT_TRUE(menus->flyingSprites.IsReady());
    EXPECT_TRUE(menus->flyingTexts.IsReady());
    EXPECT_TRUE(menus->titleCharacters.IsShown());
    EXPECT_TRUE(menus->flyingTexts.AddText("Flying text", 320, 240, 1, 1, 1, 1, 1, 0, 1, 0, 0));
    globals->SetMenuObjects(nullptr);

    // Each line after the one before it: the flying pools last of the
    // lists, the title characters between the head-up display and the text
    // renderer, the flying items after it, before the combat memory.
    const std::string log = CloseLog();
    const std::vector<std::string> inOrder = {
        "Allocating objects for air mines.",
        "Allocating objects for flying sprites.",
        "Allocating objects for flying text.",
        "Allocation successful for all objects.",
        "Function Entry: CGlobals::InitializeHudDisplay",
        "Function Entry: CGlobals::InitializeTitleCharacters",
        "Initializing title character display object.",
        "Function Entry: TitleCharacters::Initialize",
        "TitleCharacters initialization was successful.",
        "Title character display object initialization successful.",
        "Function Entry: CGlobals::InitializeTextRenderer",
        "Function Entry: CGlobals::InitializeFlyingItems",
        "Initializing flying sprite, fader and flying text lists.",
        "Flying sprite, fader and flying text list initialization successful.",
        "Function Entry: CGlobals::ResetCombatMemory",
    };
    std::size_t at = 0;
    for (const std::string& line : inOrder) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " after position " << at << " in:\n" << log;
        at = found + line.size();
    }
}

TEST_F(MenuObjectsTest, WithoutMenusTheirRowsPassAndTakenBackTheyAreLeftAlone)
{
    // Registered and taken back again before the start-up: nothing of theirs
    // is allocated or set up, and the start-up still succeeds.
    globals->SetMenuObjects(menus.get());
    globals->SetMenuObjects(nullptr);
    StartUp();
    EXPECT_EQ(menus->flyingSprites.GetNumberAllocated(), 0);
    EXPECT_EQ(menus->flyingTexts.GetNumberAllocated(), 0);
    EXPECT_FALSE(menus->flyingSprites.IsReady());
    EXPECT_FALSE(menus->titleCharacters.IsShown());
    EXPECT_TRUE(globals->InitializeFlyingItems());

    const std::string log = CloseLog();
    EXPECT_NE(log.find("Allocating objects for flying text."), std::string::npos);
    EXPECT_NE(log.find("Function Entry: CGlobals::InitializeTitleCharacters"), std::string::npos);
    EXPECT_EQ(log.find("Initializing title character display object."), std::string::npos);
    EXPECT_EQ(log.find("Initializing flying sprite, fader and flying text lists."), std::string::npos);
}

namespace {
// Counts the pool arrays built and refuses the one numbered s_refused (from
// 1; 0 refuses none).
int s_allocations = 0;
int s_refused = 0;
bool CountAndRefuse(std::uint16_t)
{
    return ++s_allocations != s_refused;
}

// The gate of every pool, taken away again however the test ends.
struct CountingGate {
    CountingGate() { AllocationGate::SetGate(CountAndRefuse); }
    ~CountingGate() { AllocationGate::SetGate(nullptr); }
};

struct AllocationRow {
    const char* noun;    // of the "Allocating objects for <noun>." line
    std::uint16_t capacity;
    const char* failure; // the start-up's line when this list cannot be built
    std::uint16_t (*worldList)(World&);      // the world's lists
    std::uint16_t (*menuList)(MenuObjects&); // the menus' own

    std::uint16_t Allocated(GameObjects& o, MenuObjects& m) const
    {
        return worldList ? worldList(o.world) : menuList(m);
    }
};

// The world's lists, then the menus' two.
const std::vector<AllocationRow> kAllocationRows = [] {
    std::vector<AllocationRow> rows;
    for (const worldtest::ListAllocation& list : worldtest::kWorldListAllocations)
        rows.push_back({list.noun, list.capacity, list.failure, list.allocated, nullptr});
    rows.push_back({"flying sprites", 400, "Allocation failed for flying sprite list object!", nullptr,
                    [](MenuObjects& m) { return m.flyingSprites.GetNumberAllocated(); }});
    rows.push_back({"flying text", 400, "Allocation failed for flying text list object!", nullptr,
                    [](MenuObjects& m) { return m.flyingTexts.GetNumberAllocated(); }});
    return rows;
}();
const int kAllocationRowCount = static_cast<int>(kAllocationRows.size());

std::string AllocatingLine(const AllocationRow& row)
{
    return std::string("Allocating objects for ") + row.noun + ".";
}
} // namespace

// Refused = 0 is the whole allocation; refused = k makes the k-th list's array
// fail as a failed new would: the lists before it stand at their capacities,
// it and every later one stay empty, and the log ends with the pool's line
// and the row's own.
TEST_F(MenuObjectsTest, EveryListIsAllocatedInItsOrderAtItsCapacityAndAFailureStopsAtItsRow)
{
    ASSERT_EQ(kAllocationRowCount, 31);
    CountingGate gate;
    for (int refused = 0; refused <= kAllocationRowCount; ++refused) {
        SCOPED_TRACE(refused == 0 ? std::string("none refused") : AllocatingLine(kAllocationRows[refused - 1]));
        // Fresh objects for each run; the menus' go first, as they refer to the others.
        menus.reset();
        globals = TestGame::MakeGlobals();
        menus = std::make_unique<MenuObjects>(globals->objects);
        globals->SetMenuObjects(menus.get());
        g_LogFile.Close();
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        s_allocations = 0;
        s_refused = refused;
        const bool allocated = globals->AllocateListObjects();
        globals->SetMenuObjects(nullptr);
        const std::string log = CloseLog();

        EXPECT_EQ(allocated, refused == 0);
        // One array for each row reached, and none for any other pool.
        EXPECT_EQ(s_allocations, refused == 0 ? kAllocationRowCount : refused);
        std::size_t at = log.find("Allocating object lists.");
        ASSERT_NE(at, std::string::npos) << log;
        for (int i = 0; i < kAllocationRowCount; ++i) {
            const AllocationRow& row = kAllocationRows[i];
            SCOPED_TRACE(row.noun);
            const bool reached = refused == 0 || i < refused;
            const bool built = refused == 0 || i < refused - 1;
            EXPECT_EQ(row.Allocated(globals->objects, *menus), built ? row.capacity : 0);
            const std::size_t line = log.find(AllocatingLine(row), at);
            if (!reached) {
                EXPECT_EQ(line, std::string::npos) << log;
                continue;
            }
            ASSERT_NE(line, std::string::npos) << log;
            const std::string outcome = "Allocation for " + std::to_string(row.capacity) + " objects " +
                                        (built ? "successful." : "failed!");
            const std::size_t result = log.find(outcome, line);
            ASSERT_NE(result, std::string::npos) << outcome << " in:\n" << log;
            // Nothing of the next row comes between a row's line and its result.
            if (i + 1 < kAllocationRowCount) {
                EXPECT_LT(result, log.find("Allocating objects for", line + 1)) << log;
            }
            at = result;
            if (!built) {
                const std::size_t failure = log.find(row.failure, at);
                ASSERT_NE(failure, std::string::npos) << row.failure << " in:\n" << log;
                for (const AllocationRow& other : kAllocationRows)
                    if (&other != &row) {
                        EXPECT_EQ(log.find(other.failure), std::string::npos) << other.failure;
                    }
            }
        }
        EXPECT_EQ(log.find("Allocation successful for all objects.") != std::string::npos, refused == 0) << log;
    }
}
