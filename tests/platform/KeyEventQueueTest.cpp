// The key events between two reads, in their order; when more come than the
// queue holds, what was typed first is kept.
#include "platform/KeyEventQueue.h"

#include <gtest/gtest.h>

TEST(KeyEventQueueTest, KeepsTheEventsInTheirOrderAndWhenFullTheFirstOnes)
{
    KeyEventQueue queue;
    queue.Add(0, true, 0); // no key
    EXPECT_EQ(queue.Count(), 0);
    const int offered = KeyEventQueue::Capacity + 10;
    for (int i = 0; i < offered; ++i)
        queue.Add(static_cast<std::uint8_t>(1 + i), i % 2 == 0, static_cast<std::uint32_t>(i % 3));
    ASSERT_EQ(queue.Count(), KeyEventQueue::Capacity);
    for (int i = 0; i < queue.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<int>(queue.At(i).scanCode), 1 + i);
        EXPECT_EQ(queue.At(i).down, i % 2 == 0);
        EXPECT_EQ(queue.At(i).modifiers, static_cast<std::uint32_t>(i % 3));
    }
    // Once read and cleared, it takes new events again.
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    queue.Add(0x1C, true, 0);
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_EQ(static_cast<int>(queue.At(0).scanCode), 0x1C);
}

TEST(KeyEventQueueTest, TheTextOfAPressGoesToThatPressAloneAndNotToOneBeforeAPressItHadNoRoomFor)
{
    KeyEventQueue queue;
    queue.Add(0x1E, true, 0, KeyEventQueue::NoText);
    queue.SetTypedByNewestPress('a');
    queue.SetTypedByNewestPress('b'); // a second text: the press has its character
    queue.Add(0x1E, false, 0, KeyEventQueue::NoText);
    queue.SetTypedByNewestPress('c'); // after a release
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.At(0).typed, 'a');
    EXPECT_EQ(queue.At(1).typed, KeyEventQueue::NoText);
    // A full queue: the text of the press left out is not the last one's.
    while (queue.Count() < KeyEventQueue::Capacity - 1)
        queue.Add(0x2A, queue.Count() % 2 == 0, 0, KeyEventQueue::NoText);
    queue.Add(0x10, true, 0, KeyEventQueue::NoText); // a dead key, the last that fits
    queue.Add(0x12, true, 0, KeyEventQueue::NoText);
    queue.SetTypedByNewestPress('e');
    ASSERT_EQ(queue.Count(), KeyEventQueue::Capacity);
    EXPECT_EQ(queue.At(KeyEventQueue::Capacity - 1).typed, KeyEventQueue::NoText);
}
