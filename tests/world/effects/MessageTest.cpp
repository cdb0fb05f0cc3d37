/*
 * Follows messages from their start through the shown and fading states to their end, first singly
 * and then in a list with 20 nodes. Time advances when a test updates the timer, and a message
 * reads it in its own Update, so each step updates the timer first. One step is 0.01 s, which
 * makes 200 steps the end of the shown time and 250 the end of the message. The list tests add the
 * choice of colour, the log lines and what happens when no node is left.
 */
#include "world/effects/Message.h"
#include "world/effects/MessageList.h"

#include "media/TextRenderer.h"
#include "platform/Random.h"
#include "world/WorldTestSupport.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using worldtest::FixedTimer;
using worldtest::Steps;

namespace {

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". No hit gives 0.
int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class MessageListFixture : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed goes back as it was
    void SetUp() override
    {
        std::memset(m_table, 0, sizeof m_table);
        for (int i = 0; i < kMessageCount; ++i)
            std::snprintf(m_table[i], kMessageLength, "text %d", i);
        // Makes one entry empty inside the valid range, to test it apart from indexes outside the
        // table.
        m_table[5][0] = '\0';
        // Allocation must come first, because Initialize refuses a list without nodes. A failure
        // here also keeps the test body from running.
        ASSERT_TRUE(m_list.Allocate(20));
        ASSERT_TRUE(m_list.Initialize(&m_timer, &m_renderer, &m_table));
    }

    // The newest chained message.
    const Message* Newest() const { return m_list.GetTail() ? &m_list.GetTail()->element : nullptr; }

    TempDir m_dir;
    VideoTimer m_timer = FixedTimer();
    TextRenderer m_renderer;
    MessageTexts m_table;
    // Declared last and so destroyed first, while the timer, renderer and table it was given still
    // exist.
    MessageList m_list;
};

} // namespace

TEST(MessageTest, KeepsAtMost255Characters)
{
    VideoTimer timer = FixedTimer();
    TextRenderer renderer;
    Message message;
    ASSERT_TRUE(message.Initialize(&timer, &renderer));
    const std::string text(300, 'x');
    message.Start(text.c_str(), 2, 0.0, 0.0, 1.0, 1.0, 1.0, 20.0, 0.0);
    EXPECT_EQ(std::strlen(message.GetText()), 255u);
    // Starting the same message again must replace the long text completely, with nothing left
    // behind the new end.
    message.Start("short", 2, 0.0, 0.0, 1.0, 1.0, 1.0, 20.0, 0.0);
    EXPECT_STREQ(message.GetText(), "short");
}

TEST(MessageTest, ShownTwoSecondsThenFadesAndIsGoneAtTwoAndAHalf)
{
    // Different starting times show that the durations count from the start of the message and not
    // from zero on the clock.
    for (int startStep : {0, 37, 1234}) {
        VideoTimer timer = FixedTimer();
        Steps(timer, startStep);
        TextRenderer renderer;
        Message message;
        ASSERT_TRUE(message.Initialize(&timer, &renderer));
        message.Start("hello", 2, 0.0, 0.0, 1.0, 1.0, 1.0, 20.0, 0.0);
        ASSERT_EQ(message.GetState(), Message::Shown);
        int step = 0;
        // 200 steps of 0.01 s bring the message exactly to the 2 s limit, which still belongs to
        // the shown state.
        for (; step < 200; ++step) {
            timer.Update();
            message.Update();
        }
        // Exactly 2 s after the start: still shown, not yet fading.
        EXPECT_EQ(message.GetState(), Message::Shown) << startStep;
        timer.Update();
        message.Update();
        EXPECT_EQ(message.GetState(), Message::Fading) << startStep;
        // One step into a fade of half a second: 0.01 / 0.5 = 0.02.
        EXPECT_NEAR(message.GetFade(), 0.02, 1e-6);
        // The increment counts the step made just above. The loop then makes 48 more, for 249 in
        // all, so the message is checked at 2.49 s, one step before its end.
        for (++step; step < 249; ++step) {
            timer.Update();
            message.Update();
        }
        EXPECT_TRUE(message.IsActive()) << startStep;
        timer.Update();
        message.Update();
        // 2.5 s after the start: gone.
        EXPECT_FALSE(message.IsActive()) << startStep;
        EXPECT_EQ(message.GetState(), Message::Done);
    }
}

TEST(MessageTest, DriftWrapsAcrossTheWorldEdge)
{
    VideoTimer timer = FixedTimer();
    TextRenderer renderer;
    Message message;
    ASSERT_TRUE(message.Initialize(&timer, &renderer));
    // At speed 20 eastwards, 21 steps cover 4.2 units: 1020 + 4.2 = 1024.2, which is past the edge
    // at 1024 and comes back in at -1023.8.
    message.Start("east", 2, 1020.0, 0.0, 1.0, 1.0, 1.0, 20.0, 1.570796327);
    for (int i = 0; i < 21; ++i) {
        timer.Update();
        message.Update();
    }
    EXPECT_GT(message.GetX(), -1024.0);
    EXPECT_LT(message.GetX(), -1023.0);
}

