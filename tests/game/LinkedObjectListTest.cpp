/*
 * Exercises a fixed pool whose taken nodes form a doubly linked chain, while a next-free index
 * tells where the search for a slot begins. Most tests arm a pool so that element ids equal slot
 * numbers, spawn by taking a node and marking its element active, and let Update unlink the ended
 * ones. They then compare the chain, the object count or the next-free index with the expected
 * slots. Taking a node and starting its element are separate steps, and an element killed from
 * outside keeps its node until Update runs.
 */
#include "game/LinkedObjectList.h"

#include "PoolTestElement.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Pool = LinkedObjectList<PoolTestElement>;

class LinkedObjectListTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Pool> pool = std::make_unique<Pool>();

    // A fresh pool of n nodes, armed, each element knowing its slot.
    void Arm(std::uint16_t n)
    {
        // Replaces the whole pool instead of initializing it again, because Initialize leaves the
        // next-free index where it was and a loop of cases would start its scan at a leftover
        // slot.
        pool = std::make_unique<Pool>();
        ASSERT_TRUE(pool->Allocate(n));
        // The ids go in before Initialize and are relied on after it, so clearing an element must
        // leave its id alone.
        for (std::uint16_t i = 0; i < n; ++i)
            pool->GetAllocatedObject(i)->id = i;
        ASSERT_TRUE(pool->Initialize());
    }
    // Takes a node and starts its element; the slot it took.
    int Spawn()
    {
        PoolTestElement* e = pool->AddObject();
        if (!e)
            return -1;
        // AddObject only hands out the node; left inactive, the element would be unlinked by the
        // next Update.
        e->active = true;
        e->dieOnUpdate = false;
        return e->id;
    }
    std::vector<int> Chain() const
    {
        std::vector<int> ids;
        // Pools here hold at most 50 nodes, so the limit is reached only when a bad link closes
        // the chain into a ring; the comparison then fails instead of the test hanging.
        int guard = 0;
        for (auto* n = pool->GetHead(); n && guard < 1000; n = n->next, ++guard)
            ids.push_back(n->element.id);
        return ids;
    }
    std::vector<int> ChainBackwards() const
    {
        std::vector<int> ids;
        int guard = 0;
        // Inserting at the front turns the tail-to-head walk back into head-to-tail order, so the
        // result compares directly with Chain().
        for (auto* n = pool->GetTail(); n && guard < 1000; n = n->prev, ++guard)
            ids.insert(ids.begin(), n->element.id);
        return ids;
    }
    void ExpectConsistent()
    {
        // A broken prev link shows up only in the backward walk, so both directions are compared
        // before the count.
        EXPECT_EQ(Chain(), ChainBackwards());
        EXPECT_EQ(Chain().size(), pool->GetNumberObjects());
    }
};

TEST_F(LinkedObjectListTest, FullChainRefusesEvenWhenSomeChainedElementsWereKilled)
{
    Arm(50);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Spawn(), i);
    pool->GetAllocatedObject(7)->active = false;
    pool->GetAllocatedObject(30)->active = false;
    // The killed elements 7 and 30 still hold their nodes, so the chain counts 50 and nothing can
    // be taken. Update then unlinks both, leaving 48.
    EXPECT_EQ(pool->AddObject(), nullptr);
    pool->Update();
    EXPECT_EQ(pool->GetNumberObjects(), 48);
    ExpectConsistent();
}

struct ScanCase {
    const char* name;
    std::uint16_t nextFree;
    std::vector<int> active; // besides the chained ones: elements active outside the chain
    int expectedSlot;
    std::uint16_t expectedNextFree;
};

