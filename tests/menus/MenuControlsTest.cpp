#include "menus/MenuJoystickSlot.h"
#include "menus/MenuKeySlot.h"
#include "menus/MenuListBox.h"
#include "menus/MenuServices.h"
#include "menus/MenuTextField.h"

#include "FakeMenuInput.h"
#include "game/InputBindings.h"
#include "platform/CWindow.h"
#include "platform/PlatformGlobals.h"
#include "platform/StartVideo.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::int32_t Pack(int x, int y)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                     static_cast<std::uint32_t>(x & 0xFFFF));
}

// One menu frame of the field: it takes the key events queued since the last.
void Frame(MenuTextField& field, MenuServices& services)
{
    AsyncInput::TakeKeyPresses();
    field.Update(services);
}

void Press(MenuTextField& field, MenuServices& services, SDL_Scancode key)
{
    FakeMenuInput::Sdl(key, true);
    Frame(field, services);
    FakeMenuInput::Sdl(key, false);
    Frame(field, services);
}

// Restores the pad block and its button count.
struct PadState {
    JoystickStateBlock saved = g_DirectInput.JoystickState;
    std::int32_t buttons = g_DirectInput.ButtonCount;
    ~PadState()
    {
        g_DirectInput.JoystickState = saved;
        g_DirectInput.ButtonCount = buttons;
        g_DirectInput.KeyboardState.fill(0);
    }
};
} // namespace

TEST(MenuTextFieldTest, ThirtyThreeLettersLeaveThirtyTwoAndBackspaceTakesTheLastOff)
{
    FakeMenuInput input;
    MenuServices services;
    MenuTextField field;
    field.SetRect(100, 300, 200, 230);
    for (int i = 0; i < 33; ++i)
        Press(field, services, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i % 26));
    EXPECT_EQ(field.GetLength(), 32);
    EXPECT_EQ(std::string(field.GetText()), "abcdefghijklmnopqrstuvwxyzabcdef");
    Press(field, services, SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(std::string(field.GetText()), "abcdefghijklmnopqrstuvwxyzabcde");
    // Backspace on an empty field, and it is no activity.
    const int activities = services.Activities();
    field.SetText("");
    Press(field, services, SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field.GetLength(), 0);
    EXPECT_EQ(services.Activities(), activities);
}

TEST(MenuTextFieldTest, OneCharacterPerPressInTheOrderOfThePressesWithTheCaseOfShiftAndCapsLock)
{
    FakeMenuInput input;
    MenuServices services;
    MenuTextField field;
    field.SetRect(100, 300, 200, 230);
    FakeMenuInput::Sdl(SDL_SCANCODE_Q, true);
    for (int i = 0; i < 20; ++i)
        Frame(field, services);
    EXPECT_EQ(std::string(field.GetText()), "q");
    EXPECT_EQ(services.Activities(), 20); // activity on every frame it is held
    FakeMenuInput::Sdl(SDL_SCANCODE_Q, false);
    Frame(field, services);
    // Several keys in one frame: in the order they went down.
    FakeMenuInput::Sdl(SDL_SCANCODE_SPACE, true);
    FakeMenuInput::Sdl(SDL_SCANCODE_Z, true);
    FakeMenuInput::Sdl(SDL_SCANCODE_7, true);
    FakeMenuInput::Sdl(SDL_SCANCODE_B, true);
    Frame(field, services);
    EXPECT_EQ(std::string(field.GetText()), "q z7b");
    FakeMenuInput::Clear();
    Frame(field, services);

    struct Row {
        bool shift, caps;
        char expected;
    };
    for (const Row r : {Row{false, false, 'm'}, Row{true, false, 'M'}, Row{false, true, 'M'}, Row{true, true, 'm'}}) {
        field.SetText("");
        FakeMenuInput::Shift(r.shift);
        FakeMenuInput::CapsLock(r.caps);
        Press(field, services, SDL_SCANCODE_M);
        EXPECT_EQ(std::string(field.GetText()), std::string(1, r.expected)) << r.shift << r.caps;
    }
}

