/*
 * Exercises a fixed array pool in which an element's active flag decides whether its slot is free,
 * and a mark, the number of objects, bounds the slots that Update and the draw passes visit. Tests
 * allocate and initialize the pool, activate slots by hand or through GetNextObject, and then
 * check the mark, the returned slot or the log. Activating a slot by hand does not move the mark,
 * so such tests follow it with RecountObjects or SetNumberObjects. The log file lives in the
 * fixture's temporary directory and is open for the length of a test.
 */
#include "game/ObjectList.h"

#include "PoolTestElement.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Pool = ObjectList<PoolTestElement>;

class ObjectListTest : public ::testing::Test {
protected:
    // Declared before the pool, so it is destroyed after it; TearDown has closed the log by then.
    TempDir dir;
    Pool pool;

    void SetUp() override { ASSERT_TRUE(g_LogFile.Open("LogFile.txt")); }
    void TearDown() override { g_LogFile.Close(); }

    std::string LogText()
    {
        // Closing flushes what was written so the file can be read in full. Reading also starts
        // the log anew, so a call whose result is dropped serves to clear it.
        g_LogFile.Close();
        std::string text = ReadText(dir.Path() / "LogFile.txt");
        g_LogFile.Open("LogFile.txt"); // a fresh log for what follows
        return text;
    }

    void Arm(std::uint16_t n)
    {
        // Unlike Initialize, Allocate also puts the maximum back to n, so a case that lowered it
        // does not affect the next one.
        ASSERT_TRUE(pool.Allocate(n));
        for (std::uint16_t i = 0; i < n; ++i)
            pool.GetAllocatedObject(i)->id = i;
        ASSERT_TRUE(pool.Initialize());
    }
    void Activate(std::initializer_list<int> slots)
    {
        for (int s : slots)
            pool.GetAllocatedObject(static_cast<std::uint16_t>(s))->active = true;
    }
    void ActivateRange(int from, int to)
    {
        for (int s = from; s <= to; ++s)
            pool.GetAllocatedObject(static_cast<std::uint16_t>(s))->active = true;
    }
};

struct NextObjectCase {
    const char* name;
    std::vector<int> active;
    // Set by hand, so it may disagree with the active slots, as in the case with seven active
    // elements and a mark of 3.
    std::uint16_t numberObjects;
    int expectedSlot; // -1: null
    std::uint16_t expectedNumberObjects;
    const char* expectedLog; // nullptr: no GetNextObject trace at all
};