TEST_F(LinkedObjectListTest, CircularScanCases)
{
    const std::vector<ScanCase> cases = {
        {"48 busy, 49 free", 48, {48}, 49, 0},
        {"48 and 49 busy wraps to 0", 48, {48, 49}, 0, 1},
        {"start slot free", 10, {}, 10, 11},
        {"wraps past busy 0 and 1", 49, {49, 0, 1}, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(50);
        // Take and free slots 0..nextFree: the last one freed is where the scan starts.
        for (int i = 0; i <= c.nextFree; ++i) {
            PoolTestElement* e = pool->AddObject();
            ASSERT_NE(e, nullptr);
            e->active = true;
            e->dieOnUpdate = true;
        }
        pool->Update();
        // These elements are active without being chained, so the count stays 0 and only the
        // active flag makes the scan step over them. In the first case it starts at 48, finds it
        // busy and takes 49, after which the index wraps from 50 to 0.
        for (int s : c.active)
            pool->GetAllocatedObject(static_cast<std::uint16_t>(s))->active = true;
        ASSERT_EQ(pool->GetNextFree(), c.nextFree);
        ASSERT_EQ(pool->GetNumberObjects(), 0);
        EXPECT_EQ(Spawn(), c.expectedSlot);
        EXPECT_EQ(pool->GetNextFree(), c.expectedNextFree);
    }
}

TEST_F(LinkedObjectListTest, NodeEndingDuringUpdateLeavesAtOnceAndIsTakenNext)
{
    Arm(20);
    for (int i = 0; i < 5; ++i)
        Spawn();
    pool->GetAllocatedObject(2)->dieOnUpdate = true;
    pool->Update();
    EXPECT_EQ(Chain(), (std::vector<int>{0, 1, 3, 4}));
    // Five spawns had moved the index to 5; unlinking node 2 pulls it back to 2.
    EXPECT_EQ(pool->GetNextFree(), 2);
    EXPECT_EQ(Spawn(), 2);
    // A taken node joins at the tail whatever its slot number, so slot 2 now follows 4.
    EXPECT_EQ(Chain(), (std::vector<int>{0, 1, 3, 4, 2}));
    ExpectConsistent();
}

TEST_F(LinkedObjectListTest, UnlinkCases)
{
    struct Case {
        const char* name;
        int chained;
        std::vector<int> dying;
        std::vector<int> expectedChain;
    };
    const std::vector<Case> cases = {
        {"only node", 1, {0}, {}},
        {"head", 3, {0}, {1, 2}},
        {"tail", 3, {2}, {0, 1}},
        {"middle", 3, {1}, {0, 2}},
        {"all", 4, {0, 1, 2, 3}, {}},
        {"head and tail", 4, {0, 3}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(10);
        for (int i = 0; i < c.chained; ++i)
            Spawn();
        for (int d : c.dying)
            pool->GetAllocatedObject(static_cast<std::uint16_t>(d))->dieOnUpdate = true;
        pool->Update();
        EXPECT_EQ(Chain(), c.expectedChain);
        ExpectConsistent();
        // Head and tail must become null together; a leftover tail would make the next append link
        // to a node that is no longer chained.
        EXPECT_EQ(pool->GetHead() == nullptr, pool->GetTail() == nullptr);
    }
}

// A node killed from outside stays chained until the next Update; a spawn in
// between must not take it, or the chain behind it would be cut.
TEST_F(LinkedObjectListTest, KilledButStillChainedNodeIsNotTakenAgain)
{
    Arm(10);
    for (int i = 0; i < 6; ++i)
        Spawn();
    pool->GetAllocatedObject(4)->dieOnUpdate = true;
    pool->GetAllocatedObject(5)->dieOnUpdate = true;
    pool->Update();
    ASSERT_EQ(Chain(), (std::vector<int>{0, 1, 2, 3}));
    // Nodes leave in chain order, 4 and then 5, so the index rests on the later one.
    ASSERT_EQ(pool->GetNextFree(), 5);
    pool->GetAllocatedObject(1)->active = false; // killed by a hit; chained until the next Update
    for (int i = 5; i < 10; ++i)
        ASSERT_EQ(Spawn(), i);
    // The scan wraps past 0, must skip the dead but chained 1, and takes 4.
    EXPECT_EQ(Spawn(), 4);
    EXPECT_EQ(Chain(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 4}));
    ExpectConsistent();
    // This pass unlinks the dead node 1 and points the index at it, which is why the following
    // spawn may take slot 1.
    pool->Update();
    EXPECT_EQ(Chain(), (std::vector<int>{0, 2, 3, 5, 6, 7, 8, 9, 4}));
    ExpectConsistent();
    EXPECT_EQ(Spawn(), 1);
    ExpectConsistent();
}

TEST_F(LinkedObjectListTest, InitializeEmptiesTheChainAndKeepsNextFree)
{
    Arm(20);
    for (int i = 0; i < 7; ++i)
        Spawn();
    EXPECT_EQ(pool->GetNextFree(), 7);
    ASSERT_TRUE(pool->Initialize());
    EXPECT_EQ(pool->GetNumberObjects(), 0);
    EXPECT_EQ(pool->GetHead(), nullptr);
    EXPECT_EQ(pool->GetTail(), nullptr);
    // The index survives, so the next spawn gets slot 7 although slots 0 to 6 are free again.
    EXPECT_EQ(pool->GetNextFree(), 7);
    EXPECT_EQ(Spawn(), 7);
}

TEST_F(LinkedObjectListTest, LoweredMaximumStillTakesTheOldScanStartThenWrapsAtTheMaximum)
{
    Arm(50);
    for (int i = 0; i < 40; ++i) {
        PoolTestElement* e = pool->AddObject();
        e->active = true;
        e->dieOnUpdate = true;
    }
    pool->Update(); // all leave; nextFree = 39 (the last freed)
    ASSERT_EQ(Spawn(), 39);
    // Slots 39 and 40 die in the same pass, moving the index to 40, well above the maximum set
    // below.
    pool->GetAllocatedObject(39)->dieOnUpdate = true;
    ASSERT_EQ(Spawn(), 40);
    pool->GetAllocatedObject(40)->dieOnUpdate = true;
    pool->Update(); // nextFree = 40
    ASSERT_EQ(pool->GetNextFree(), 40);
    pool->SetMaximumObjects(10);
    // The start slot is taken even though 40 lies beyond the maximum of 10. Only the step after it
    // wraps at the maximum, which gives 0.
    EXPECT_EQ(Spawn(), 40);
    EXPECT_EQ(pool->GetNextFree(), 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Spawn(), i);
    EXPECT_EQ(pool->GetNumberObjects(), 10);
    // Slot 9 is still free, but slot 40 plus slots 0 to 8 make ten chained nodes, and that count
    // meets the maximum.
    EXPECT_EQ(pool->AddObject(), nullptr);
}

TEST_F(LinkedObjectListTest, MaximumAboveTheAllocationClampsToIt)
{
    Arm(8);
    pool->SetMaximumObjects(3);
    // Raising goes past the earlier maximum of 3 but stops at the 8 allocated nodes.
    pool->SetMaximumObjects(9);
    EXPECT_EQ(pool->GetMaximumObjects(), 8);
    pool->SetMaximumObjects(0);
    EXPECT_EQ(pool->AddObject(), nullptr);
    pool->RestoreMaximumObjects();
    EXPECT_EQ(pool->GetMaximumObjects(), 8);
}

TEST_F(LinkedObjectListTest, GetObjectIgnoresTheChainAndClamps)
{
    ASSERT_TRUE(pool->Allocate(6));
    // Before Initialize, GetObject yields null while GetAllocatedObject already reaches the slots.
    EXPECT_EQ(pool->GetObject(0), nullptr);
    EXPECT_NE(pool->GetAllocatedObject(5), nullptr);
    EXPECT_EQ(pool->GetAllocatedObject(6), nullptr);
    ASSERT_TRUE(pool->Initialize());
    // Nothing has been spawned, so slot 3 is found by index alone; 200 is clamped to the last
    // slot, 5.
    EXPECT_EQ(pool->GetObject(3), pool->GetAllocatedObject(3));
    EXPECT_EQ(pool->GetObject(200), pool->GetAllocatedObject(5));
}

TEST_F(LinkedObjectListTest, DrawFollowsTheOrderTaken)
{
    std::vector<int> drawn;
    PoolTestElement::drawLog = &drawn;
    Arm(10);
    for (int i = 0; i < 3; ++i)
        Spawn();
    pool->GetAllocatedObject(0)->dieOnUpdate = true;
    pool->Update();
    Spawn(); // takes 0 again, now newest
    pool->Draw();
    // The log pointer is static and would outlive the local vector, so it is reset before the test
    // ends.
    PoolTestElement::drawLog = nullptr;
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 0}));
}

TEST_F(LinkedObjectListTest, NodeAppendedDuringUpdateIsUpdatedInThatPass)
{
    Arm(10);
    Spawn();
    PoolTestElement* spawned = nullptr;
    // The new node is appended behind the one being updated, so the pass reads its next link after
    // the callback and reaches it.
    pool->GetAllocatedObject(0)->onUpdate = [&] {
        spawned = pool->AddObject();
        spawned->active = true;
    };
    pool->Update();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->updates, 1);
    EXPECT_EQ(pool->GetNumberObjects(), 2);
}

TEST_F(LinkedObjectListTest, ReallocatingDropsTheOldChain)
{
    Arm(5);
    Spawn();
    ASSERT_TRUE(pool->Allocate(5));
    EXPECT_EQ(pool->GetHead(), nullptr);
    pool->Update(); // must not touch the freed nodes
    pool->Draw();
}

} // namespace
