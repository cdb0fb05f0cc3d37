/*
 * Drives buttons one Update at a time under a faked mouse and keyboard and checks the state, click
 * flag, sounds and activity count that come out. A test gives a button its kind and rectangle,
 * sets the pointer and the keys or mouse buttons, then calls Update, which reads the input and
 * reports sounds and activity to the MenuServices passed in. The faked input keeps its value
 * between Updates until it is changed, so repeated calls stand for a held key or button. A click
 * stays set until ClearClick or Reset, so the tests clear it before looking for a second one.
 */
#include "menus/MenuButton.h"
#include "menus/MenuServices.h"
#include "media/SpriteImage.h"

#include "FakeMenuInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Packs a point the way SetMousePos takes it: y in the high 16 bits, x in the low 16. Pack(50, 20)
// gives 20 * 65536 + 50 = 1310770. The masks stop a negative x from spilling into y, and shifting
// as unsigned avoids overflowing a signed int.
std::int32_t Pack(int x, int y)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                     static_cast<std::uint32_t>(x & 0xFFFF));
}

// Both points share y = 20, inside MakeButton's 10 to 40, so only x decides: 50 lies within 10 to
// 100, 200 does not.
constexpr int kInsideX = 50, kInsideY = 20, kOutsideX = 200, kOutsideY = 20;

// SetRect takes left, right, top, bottom, not two corner points.
MenuButton MakeButton(int kind)
{
    MenuButton b;
    b.SetKind(kind);
    b.SetRect(10, 100, 10, 40);
    return b;
}
} // namespace

// One row is a single Update: the button's state and the mouse before it, then what must hold
// after it. State 0 is at rest, 1 has the pointer on it and 2 is pressed; a selected radio button
// or bar also rests in 2.
struct Transition {
    int kind;
    bool down, inside, mouseWasDown;
    int state;
    // False until the button has seen the mouse up. A press held from earlier then counts only as
    // a hover: the row with down, inside and state 0 ends in 1 instead of 2.
    bool armed;
    bool clickedBefore;
    bool disabled;
    // expected
    int stateAfter;
    bool clicked;
    // Expected counts of sound 33, sound 34 and reported activity, in that order.
    int clicks, hovers, activities;
};

TEST(MenuButtonTest, MouseTransitionsOverTheKinds)
{
    // Push kinds 0, 2; radio 1; bars 6 and 16; a disabled push button.
    const Transition rows[] = {
        // kind down in  was  st armed clk  dis  -> st clk  33 34 act
        {0, true, true, false, 0, true, false, false, 2, false, 0, 0, 0},   // press inside
        {0, true, false, false, 1, true, false, false, 0, false, 0, 0, 0},  // press outside
        {0, false, true, true, 2, true, false, false, 1, true, 1, 0, 1},    // release inside: click
        {0, false, true, true, 0, true, false, false, 1, true, 1, 1, 2},    // pressed outside, released inside
        {0, false, true, false, 0, true, false, false, 1, false, 0, 1, 1},  // pointer comes on: hover
        {0, false, true, false, 1, true, false, false, 1, false, 0, 0, 0},  // moving within: nothing
        {0, false, false, true, 2, true, false, false, 0, false, 0, 0, 0},  // released outside
        {2, false, true, true, 2, true, false, false, 1, true, 1, 0, 1},    // arrow click
        {2, true, true, false, 1, true, false, false, 2, false, 0, 0, 0},
        {0, true, true, false, 0, false, false, false, 1, false, 0, 1, 1},  // held from before: only a hover
        {0, false, true, true, 2, false, false, false, 1, true, 1, 0, 1},   // armed by this release
        {1, true, false, false, 0, true, true, false, 2, true, 0, 0, 0},    // radio rests pressed while selected
        {1, true, false, false, 0, true, false, false, 0, false, 0, 0, 0},
        {1, false, true, true, 1, true, false, false, 2, true, 1, 0, 1},    // radio click
        {1, false, false, false, 2, true, true, false, 2, true, 0, 0, 0},   // selected, pointer away
        {1, false, true, false, 0, true, false, false, 1, false, 0, 1, 1},
        {6, false, true, true, 1, true, false, false, 2, true, 1, 0, 1},    // bar 0
        {16, false, true, true, 0, true, false, false, 2, true, 1, 1, 2},   // bar 10
        {16, false, false, false, 0, true, false, false, 0, false, 0, 0, 0},
        {11, true, true, false, 0, true, false, false, 2, false, 0, 0, 0},
        {0, false, true, true, 2, true, false, true, 2, false, 0, 0, 0},    // disabled: nothing changes
        {4, false, true, true, 0, true, false, false, 0, false, 0, 0, 0},   // kinds 4, 5, 17: no mouse
        {17, true, true, false, 1, true, false, false, 1, false, 0, 0, 0},
    };
    FakeMenuInput input;
    for (const Transition& r : rows) {
        // The rows share the same checks, so without this trace a failure would not tell which row
        // broke.
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " down " << r.down << " inside " << r.inside
                                        << " was " << r.mouseWasDown << " state " << r.state);
        // New services for each row, since the sound and activity counts add up over Updates.
        MenuServices services;
        MenuButton b = MakeButton(r.kind);
        if (r.disabled) {
            b.Disable();
        }
        // Puts the button straight into the middle of a mouse sequence. With mouseWasDown true and
        // the mouse now up, the next Update sees a release.
        b.SetStateForTest(r.state, r.mouseWasDown, r.armed);
        if (r.clickedBefore)
            b.Click();
        b.SetMousePos(r.inside ? Pack(kInsideX, kInsideY) : Pack(kOutsideX, kOutsideY));
        FakeMenuInput::Buttons(r.down);
        b.Update(services);
        EXPECT_EQ(b.GetState(), r.stateAfter);
        EXPECT_EQ(b.IsClicked(), r.clicked);
        EXPECT_EQ(services.SoundsPlayed(33), r.clicks);
        EXPECT_EQ(services.SoundsPlayed(34), r.hovers);
        // Hover and click each report one activity. A release inside from state 0 is both at once,
        // so that row expects one of each sound and an activity count of 2.
        EXPECT_EQ(services.Activities(), r.activities);
    }
}

