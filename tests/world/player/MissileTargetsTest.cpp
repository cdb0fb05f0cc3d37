/*
 * Fills a target table with one object of kind 2 and two of kind 4, then compares the read that
 * returns a whole object with the getters that return one value each. The sweep runs past both
 * ends of the kinds and slots.
 */
#include "world/player/MissileTargets.h"

#include <gtest/gtest.h>

namespace {

// The readings at once agree with the four single ones, inside and outside
// each kind's filled slots and for an unknown kind.
TEST(MissileTargetsTest, TheStateReadAtOnceMatchesTheSingleReadings)
{
    MissileTargets targets;
    MissileTargets::Object* blimp = targets.AddObject(2);
    ASSERT_NE(blimp, nullptr);
    *blimp = {true, false, 120.5, -300.25};
    MissileTargets::Object* mine = targets.AddObject(4);
    ASSERT_NE(mine, nullptr);
    *mine = {true, true, -1000.0, 999.0};
    MissileTargets::Object* wreck = targets.AddObject(4);
    ASSERT_NE(wreck, nullptr);
    *wreck = {false, true, 5.0, 6.0};

    for (int kind = 0; kind <= 6; ++kind)
        for (int i = -1; i <= 3; ++i) {
            // The values put in beforehand match no object, so a failed read must overwrite them
            // too: the getters below are asked for the same empty slot and have to agree.
            MissileTargets::Object state{true, true, 7.0, 8.0};
            const bool read = targets.ReadObjectState(kind, i, state);
            EXPECT_EQ(read, kind >= 2 && kind <= 5 && i >= 0 && i < targets.GetObjectCount(kind))
                << kind << " " << i;
            EXPECT_EQ(state.active, targets.IsObjectActive(kind, i)) << kind << " " << i;
            EXPECT_EQ(state.destroyed, targets.IsObjectDestroyed(kind, i)) << kind << " " << i;
            EXPECT_EQ(state.x, targets.GetObjectX(kind, i)) << kind << " " << i;
            EXPECT_EQ(state.y, targets.GetObjectY(kind, i)) << kind << " " << i;
        }
    MissileTargets::Object state;
    // Slot 1 is the second object added to kind 4.
    ASSERT_TRUE(targets.ReadObjectState(4, 1, state));
    EXPECT_FALSE(state.active);
    EXPECT_TRUE(state.destroyed);
    EXPECT_EQ(state.x, 5.0);
    EXPECT_EQ(state.y, 6.0);
}

} // namespace