TEST(MenuTextFieldTest, ALayoutCharacterThatIsNoLetterOrDigitAppendsNothing)
{
    FakeMenuInput input;
    MenuServices services;
    MenuTextField field;
    field.SetRect(100, 300, 200, 230);
    // The key typing "1" gives '&' on this layout, and "E" a non-ASCII letter.
    FakeMenuInput::Remap(SDL_SCANCODE_1, '&');
    FakeMenuInput::Remap(SDL_SCANCODE_E, 0xE9);
    EXPECT_EQ(MenuTextField::VirtualKeyToChar('1'), '&');
    EXPECT_EQ(MenuTextField::VirtualKeyToChar('E'), 0xE9);
    Press(field, services, SDL_SCANCODE_1);
    Press(field, services, SDL_SCANCODE_E);
    Press(field, services, SDL_SCANCODE_2);
    EXPECT_EQ(std::string(field.GetText()), "2");
    // 33 characters set: 32 kept.
    field.SetText(std::string(40, 'x').c_str());
    EXPECT_EQ(field.GetLength(), 32);
}

TEST(MenuTextFieldTest, AKeyHeldThroughTheSetUpTypesOnlyOnceReleasedAndPressedAgain)
{
    struct Row {
        SDL_Scancode held; // down since before the set-up
        const char* retyped;
    };
    for (const Row r : {Row{SDL_SCANCODE_C, "c"}, Row{SDL_SCANCODE_7, "7"}, Row{SDL_SCANCODE_SPACE, " "}}) {
        SCOPED_TRACE(r.retyped);
        FakeMenuInput input;
        MenuServices services;
        MenuTextField field;
        FakeMenuInput::Sdl(r.held, true);
        field.SetRect(100, 300, 200, 230);
        for (int i = 0; i < 5; ++i)
            Frame(field, services);
        EXPECT_STREQ(field.GetText(), "");
        // A key pressed after the set-up types on its first frame.
        FakeMenuInput::Sdl(SDL_SCANCODE_D, true);
        Frame(field, services);
        EXPECT_STREQ(field.GetText(), "d");
        FakeMenuInput::Sdl(SDL_SCANCODE_D, false);
        FakeMenuInput::Sdl(r.held, false);
        Frame(field, services);
        EXPECT_STREQ(field.GetText(), "d");
        FakeMenuInput::Sdl(r.held, true);
        Frame(field, services);
        EXPECT_EQ(std::string(field.GetText()), std::string("d") + r.retyped);
    }
    // Backspace held through the set-up takes nothing off a text set after it.
    FakeMenuInput input;
    MenuServices services;
    MenuTextField field;
    FakeMenuInput::Sdl(SDL_SCANCODE_BACKSPACE, true);
    field.SetRect(100, 300, 200, 230);
    field.SetText("ab");
    Frame(field, services);
    Frame(field, services);
    EXPECT_STREQ(field.GetText(), "ab");
    FakeMenuInput::Sdl(SDL_SCANCODE_BACKSPACE, false);
    Frame(field, services);
    Press(field, services, SDL_SCANCODE_BACKSPACE);
    EXPECT_STREQ(field.GetText(), "a");
}

// Typing through the window's pump. SDL holds a key's state from the moment
// it reads the key's event off the display, while the pump hands the events
// on one a pass: the keyboard as it stands runs ahead of the events.
namespace {
std::array<std::uint8_t, SDL_NUM_SCANCODES> g_live{};
std::uint32_t g_liveModifiers = 0;

const std::uint8_t* LiveKeys(int* count)
{
    if (count)
        *count = static_cast<int>(g_live.size());
    return g_live.data();
}
std::uint32_t LiveModifiers()
{
    return g_liveModifiers;
}

SDL_Scancode KeyOf(char key)
{
    if (key >= 'a' && key <= 'z')
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'a'));
    switch (key) {
    case '_': return SDL_SCANCODE_SPACE;
    case '<': return SDL_SCANCODE_BACKSPACE;
    case 'S': return SDL_SCANCODE_LSHIFT;
    default: return SDL_SCANCODE_UNKNOWN;
    }
}