TEST(MenuButtonTest, AMousePressHeldFromTheScreenBeforeClicksNothing)
{
    FakeMenuInput input;
    MenuServices services;
    MenuButton b = MakeButton(MenuButtonPush);
    b.SetMousePos(Pack(kInsideX, kInsideY));
    // Either argument can hold a mouse button down: this press uses the first, the later one the
    // second.
    FakeMenuInput::Buttons(true, false);
    for (int i = 0; i < 5; ++i)
        b.Update(services);
    FakeMenuInput::Buttons(false);
    // This release only arms the button, because the press before it began before the button had
    // seen the mouse up.
    b.Update(services);
    EXPECT_FALSE(b.IsClicked());
    // Pressed and released after it has seen the buttons up: a click.
    FakeMenuInput::Buttons(false, true);
    b.Update(services);
    EXPECT_TRUE(b.IsPressed());
    FakeMenuInput::Buttons(false);
    b.Update(services);
    EXPECT_TRUE(b.IsClicked());
    EXPECT_EQ(services.SoundsPlayed(33), 1);
}

// A press can begin and end between two frames, leaving the mouse already up when Update reads it.
// The press flag in the services must still give one pressed frame, with the click on the Update
// after it.
TEST(MenuButtonTest, APressOfThisFrameIsOneClickWhetherReleasedBeforeTheFrameOrHeldOn)
{
    struct Row {
        const char* what;
        int heldFrames; // frames the button stays down after the press's frame
    };
    for (const Row r : {Row{"up again by the frame", 0}, Row{"held on", 6}}) {
        SCOPED_TRACE(r.what);
        FakeMenuInput input;
        MenuServices services;
        MenuButton b = MakeButton(MenuButtonPush);
        b.SetMousePos(Pack(kInsideX, kInsideY));
        b.Update(services); // seen up: armed, hovered
        // Drops the hover sound and activity of the arming Update, so that the counts cover the
        // press alone.
        services.ClearCounts();
        // With heldFrames 0 the mouse reads as up here, and the flag set next is the sole sign of
        // the press.
        FakeMenuInput::Buttons(r.heldFrames > 0);
        services.SetPressThisFrame(true);
        b.Update(services);
        // The flag holds for one Update. Left set, it would keep the button pressed and the
        // release would not be seen.
        services.SetPressThisFrame(false);
        EXPECT_TRUE(b.IsPressed());
        EXPECT_FALSE(b.IsClicked());
        for (int i = 0; i < r.heldFrames; ++i) {
            b.Update(services);
            EXPECT_FALSE(b.IsClicked());
        }
        FakeMenuInput::Buttons(false);
        b.Update(services);
        EXPECT_TRUE(b.IsClicked());
        b.ClearClick();
        // Further frames with the mouse up must not turn the same release into a second click.
        for (int i = 0; i < 3; ++i) {
            b.Update(services);
            EXPECT_FALSE(b.IsClicked());
        }
        EXPECT_EQ(services.SoundsPlayed(33), 1) << "not one click";
    }
}