namespace {

// Everything a message shows of itself, to compare two of them.
void ExpectAlike(const Message& a, const Message& b)
{
    // The checks are not fatal, so one call reports each property that differs. Numbers are
    // compared exactly, since both messages went through the same steps.
    EXPECT_EQ(a.IsActive(), b.IsActive());
    EXPECT_EQ(a.GetState(), b.GetState());
    EXPECT_STREQ(a.GetText(), b.GetText());
    EXPECT_EQ(a.GetFont(), b.GetFont());
    EXPECT_EQ(a.GetX(), b.GetX());
    EXPECT_EQ(a.GetY(), b.GetY());
    EXPECT_EQ(a.GetFade(), b.GetFade());
    EXPECT_EQ(a.GetFadeStart(), b.GetFadeStart());
    EXPECT_EQ(a.GetEndTime(), b.GetEndTime());
    EXPECT_EQ(a.GetRed(), b.GetRed());
    EXPECT_EQ(a.GetGreen(), b.GetGreen());
    EXPECT_EQ(a.GetBlue(), b.GetBlue());
    EXPECT_EQ(a.GetSpeed(), b.GetSpeed());
    EXPECT_EQ(a.GetDirection(), b.GetDirection());
}

} // namespace

TEST(MessageTest, NullTextLeavesTheNodeAsItWas)
{
    // A message well into its fade, and its twin that is never given a null
    // text: the null start changes nothing, then or in the steps after it.
    VideoTimer timer = FixedTimer();
    TextRenderer renderer;
    Message message;
    Message twin;
    ASSERT_TRUE(message.Initialize(&timer, &renderer));
    ASSERT_TRUE(twin.Initialize(&timer, &renderer));
    for (Message* m : {&message, &twin})
        m->Start("+250", 2, 100.0, -50.0, 0.3, 1.0, 0.3, 20.0, 0.7);
    // 210 steps are 2.1 s, which puts both messages 0.1 s into the fade.
    for (int i = 0; i < 210; ++i) {
        timer.Update();
        message.Update();
        twin.Update();
    }
    ASSERT_EQ(message.GetState(), Message::Fading);
    ASSERT_GT(message.GetFade(), 0.0);

    // Each argument after the text differs from the one used at the first start, so a partial
    // overwrite would show in the comparison with the twin.
    message.Start(nullptr, 1, 5.0, 5.0, 1.0, 0.0, 0.0, 40.0, 2.0);
    ExpectAlike(message, twin);
    // Ends at step 230, before the message expires at 250, so the two are still compared while
    // active.
    for (int i = 0; i < 20; ++i) {
        timer.Update();
        message.Update();
        twin.Update();
    }
    ASSERT_TRUE(message.IsActive());
    ExpectAlike(message, twin);

    // A node that was never initialized has no clock and starts nothing.
    Message bare;
    bare.Start("text", 2, 0.0, 0.0, 1.0, 1.0, 1.0, 20.0, 0.0);
    EXPECT_FALSE(bare.IsActive());
    EXPECT_STREQ(bare.GetText(), "");
}

TEST(MessageListTest, InitializeNeedsAllocationAndCollaborators)
{
    VideoTimer timer = FixedTimer();
    TextRenderer renderer;
    MessageTexts table = {};
    MessageList list;
    EXPECT_FALSE(list.Initialize(&timer, &renderer, &table)); // nothing allocated
    ASSERT_TRUE(list.Allocate(20));
    EXPECT_FALSE(list.Initialize(nullptr, &renderer, &table));
    EXPECT_FALSE(list.Initialize(&timer, nullptr, &table));
    EXPECT_FALSE(list.Initialize(&timer, &renderer, nullptr));
    EXPECT_FALSE(list.IsListInitialized());
    // The refused calls leave nothing that blocks a later one: the same list can be initialized
    // without allocating again.
    EXPECT_TRUE(list.Initialize(&timer, &renderer, &table));
    EXPECT_TRUE(list.IsListInitialized());
}

TEST_F(MessageListFixture, TextMessagesTakeTheStyleOfTheirIndex)
{
    struct Case {
        std::int16_t index;
        MessageList::Style colour;
    };
    const Case cases[] = {
        {21, {1.0, 0.0, 0.0}}, {20, {0.3, 1.0, 0.3}}, {34, {0.3, 1.0, 0.3}},
        {29, {0.0, 0.7, 1.0}}, {28, {1.0, 1.0, 0.0}}, {33, {1.0, 0.0, 0.0}},
        {0, {0.3, 1.0, 0.3}},  {10, {1.0, 0.0, 0.0}}, {36, {0.3, 1.0, 0.3}},
    };
    for (const Case& c : cases) {
        m_list.StartTextMessage(c.index, 10.0, 20.0, 0.0);
        const Message* message = Newest();
        ASSERT_NE(message, nullptr);
        // The text comes from the table filled in SetUp, so it also proves that the right entry
        // was read.
        EXPECT_EQ(std::string(message->GetText()), "text " + std::to_string(c.index));
        EXPECT_DOUBLE_EQ(message->GetRed(), c.colour.red) << c.index;
        EXPECT_DOUBLE_EQ(message->GetGreen(), c.colour.green) << c.index;
        EXPECT_DOUBLE_EQ(message->GetBlue(), c.colour.blue) << c.index;
        EXPECT_EQ(message->GetFont(), 2);
        EXPECT_DOUBLE_EQ(message->GetSpeed(), 20.0);
    }
    // The timer never moves in this test, so no message expires and all nine cases are still in
    // the list.
    EXPECT_EQ(m_list.GetNumberObjects(), 9);
}