void PushText(const char* utf8)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, utf8, sizeof text.text.text);
    SDL_PushEvent(&text);
}

// "r+" the key goes down, "r-" up, "r*" a repeat of the held key; '_' is
// Space, '<' Backspace, 'S' the left Shift. A letter's or Space's press and
// repeat are followed by the text they type, as SDL's text input sends it.
void Act(const std::string& token)
{
    const SDL_Scancode code = KeyOf(token[0]);
    const char what = token[1];
    if (what != '*')
        g_live[static_cast<std::size_t>(code)] = what == '+' ? 1 : 0;
    if (code == SDL_SCANCODE_LSHIFT)
        g_liveModifiers = what == '-' ? 0u : AsyncInput::ShiftHeld;
    SDL_Event e{};
    e.type = what == '-' ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.state = what == '-' ? SDL_RELEASED : SDL_PRESSED;
    e.key.repeat = what == '*' ? 1 : 0;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = static_cast<Uint16>(g_live[SDL_SCANCODE_LSHIFT] ? KMOD_LSHIFT : KMOD_NONE);
    SDL_PushEvent(&e);
    const char key = token[0];
    if (what != '-' && (key == '_' || (key >= 'a' && key <= 'z'))) {
        const char typed = key == '_' ? ' ' : g_live[SDL_SCANCODE_LSHIFT] ? static_cast<char>(key - 'a' + 'A') : key;
        PushText(std::string(1, typed).c_str());
    }
}

bool EventsWaiting()
{
    return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// Each letter down one frame after the last and up one frame after its own
// press, each still held as the next goes down.
std::vector<std::string> RolledOver(const std::string& text)
{
    std::vector<std::string> frames;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        std::string frame;
        if (i > 0)
            frame += std::string(1, text[i - 1] == ' ' ? '_' : text[i - 1]) + "- ";
        if (i < text.size())
            frame += std::string(1, text[i] == ' ' ? '_' : text[i]) + "+";
        frames.push_back(frame);
    }
    return frames;
}
} // namespace