TEST(MenuButtonTest, ReturnAndEscapeClickOnlyOnceSeenUpThenOnEveryFrameWhileHeld)
{
    struct Row {
        int kind;
        std::uint8_t key;
        bool makeDefault;
    };
    // Kinds 4, 5 and 17 ignore the mouse but still answer their key. 0x1C is Return, for a default
    // button, and 0x01 is Escape, for a cancel button.
    const Row rows[] = {{0, 0x1C, true}, {0, 0x01, false}, {4, 0x1C, true}, {5, 0x01, false}, {17, 0x1C, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " key " << int(r.key));
        FakeMenuInput input;
        MenuServices services;
        MenuButton b = MakeButton(r.kind);
        if (r.makeDefault)
            b.MakeDefault();
        else
            b.MakeCancel();
        FakeMenuInput::Key(r.key, true); // held from before the set-up
        for (int i = 0; i < 10; ++i)
            b.Update(services);
        EXPECT_FALSE(b.IsClicked());
        FakeMenuInput::Key(r.key, false);
        b.Update(services);
        EXPECT_FALSE(b.IsClicked());
        FakeMenuInput::Key(r.key, true);
        // Unlike the mouse, an armed key clicks on the press and again on each Update while it is
        // down. ClearClick in between shows that every frame sets the click anew.
        for (int i = 0; i < 3; ++i) {
            b.Update(services);
            EXPECT_TRUE(b.IsClicked()) << "frame " << i;
            b.ClearClick();
        }
        // Only the three clicking frames count as activity; the ten held frames and the release
        // before them add nothing.
        EXPECT_EQ(services.Activities(), 3);
        // A reset disarms it again.
        b.Reset();
        // Reset drops the set-up, so kind, rectangle and key role are given again. The key is
        // still down from the loop above and must not click until it has been seen up.
        b.SetKind(r.kind);
        b.SetRect(10, 100, 10, 40);
        if (r.makeDefault)
            b.MakeDefault();
        else
            b.MakeCancel();
        b.Update(services);
        EXPECT_FALSE(b.IsClicked());
        // The other key does nothing, and a disabled button ignores its own.
        FakeMenuInput::Key(r.key, false);
        // Arms the button again with the key up, so that being disabled is all that can stop the
        // next press.
        b.Update(services);
        b.Disable();
        FakeMenuInput::Key(r.key, true);
        b.Update(services);
        EXPECT_FALSE(b.IsClicked());
        // Click sets the flag directly, even on a disabled button.
        b.Click();
        EXPECT_TRUE(b.IsClicked());
    }
}