TEST_F(ObjectListTest, GetNextObjectCases)
{
    std::vector<int> all30;
    for (int i = 0; i < 30; ++i)
        all30.push_back(i);
    // The search takes the lowest inactive slot, and the mark moves only if that slot is not below
    // it. With slots 0 to 6 active and a mark of 3, slot 7 is found and the mark jumps to 8; with
    // a gap at slot 2 and a mark of 5, the mark stays.
    const std::vector<NextObjectCase> cases = {
        {"full pool", all30, 30, -1, 30, nullptr},
        {"next above the mark", {0, 1, 2, 3, 4}, 5, 5, 6, "Number objects increased to 6"},
        {"gap below the mark", {0, 1, 3, 4}, 5, 2, 5, nullptr},
        {"started by index beyond the mark", {0, 1, 2, 3, 4, 5, 6}, 3, 7, 8, "Number objects now set to 8"},
        {"empty pool", {}, 0, 0, 1, "Number objects increased to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(30);
        for (int s : c.active)
            pool.GetAllocatedObject(static_cast<std::uint16_t>(s))->active = true;
        pool.SetNumberObjects(c.numberObjects);
        LogText(); // drop what the set-up logged
        PoolTestElement* got = pool.GetNextObject();
        if (c.expectedSlot < 0)
            EXPECT_EQ(got, nullptr);
        else
            EXPECT_EQ(got, pool.GetAllocatedObject(static_cast<std::uint16_t>(c.expectedSlot)));
        EXPECT_EQ(pool.GetNumberObjects(), c.expectedNumberObjects);
        std::string log = LogText();
        if (c.expectedLog)
            EXPECT_NE(log.find(c.expectedLog), std::string::npos) << log;
        else
            EXPECT_EQ(log.find("GetNextObject"), std::string::npos) << log;
    }
}

TEST_F(ObjectListTest, TwoCallsWithoutStartingReturnTheSameSlot)
{
    Arm(10);
    PoolTestElement* a = pool.GetNextObject();
    PoolTestElement* b = pool.GetNextObject();
    // GetNextObject reserves nothing: the slot counts as taken only once its element is active, so
    // a caller must start it before asking again.
    EXPECT_EQ(a, b);
    a->active = true;
    EXPECT_NE(pool.GetNextObject(), a);
}

TEST_F(ObjectListTest, MaximumObjectsCases)
{
    struct Case {
        const char* name;
        // The type is 16 bits wide, so 65535 is the largest request that can be made.
        std::vector<std::uint16_t> sets; // applied in order
        bool restore;
        std::uint16_t expectedMaximum;
        int freeSlotsHandedOut;
    };
    const std::vector<Case> cases = {
        {"zero blocks every spawn", {0}, false, 0, 0},
        {"lowered", {10}, false, 10, 10},
        {"above the allocation clamps to it", {10, 31}, false, 30, 30},
        {"far above the allocation", {65535}, false, 30, 30},
        {"restored", {0}, true, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(30);
        for (auto n : c.sets)
            pool.SetMaximumObjects(n);
        if (c.restore)
            pool.RestoreMaximumObjects();
        EXPECT_EQ(pool.GetMaximumObjects(), c.expectedMaximum);
        int handed = 0;
        while (PoolTestElement* e = pool.GetNextObject()) {
            // Without this the same slot would be returned forever and the loop would not end.
            e->active = true;
            ++handed;
        }
        EXPECT_EQ(handed, c.freeSlotsHandedOut);
    }
}

TEST_F(ObjectListTest, UpdateKeepsADyingLastSlotForOnePass)
{
    Arm(20);
    Activate({0, 3, 9});
    pool.RecountObjects();
    // The mark is the highest active slot plus one, here 9 + 1, however many slots below it are
    // idle.
    EXPECT_EQ(pool.GetNumberObjects(), 10);
    pool.GetAllocatedObject(9)->dieOnUpdate = true;
    pool.Update();
    // Slot 9 was still active when the pass reached it, so it counts for this pass. The next pass
    // finds slot 3 as the last active one and lowers the mark to 4.
    EXPECT_EQ(pool.GetNumberObjects(), 10);
    pool.Update();
    EXPECT_EQ(pool.GetNumberObjects(), 4);
    pool.GetAllocatedObject(0)->active = false;
    pool.GetAllocatedObject(3)->active = false;
    pool.Update();
    EXPECT_EQ(pool.GetNumberObjects(), 0);
    // The second pass visited slot 9 but did not update it, since it was no longer active.
    EXPECT_EQ(pool.GetAllocatedObject(9)->updates, 1);
}

TEST_F(ObjectListTest, ElementStartedDuringUpdateAboveTheMarkIsUpdatedInThatPass)
{
    Arm(20);
    Activate({0});
    pool.RecountObjects();
    PoolTestElement* spawned = nullptr;
    pool.GetAllocatedObject(0)->onUpdate = [&] {
        // Taking slot 1 raises the mark from 1 to 2 in the middle of the pass, so the loop has to
        // read the mark afresh to reach the new element.
        spawned = pool.GetNextObject();
        spawned->active = true;
    };
    pool.Update();
    ASSERT_EQ(spawned, pool.GetAllocatedObject(1));
    EXPECT_EQ(spawned->updates, 1);
    EXPECT_EQ(pool.GetNumberObjects(), 2);
}

TEST_F(ObjectListTest, GetObjectClampsAndNeedsInitialize)
{
    ASSERT_TRUE(pool.Allocate(8));
    // Slots exist after Allocate, but GetObject returns null until Initialize has succeeded.
    EXPECT_EQ(pool.GetObject(0), nullptr);
    EXPECT_NE(pool.GetAllocatedObject(7), nullptr);
    EXPECT_EQ(pool.GetAllocatedObject(8), nullptr);
    ASSERT_TRUE(pool.Initialize());
    ActivateRange(0, 3);
    pool.RecountObjects();
    EXPECT_EQ(pool.GetObject(100), nullptr); // clamped to 7, which is above the mark
    EXPECT_EQ(pool.GetObject(3), pool.GetAllocatedObject(3));
    ActivateRange(0, 7);
    pool.RecountObjects();
    // With the mark at 8 the clamped index 7 lies below it, so the same request now succeeds.
    EXPECT_EQ(pool.GetObject(100), pool.GetAllocatedObject(7));
}

TEST_F(ObjectListTest, AllocateZeroSucceedsAndInitializeThenFails)
{
    // An empty allocation counts as success; it is Initialize that refuses, and the pool then
    // hands out nothing.
    EXPECT_TRUE(pool.Allocate(0));
    EXPECT_FALSE(pool.Initialize());
    EXPECT_FALSE(pool.IsInitialized());
    std::string log = LogText();
    EXPECT_NE(log.find("Allocation for 0 objects successful."), std::string::npos);
    EXPECT_NE(log.find("No objects are allocated, so initialization is impossible!"), std::string::npos);
    EXPECT_EQ(pool.GetNextObject(), nullptr);
}

TEST_F(ObjectListTest, SecondAllocateReplacesTheArrayAndKeepsInitialized)
{
    Arm(5);
    LogText();
    ASSERT_TRUE(pool.Allocate(12));
    std::string log = LogText();
    EXPECT_NE(log.find("Deleting 5 previously allocated objects."), std::string::npos);
    EXPECT_NE(log.find("Allocating space for 12 new objects."), std::string::npos);
    EXPECT_NE(log.find("Total space required = " + std::to_string(12 * sizeof(PoolTestElement)) +
                       " bytes."),
              std::string::npos);
    // The flag survives from Arm's Initialize, while the count and the maximum follow the new
    // array.
    EXPECT_TRUE(pool.IsInitialized());
    EXPECT_EQ(pool.GetNumberAllocated(), 12);
    EXPECT_EQ(pool.GetMaximumObjects(), 12);
    EXPECT_EQ(pool.GetNumberObjects(), 0);
}

TEST_F(ObjectListTest, InitializeResetsTheMarkAndKeepsTheMaximum)
{
    Arm(10);
    ActivateRange(0, 5);
    pool.RecountObjects();
    pool.SetMaximumObjects(4);
    ASSERT_TRUE(pool.Initialize());
    EXPECT_EQ(pool.GetNumberObjects(), 0);
    EXPECT_EQ(pool.GetMaximumObjects(), 4);
    for (std::uint16_t i = 0; i < 10; ++i) {
        EXPECT_FALSE(pool.GetAllocatedObject(i)->IsActive());
        // One clear comes from Arm and one from the second Initialize, which reaches all ten slots
        // and not just the four within the maximum.
        EXPECT_EQ(pool.GetAllocatedObject(i)->clears, 2);
    }
}

TEST_F(ObjectListTest, DrawPassesVisitEverySlotBelowTheMarkInOrder)
{
    std::vector<int> drawn;
    PoolTestElement::drawLog = &drawn;
    Arm(10);
    Activate({1, 4});
    pool.RecountObjects();
    pool.DrawShadow();
    pool.Draw();
    PoolTestElement::drawLog = nullptr;
    // Shadow entries are negative and start at -1, which keeps slot 0 distinct between the two
    // passes. Highest active slot 4 gives a mark of 5, and the inactive slots 0, 2 and 3 are
    // visited too.
    EXPECT_EQ(drawn, (std::vector<int>{-1, -2, -3, -4, -5, 0, 1, 2, 3, 4}));
}

TEST_F(ObjectListTest, PassesDoNothingBeforeInitialize)
{
    ASSERT_TRUE(pool.Allocate(4));
    pool.GetAllocatedObject(0)->active = true;
    // With an active element below the mark, only the missing Initialize can keep its update count
    // at 0.
    pool.SetNumberObjects(1);
    pool.Update();
    EXPECT_EQ(pool.GetAllocatedObject(0)->updates, 0);
}

TEST_F(ObjectListTest, SetNumberObjectsStaysWithinTheAllocation)
{
    Arm(4);
    pool.SetNumberObjects(500);
    // A request of 500 is cut to the 4 allocated slots, because the passes use the mark as their
    // loop bound.
    EXPECT_EQ(pool.GetNumberObjects(), 4);
    pool.Update(); // must not run past the array
}

} // namespace