TEST(MenuTextFieldTest, TypesEachPressThePumpHandedOnOnceAndInItsOrder)
{
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "dummy", false};
    ASSERT_TRUE(StartVideo()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    struct Row {
        const char* name;
        std::vector<std::string> frames; // each frame's key events, in order
        int pumpsPerFrame;                // 0: every waiting event
        const char* typed;
    };
    const Row rows[] = {
        {"a tap within a frame", {"a+ a-"}, 0, "a"},
        {"two taps in one frame", {"r+ r- e+ e-"}, 0, "re"},
        {"one key tapped twice in one frame", {"e+ e- e+ e-"}, 0, "ee"},
        {"overlapping keys", {"r+", "e+", "r-", "x+", "e-", "x-"}, 0, "rex"},
        {"overlapping keys within a frame", {"r+ e+ r- x+ e- x-"}, 0, "rex"},
        {"a held key and its repeats", {"a+", "a*", "a*", "a*", "", "a-", "b+ b-"}, 0, "ab"},
        {"a capital within a frame", {"S+ a+ a- S- b+ b-"}, 0, "Ab"},
        {"Backspace between letters", {"a+ a- b+ b- <+ <- c+ c-"}, 0, "ac"},
        {"typed faster than the pump hands them on", RolledOver("invoke rex"), 1, "invoke rex"},
        {"a sentence faster than the pump", RolledOver("foe is defeated"), 1, "foe is defeated"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FakeMenuInput input; // the mouse and a US layout
        AsyncInput::SetKeyboardSource(&LiveKeys);
        AsyncInput::SetModifierSource(&LiveModifiers);
        g_live.fill(0);
        g_liveModifiers = 0;
        CWindow window;
        MenuServices services;
        MenuTextField field;
        field.SetRect(100, 300, 200, 230);
        auto frame = [&](int pumps) {
            if (pumps == 0) {
                while (EventsWaiting())
                    window.PumpMessages();
            } else {
                for (int i = 0; i < pumps; ++i)
                    window.PumpMessages();
            }
            AsyncInput::TakeKeyPresses();
            field.Update(services);
        };
        for (const std::string& actions : r.frames) {
            std::istringstream tokens(actions);
            for (std::string token; tokens >> token;)
                Act(token);
            frame(r.pumpsPerFrame);
        }
        while (EventsWaiting())
            frame(1);
        frame(1);
        EXPECT_EQ(std::string(field.GetText()), r.typed);
    }
    g_DirectInput.ClearState();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A French keyboard's number row: the key of "2" types "é" alone and "2"
// with Shift; SDL's keymap calls it the key of "2" either way. The field
// types what the layout gave the press, and nothing for a character it has
// no glyph for.
TEST(MenuTextFieldTest, TypesTheCharacterTheLayoutGaveThePressAndNothingOutsideLettersDigitsAndBlanks)
{
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "dummy", false};
    ASSERT_TRUE(StartVideo()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    struct Row {
        const char* name;
        bool textInput; // SDL's text input is on
        SDL_Scancode key;
        Uint16 modifiers;
        const char* text; // what text input sent after the press; nullptr for none
        const char* typed;
    };
    const Row rows[] = {
        {"the key of \"é\"", true, SDL_SCANCODE_2, KMOD_NONE, "\xC3\xA9", ""},
        {"the key of \"é\" with Shift", true, SDL_SCANCODE_2, KMOD_LSHIFT, "2", "2"},
        {"the key of \"é\" with Caps Lock", true, SDL_SCANCODE_2, KMOD_CAPS, "\xC3\x89", ""},
        {"a dead key on the key of \"7\" (AltGr)", true, SDL_SCANCODE_7, KMOD_RALT, nullptr, ""},
        {"a letter", true, SDL_SCANCODE_A, KMOD_NONE, "a", "a"},
        {"a letter with Shift", true, SDL_SCANCODE_A, KMOD_LSHIFT, "A", "A"},
        {"a letter with Caps Lock", true, SDL_SCANCODE_A, KMOD_CAPS, "A", "A"},
        {"a letter with Shift and Caps Lock", true, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, "a", "a"},
        {"Space", true, SDL_SCANCODE_SPACE, KMOD_NONE, " ", " "},
        {"no text input: the keymap's digit", false, SDL_SCANCODE_2, KMOD_NONE, nullptr, "2"},
        {"no text input: the keymap's letter with Shift", false, SDL_SCANCODE_A, KMOD_LSHIFT, nullptr, "A"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FakeMenuInput input; // the keymap: every digit and letter on its US key
        if (r.textInput)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        CWindow window;
        MenuServices services;
        MenuTextField field;
        field.SetRect(100, 300, 200, 230);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = r.key;
        e.key.keysym.mod = r.modifiers;
        SDL_PushEvent(&e);
        if (r.text)
            PushText(r.text);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        window.PumpMessages();
        Frame(field, services);
        EXPECT_EQ(std::string(field.GetText()), r.typed);
    }
    SDL_StartTextInput();
    g_DirectInput.ClearState();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(MenuListBoxTest, RowsScrollingAndSelection)
{
    FakeMenuInput input;
    MenuServices services;
    MenuListBox box;
    // 3 items in a 16-row box: 3 rows shown; a click in the empty row 10 selects it.
    box.Allocate(3);
    box.SetRect(100, 400, 100, 356);
    for (const char* t : {"one", "two", "three"})
        box.AddItem(t);
    box.AddItem("four"); // past the count: nothing
    EXPECT_EQ(box.GetLastItem(), 2);
    EXPECT_EQ(box.GetVisibleRows(), 16);
    EXPECT_EQ(box.GetScrollRange(), 0);
    EXPECT_EQ(box.GetThumbStep(), 0);
    FakeMenuInput::Buttons(true);
    box.SetMousePos(Pack(200, 100 + 10 * 16 + 5));
    box.Update(services);
    EXPECT_EQ(box.GetSelection(), 10);
    EXPECT_STREQ(box.GetItem(10), "");
    EXPECT_STREQ(box.GetItem(-1), "");
    EXPECT_STREQ(box.GetItem(2), "three");
    box.SetMousePos(Pack(390, 200)); // the bar, with nothing to scroll
    box.Update(services);
    EXPECT_EQ(box.GetFirstVisible(), 0);

    // 20 items, 256 high: thumb step 44; 100 below the top scrolls to 4.
    box.Allocate(20);
    box.SetRect(100, 400, 100, 356);
    EXPECT_EQ(box.GetThumbStep(), 44);
    box.SetMousePos(Pack(390, 200));
    box.Update(services);
    EXPECT_EQ(box.GetFirstVisible(), 4);
    EXPECT_DOUBLE_EQ(box.GetThumbTop(), 380.0 - 4 * 44);
    box.SetMousePos(Pack(390, 355));
    box.Update(services);
    EXPECT_EQ(box.GetFirstVisible(), 4) << "held to the range";

    // 40 items: the bar maps proportionally and reaches the last row.
    box.Allocate(40);
    box.SetRect(100, 400, 100, 356);
    EXPECT_LT(box.GetThumbStep() / 2, 1);
    box.SetMousePos(Pack(390, 355));
    box.Update(services);
    EXPECT_EQ(box.GetFirstVisible(), box.GetScrollRange());
    EXPECT_EQ(box.GetFirstVisible() + box.GetVisibleRows(), 40);
    box.SetMousePos(Pack(390, 101));
    box.Update(services);
    EXPECT_EQ(box.GetFirstVisible(), 0);
    box.SetMousePos(Pack(390, 100 + 120));
    box.Update(services);
    EXPECT_EQ(box.GetFirstVisible(), 120 * 24 / 240);
    EXPECT_DOUBLE_EQ(box.GetThumbTop(), 380.0 - 12 * 240.0 / 24.0);
    // Released: nothing moves.
    FakeMenuInput::Buttons(false);
    const std::int32_t selected = box.GetSelection();
    box.SetMousePos(Pack(200, 300));
    box.Update(services);
    EXPECT_EQ(box.GetSelection(), selected);

    box.Allocate(0);
    EXPECT_EQ(box.GetCount(), 0);
    box.AddItem("x");
    EXPECT_STREQ(box.GetItem(0), "");
    box.Allocate(-5);
    EXPECT_EQ(box.GetCount(), 0);
    box.Free();
    EXPECT_FALSE(box.IsSet());
}

TEST(MenuSlotTest, KeySlotsTakeTheHighestKeyDownAndArmOnAClickInside)
{
    FakeMenuInput input;
    PadState keep;
    MenuServices services;
    KeyBinding a{0x1E, "A"}, b{0x30, "B"};
    MenuKeySlot first, second;
    first.SetRect(100, 200, 100, 120);
    second.SetRect(100, 200, 130, 150);
    first.SetBinding(&a);
    second.SetBinding(&b);
    // A click inside arms with sound 33; pressing outside and releasing inside too.
    first.SetMousePos(Pack(150, 110));
    FakeMenuInput::Buttons(true);
    first.Update(services);
    EXPECT_FALSE(first.IsWaiting());
    FakeMenuInput::Buttons(false);
    first.Update(services);
    EXPECT_TRUE(first.IsWaiting());
    EXPECT_EQ(services.SoundsPlayed(33), 1);
    // Armed: the mouse is ignored.
    FakeMenuInput::Buttons(true);
    first.Update(services);
    FakeMenuInput::Buttons(false);
    first.Update(services);
    EXPECT_EQ(services.SoundsPlayed(33), 1);
    second.StartWaiting();
    // Two keys down: the higher code wins; both armed slots take it.
    // The input layer is not started here: its block keeps what is put in.
    g_DirectInput.KeyboardState[0x10] = 0x80; // Q
    g_DirectInput.KeyboardState[0x2C] = 0x80; // Z
    first.Update(services);
    second.Update(services);
    EXPECT_FALSE(first.IsWaiting());
    EXPECT_FALSE(second.IsWaiting());
    EXPECT_EQ(a.scanCode, 0x2C);
    EXPECT_EQ(b.scanCode, 0x2C);
    EXPECT_STREQ(a.name, b.name);
}

TEST(MenuSlotTest, APressOfThisFrameCountsAsDownForTheListBoxAndTheSlotsWithTheButtonUpAgain)
{
    FakeMenuInput input;
    MenuServices services;
    EXPECT_FALSE(services.IsMouseButtonDown());
    services.SetPressThisFrame(true);
    EXPECT_TRUE(services.IsMouseButtonDown());

    MenuListBox box;
    box.Allocate(3);
    box.SetRect(100, 400, 100, 356);
    box.SetMousePos(Pack(200, 100 + 2 * 16 + 5));
    box.Update(services);
    EXPECT_EQ(box.GetSelection(), 2);

    KeyBinding a{0x1E, "A"};
    MenuKeySlot slot;
    slot.SetRect(100, 200, 100, 120);
    slot.SetBinding(&a);
    slot.SetMousePos(Pack(150, 110));
    slot.Update(services);
    EXPECT_FALSE(slot.IsWaiting());
    services.SetPressThisFrame(false);
    EXPECT_FALSE(services.IsMouseButtonDown());
    slot.Update(services);
    EXPECT_TRUE(slot.IsWaiting()) << "the quick click did not arm the slot";
    EXPECT_EQ(services.SoundsPlayed(33), 1);
}

TEST(MenuSlotTest, PadSlotsPreferButtonsAndTakeOnlyFullyDeflectedAxes)
{
    FakeMenuInput input;
    PadState keep;
    MenuServices services;
    JoystickBinding binding{};
    MenuJoystickSlot slot;
    slot.SetRect(100, 200, 100, 120);
    slot.SetBinding(&binding);
    // The block is read by the input layer's Update: without a controller
    // it keeps what the test puts in.
    g_DirectInput.JoystickState = JoystickStateBlock{};
    g_DirectInput.ButtonCount = 8;
    slot.StartWaiting();
    g_DirectInput.JoystickState.X = -999;
    slot.Update(services);
    EXPECT_TRUE(slot.IsWaiting()) << "short of full deflection";
    g_DirectInput.JoystickState.X = -1000;
    g_DirectInput.JoystickState.Rz = 1000;
    slot.Update(services);
    EXPECT_FALSE(slot.IsWaiting());
    EXPECT_EQ(binding.controlCode, 98);
    EXPECT_EQ(binding.isButton, 0);
    slot.StartWaiting();
    g_DirectInput.JoystickState.Buttons[2] = 0x80;
    g_DirectInput.JoystickState.Buttons[5] = 0x80;
    g_DirectInput.JoystickState.Buttons[9] = 0x80; // beyond the count
    slot.Update(services);
    EXPECT_EQ(binding.controlCode, 0x85);
    EXPECT_EQ(binding.isButton, 1);
    EXPECT_EQ(binding.buttonIndex, 5);
    EXPECT_STREQ(binding.name, "Button 6");
    // A count beyond the block is held to its 128 buttons.
    slot.StartWaiting();
    g_DirectInput.ButtonCount = 100000;
    g_DirectInput.JoystickState.Buttons[127] = 0x80;
    slot.Update(services);
    EXPECT_EQ(binding.controlCode, 0x80 | 127);
}