TEST_F(MessageListFixture, IndexOutsideTheTableOrEmptyTextStartsNothingAndLogsNothing)
{
    mediatest::LogCapture log;
    // Index 36 is accepted in the style test, so 37 is the first one past the end. Index 5 is in
    // range but holds the empty text.
    for (std::int16_t index : {std::int16_t{-1}, std::int16_t{37}, std::int16_t{5000},
                               std::int16_t{5}})
        m_list.StartTextMessage(index, 0.0, 0.0, 0.0);
    EXPECT_EQ(m_list.GetNumberObjects(), 0);
    // Neither the line for a started message nor the one for a dropped message may appear.
    EXPECT_EQ(CountOf(log.Text(), "Message"), 0);
}

TEST_F(MessageListFixture, TwentyFirstMessageIsDroppedWithALogLine)
{
    mediatest::LogCapture log;
    // One more than the 20 nodes. The last call must leave the live messages alone and log its
    // failure.
    for (int i = 0; i < 21; ++i)
        m_list.StartMessage("wave", 0, 0.0, 0.0, 0.0);
    EXPECT_EQ(m_list.GetNumberObjects(), 20);
    const std::string text = log.Text();
    EXPECT_EQ(CountOf(text, "Message \"wave\" started successfully."), 20);
    EXPECT_EQ(CountOf(text, "Message \"wave\" could not be started."), 1);
}

TEST_F(MessageListFixture, LongTextIsLoggedAsAnArgumentAndCut)
{
    mediatest::LogCapture log;
    // The format signs lie behind the first 300 characters, so the cut at 255 removes them from
    // both the message and the log.
    const std::string text = std::string(300, 'y') + "%s%n";
    m_list.StartMessage(text.c_str(), 2, 0.0, 0.0, 0.0);
    const std::string logged = log.Text();
    EXPECT_EQ(CountOf(logged, std::string(255, 'y') + "\" started successfully."), 1);
    EXPECT_EQ(CountOf(logged, "%s%n"), 0);
    ASSERT_NE(Newest(), nullptr);
    EXPECT_EQ(std::strlen(Newest()->GetText()), 255u);
    // A style outside 0..3 shows in style 0.
    m_list.StartMessage("odd", 9, 0.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(Newest()->GetGreen(), 1.0);
    EXPECT_DOUBLE_EQ(Newest()->GetRed(), 0.3);
}

TEST_F(MessageListFixture, PointsMessageDrawsOneDirectionEvenWhenThePoolIsFull)
{
    Random::SetSharedSeed(12345);
    // Zero points still give a visible "0" and not an empty text.
    m_list.StartPointsMessage(1.0, 2.0, 0);
    const Message* message = Newest();
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message->GetText(), "0");
    EXPECT_DOUBLE_EQ(message->GetBlue(), 1.0);
    EXPECT_DOUBLE_EQ(message->GetGreen(), 0.7);
    // The direction is the first shared draw after the seed.
    Random::SetSharedSeed(12345);
    const double expected = Random::RandomUpTo(6.283185307);
    EXPECT_DOUBLE_EQ(message->GetDirection(), expected);

    // Together with the points message these 19 fill all 20 nodes.
    for (int i = 0; i < 19; ++i)
        m_list.StartMessage("fill", 0, 0.0, 0.0, 0.0);
    ASSERT_EQ(m_list.GetNumberObjects(), 20);
    const std::int32_t before = Random::GetSharedSeed();
    // The message is dropped, but its direction is drawn all the same. The seed must have moved by
    // exactly one step, so the sequence does not depend on how full the list is.
    m_list.StartPointsMessage(0.0, 0.0, 150);
    EXPECT_EQ(static_cast<std::uint32_t>(Random::GetSharedSeed()),
              Random::Step(static_cast<std::uint32_t>(before)));
}

TEST_F(MessageListFixture, ExpiredMessagesAreUnlinkedAndTheirNodesReused)
{
    m_list.StartMessage("first", 0, 0.0, 0.0, 0.0);
    // 250 steps are 2.5 s, the full life of a message, so the last update must take it out of the
    // list.
    for (int i = 0; i < 250; ++i) {
        m_timer.Update();
        m_list.Update();
    }
    EXPECT_EQ(m_list.GetNumberObjects(), 0);
    m_list.StartMessage("second", 0, 0.0, 0.0, 0.0);
    EXPECT_EQ(m_list.GetNumberObjects(), 1);
    EXPECT_STREQ(Newest()->GetText(), "second");
}