TEST(MenuButtonTest, RadioClickClearsTheGroupBothWaysAndBarsLightTheRowUpToThemselves)
{
    FakeMenuInput input;
    MenuServices services;
    {
        std::array<MenuButton, 4> radio;
        // All four start selected, so a click that fails to clear a neighbour on either side shows
        // up.
        for (int i = 0; i < 4; ++i) {
            radio[i] = MakeButton(MenuButtonRadio);
            radio[i].Click();
        }
        for (int i = 0; i < 4; ++i) {
            // Group A links run to the next button and group B links to the previous one; a null
            // link ends the chain.
            radio[i].SetGroupA(i + 1 < 4 ? &radio[i + 1] : nullptr);
            radio[i].SetGroupB(i > 0 ? &radio[i - 1] : nullptr);
        }
        // Cleared so that its selection below can only come from the release that Update sees.
        radio[2].ClearClick();
        radio[2].SetStateForTest(1, true, true);
        radio[2].SetMousePos(Pack(kInsideX, kInsideY));
        radio[2].Update(services);
        EXPECT_FALSE(radio[0].IsClicked());
        EXPECT_FALSE(radio[1].IsClicked());
        EXPECT_TRUE(radio[2].IsClicked());
        EXPECT_FALSE(radio[3].IsClicked());
        radio[2].SetMousePos(Pack(kOutsideX, kOutsideY));
        radio[2].Update(services);
        EXPECT_EQ(radio[2].GetState(), 2);
    }
    // The first bar, one in the middle and the last, so that each end of the chain is covered.
    for (int k : {0, 3, 10}) {
        SCOPED_TRACE(testing::Message() << "bar " << k);
        std::array<MenuButton, 11> bars;
        for (int i = 0; i < 11; ++i) {
            bars[i] = MakeButton(MenuButtonBar0 + i);
            // Odd bars start lit, so the click has to light some and put out others. For bar 3 it
            // must light 0 and 2, keep 1, and clear 5, 7 and 9.
            if (i % 2)
                bars[i].Click();
        }
        for (int i = 0; i < 11; ++i) {
            bars[i].SetGroupA(i + 1 < 11 ? &bars[i + 1] : nullptr);
            bars[i].SetGroupB(i > 0 ? &bars[i - 1] : nullptr);
        }
        bars[k].SetStateForTest(1, true, true);
        bars[k].SetMousePos(Pack(kInsideX, kInsideY));
        bars[k].Update(services);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(bars[i].IsClicked(), i <= k) << i;
    }
}

// The links go from a to b and back to a with no null to stop at. A walk that ended only on null
// would hang here.
TEST(MenuButtonTest, GroupWalksEndOnACircleOfLinks)
{
    MenuButton a, b;
    a.SetGroupA(&b);
    b.SetGroupA(&a);
    a.ClickGroup(0);
    EXPECT_TRUE(b.IsClicked());
    EXPECT_TRUE(a.IsClicked()); // reached round the circle
}

TEST(MenuButtonTest, LabelsKeepThirtyOneCharactersAndTheCentreUsesIntegerHalves)
{
    MenuButton b;
    const std::string longLabel(40, 'x');
    b.SetLabel(longLabel.c_str());
    EXPECT_EQ(std::string(b.GetLabel()), std::string(31, 'x'));
    // Exactly 31 characters, 26 letters and 5 digits: the longest label kept whole.
    const std::string exact = "abcdefghijklmnopqrstuvwxyz01234";
    b.SetLabel(exact.c_str());
    EXPECT_EQ(std::string(b.GetLabel()), exact);
    b.SetLabel(nullptr);
    EXPECT_STREQ(b.GetLabel(), "");
    b.SetRect(40, 133, 280, 313);
    // 40 + 133 = 173, and the integer half is 86, not 86.5. The vertical centre is not the plain
    // half of 280 + 313, which would be 296: it is measured in the opposite direction.
    EXPECT_DOUBLE_EQ(b.GetCentreX(), 86.0);
    EXPECT_DOUBLE_EQ(b.GetCentreY(), 183.0);
    EXPECT_TRUE(b.IsActive());
    // The right and bottom edges belong to the button: x = 133 hits and 134 misses.
    b.SetMousePos(Pack(133, 313));
    EXPECT_TRUE(b.HitTest());
    b.SetMousePos(Pack(134, 313));
    EXPECT_FALSE(b.HitTest());
    b.Reset();
    EXPECT_FALSE(b.IsActive());
}

TEST(MenuButtonTest, FacesOutsideTheKindsAndStatesAreNotLookedUp)
{
    MenuServices services;
    EXPECT_EQ(services.ControlImage(0, 0), nullptr); // no images bound
    // 18 kinds with 3 states each, stored at kind * 3 + state: kind 17 state 2 is 53, kind 4 state
    // 1 is 13.
    std::array<SpriteImage, 54> faces;
    services.controlImages = faces.data();
    EXPECT_EQ(services.ControlImage(17, 2), &faces[53]);
    EXPECT_EQ(services.ControlImage(4, 1), &faces[13]);
    EXPECT_EQ(services.ControlImage(18, 0), nullptr);
    EXPECT_EQ(services.ControlImage(-1, 0), nullptr);
    // Kind and state need separate range checks: 0 * 3 + 3 is a valid index, but it holds the
    // first face of kind 1.
    EXPECT_EQ(services.ControlImage(0, 3), nullptr);
    EXPECT_EQ(services.ControlImage(3, -1), nullptr);
}
