/*
 * Answers the menus' questions about keys, mouse buttons and modifiers by combining SDL's live
 * state with what the window's pump recorded. The pump latches presses and queues key events;
 * TakeKeyPresses, called once at the start of each frame, splits them into this frame's and those
 * left waiting. Key queries then look at the frame's presses first, next at how a key with waiting
 * events stood, and last at the live keyboard. All of this is file-wide state shared by the static
 * methods, and ClearKeyPresses resets the recorded part as a whole.
 */
#include "platform/AsyncInput.h"

#include "platform/KeyPressLatch.h"
#include "platform/ScanCodeTable.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace {
const std::uint8_t* SdlKeyboard(int* count)
{
    return SDL_GetKeyboardState(count);
}

// SDL's mask for the right button is 4 where RightButton is 2, so the bits are translated one by
// one and other buttons dropped.
std::uint32_t SdlMouse()
{
    const std::uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    std::uint32_t result = 0;
    if (buttons & SDL_BUTTON_LMASK)
        result |= AsyncInput::LeftButton;
    if (buttons & SDL_BUTTON_RMASK)
        result |= AsyncInput::RightButton;
    return result;
}

std::uint32_t SdlModifiers()
{
    return AsyncInput::ModifiersFromSdl(static_cast<std::uint32_t>(SDL_GetModState()));
}

std::int32_t SdlScancodeFromKey(std::int32_t keyCode)
{
    return static_cast<std::int32_t>(SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(keyCode)));
}

std::int32_t SdlKeyFromScancode(std::int32_t scancode)
{
    return static_cast<std::int32_t>(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
}

// None of these is ever null, since the setters put SDL's function back instead; the readers call
// them unchecked.
AsyncInput::KeyboardSource g_keyboard = &SdlKeyboard;
AsyncInput::MouseSource g_mouse = &SdlMouse;
AsyncInput::ModifierSource g_modifiers = &SdlModifiers;
AsyncInput::Layout g_layout{&SdlScancodeFromKey, &SdlKeyFromScancode};

KeyPressLatch g_latched;                                // since the frame began
std::array<std::uint8_t, KeyPressLatch::KeyCount> g_frameKeys{}; // taken by this frame
KeyEventQueue g_queuedEvents; // since the frame began, or waiting since an earlier one
KeyEventQueue g_frameEvents;  // taken by this frame

// How a key stands after this frame's events when some of its own wait for a
// later frame; for a key with none waiting the keyboard tells.
enum FrameEndState : std::uint8_t { NoneWaiting = 0, DownAtFrameEnd = 1, UpAtFrameEnd = 2 };
std::array<std::uint8_t, KeyPressLatch::KeyCount> g_frameEndState{};

// The order of the tests matters. A press taken by this frame wins even if the key is up again;
// otherwise a key with events waiting answers from its noted state, because the live keyboard
// already shows what belongs to a later frame. Keys without a keyboard scan code (code 0) are read
// live.
bool ScancodeDown(std::int32_t scancode)
{
    if (scancode <= SDL_SCANCODE_UNKNOWN)
        return false;
    if (scancode < SDL_NUM_SCANCODES) {
        const std::uint8_t code = ScanCodeTable::FromSdl(static_cast<SDL_Scancode>(scancode));
        if (code != 0 && g_frameKeys[code] != 0)
            return true;
        if (code != 0 && g_frameEndState[code] != NoneWaiting)
            return g_frameEndState[code] == DownAtFrameEnd;
    }
    int count = 0;
    const std::uint8_t* keys = g_keyboard(&count);
    return keys && scancode < count && keys[scancode] != 0;
}

// Key codes are lower case for letters.
std::int32_t KeyCodeOf(char character)
{
    if (character >= 'A' && character <= 'Z')
        return character - 'A' + 'a';
    // Through unsigned char, so that a character above 127 does not become a negative key code
    // where char is signed.
    return static_cast<unsigned char>(character);
}

// The code point of a UTF-8 text of exactly one character; NoText for an
// empty or longer text, or a broken one.
std::int32_t OneCharacter(const char* utf8)
{
    if (!utf8)
        return KeyEventQueue::NoText;
    // The lead byte tells the length: 0xxxxxxx, 110xxxxx, 1110xxxx, 11110xxx.
    const auto lead = static_cast<unsigned char>(utf8[0]);
    int length = 0;
    if (lead != 0 && lead < 0x80)
        length = 1;
    else if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    if (length == 0)
        return KeyEventQueue::NoText;
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 233. A text cut short stops the loop at
    // its terminator, which is no continuation byte, so nothing past it is read.
    std::int32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[i]);
        if ((next & 0xC0) != 0x80)
            return KeyEventQueue::NoText;
        character = (character << 6) | (next & 0x3F);
    }
    return utf8[length] == '\0' ? character : KeyEventQueue::NoText;
}

// How many of the queued events the frame takes: up to the first press of an
// end key, or that press alone when it comes first.
int FrameEventCount(const KeyEventQueue& queue, std::span<const std::uint8_t> endKeys)
{
    // With Enter as end key and the queue A down, A up, Enter down, B down, successive frames take
    // two events, then Enter alone, then B. Returning 0 for an end key in front would leave it
    // waiting for ever.
    for (int i = 0; i < queue.Count(); ++i) {
        const KeyEventQueue::Event& e = queue.At(i);
        if (e.down && std::find(endKeys.begin(), endKeys.end(), e.scanCode) != endKeys.end())
            return i == 0 ? 1 : i;
    }
    return queue.Count();
}
} // namespace

void AsyncInput::SetKeyboardSource(KeyboardSource source)
{
    g_keyboard = source ? source : &SdlKeyboard;
}

void AsyncInput::SetMouseSource(MouseSource source)
{
    g_mouse = source ? source : &SdlMouse;
}

void AsyncInput::SetModifierSource(ModifierSource source)
{
    g_modifiers = source ? source : &SdlModifiers;
}

void AsyncInput::SetLayout(const Layout& layout)
{
    // Both functions are replaced or neither, as a scancode from one layout means nothing to the
    // other.
    if (layout.scancodeFromKey && layout.keyFromScancode)
        g_layout = layout;
    else
        g_layout = Layout{&SdlScancodeFromKey, &SdlKeyFromScancode};
}

void AsyncInput::RestoreSources()
{
    SetKeyboardSource(nullptr);
    SetMouseSource(nullptr);
    SetModifierSource(nullptr);
    SetLayout(Layout{});
    ClearKeyPresses();
}

void AsyncInput::LatchKeyDown(std::uint8_t scanCode)
{
    g_latched.Latch(scanCode);
}

void AsyncInput::QueueKeyEvent(std::uint8_t scanCode, bool down, std::uint32_t modifiers, std::int32_t typed)
{
    g_queuedEvents.Add(scanCode, down, modifiers, typed);
}

void AsyncInput::QueueTypedText(const char* utf8)
{
    const std::int32_t character = OneCharacter(utf8);
    if (character != KeyEventQueue::NoText)
        g_queuedEvents.SetTypedByNewestPress(character);
}

void AsyncInput::TakeKeyPresses(std::span<const std::uint8_t> endKeys)
{
    const int count = FrameEventCount(g_queuedEvents, endKeys);
    const std::array<std::uint8_t, KeyPressLatch::KeyCount> latched = g_latched.Take();
    std::array<std::uint8_t, KeyPressLatch::KeyCount> pressedNow{};
    std::array<std::uint8_t, KeyPressLatch::KeyCount> pressedLater{};
    KeyEventQueue waiting;
    g_frameEvents.Clear();
    g_frameEndState.fill(NoneWaiting);
    for (int i = 0; i < g_queuedEvents.Count(); ++i) {
        const KeyEventQueue::Event& e = g_queuedEvents.At(i);
        if (i < count) {
            g_frameEvents.Add(e);
            if (e.down)
                pressedNow[e.scanCode] = 1;
            continue;
        }
        waiting.Add(e);
        if (e.down)
            pressedLater[e.scanCode] = 1;
        // The key's first waiting event tells how it stands before it.
        std::uint8_t& state = g_frameEndState[e.scanCode];
        if (state == NoneWaiting)
            state = e.down ? UpAtFrameEnd : DownAtFrameEnd;
    }
    // Only now, since the loop above still reads the old queue through references.
    g_queuedEvents = waiting;
    // A latched press whose event waits is the later frame's, and stays latched.
    for (std::size_t code = 0; code < latched.size(); ++code) {
        // A key pressed both now and later counts as down in this frame and is latched again for
        // the later one. A latched key without any queued press counts now, as nothing ties it to
        // a later frame.
        const bool onlyLater = pressedLater[code] != 0 && pressedNow[code] == 0;
        g_frameKeys[code] = latched[code] != 0 && !onlyLater ? 1 : 0;
        if (latched[code] != 0 && pressedLater[code] != 0)
            g_latched.Latch(static_cast<std::uint8_t>(code));
    }
}

void AsyncInput::ClearKeyPresses()
{
    g_latched.Clear();
    g_frameKeys.fill(0);
    g_queuedEvents.Clear();
    g_frameEvents.Clear();
    // Stale states left here would go on hiding the live keyboard from ScancodeDown. A key still
    // held reads as down after this call, from the keyboard itself.
    g_frameEndState.fill(NoneWaiting);
}

const KeyEventQueue& AsyncInput::FrameKeyEvents()
{
    return g_frameEvents;
}

std::uint32_t AsyncInput::ModifiersFromSdl(std::uint32_t sdlModifiers)
{
    std::uint32_t result = 0;
    if (sdlModifiers & KMOD_SHIFT)
        result |= ShiftHeld;
    if (sdlModifiers & KMOD_CAPS)
        result |= CapsLockOn;
    return result;
}

bool AsyncInput::IsKeyDown(std::uint8_t scanCode)
{
    if (scanCode == 0)
        return false;
    if (g_frameKeys[scanCode] != 0)
        return true;
    // Two SDL scancodes answer for 0x2B: this one and the one the table gives below.
    if (scanCode == 0x2B && ScancodeDown(SDL_SCANCODE_NONUSHASH))
        return true;
    return ScancodeDown(static_cast<std::int32_t>(ScanCodeTable::ToSdl(scanCode)));
}

bool AsyncInput::IsCharacterKeyDown(char character)
{
    // When no key types the character the layout gives 0, which ScancodeDown answers with false.
    return ScancodeDown(g_layout.scancodeFromKey(KeyCodeOf(character)));
}

bool AsyncInput::IsLeftButtonDown()
{
    return (g_mouse() & LeftButton) != 0;
}

bool AsyncInput::IsRightButtonDown()
{
    return (g_mouse() & RightButton) != 0;
}

bool AsyncInput::IsMouseButtonDown()
{
    return (g_mouse() & (LeftButton | RightButton)) != 0;
}

bool AsyncInput::IsShiftDown()
{
    return (g_modifiers() & ShiftHeld) != 0;
}

bool AsyncInput::IsCapsLockOn()
{
    return (g_modifiers() & CapsLockOn) != 0;
}

std::int32_t AsyncInput::VirtualKeyToChar(char character)
{
    return VirtualKeyToChar(character, g_modifiers());
}

std::int32_t AsyncInput::VirtualKeyToChar(char character, std::uint32_t modifiers)
{
    const std::int32_t scancode = g_layout.scancodeFromKey(KeyCodeOf(character));
    if (scancode <= SDL_SCANCODE_UNKNOWN)
        return 0;
    const std::int32_t key = g_layout.keyFromScancode(scancode);
    if (key >= 'a' && key <= 'z') {
        // Shift and Caps Lock cancel each other out. Only a to z are changed here: a key whose
        // code is '5' gives '5' with Shift too.
        const bool upper = ((modifiers & ShiftHeld) != 0) != ((modifiers & CapsLockOn) != 0);
        return upper ? key - 'a' + 'A' : key;
    }
    return key == SDLK_UNKNOWN ? 0 : key;
}

char AsyncInput::CharacterKeyAt(std::uint8_t scanCode)
{
    if (scanCode == 0)
        return 0;
    // The layout can only be asked from character to key, so each candidate is looked up and
    // compared with the given key. The range test keeps the cast within SDL's scancodes. Code 0 is
    // turned away above because keys without a keyboard scan code convert to 0 and would match it.
    auto at = [scanCode](char character) {
        const std::int32_t scancode = g_layout.scancodeFromKey(KeyCodeOf(character));
        return scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES &&
               ScanCodeTable::FromSdl(static_cast<SDL_Scancode>(scancode)) == scanCode;
    };
    for (char c = '0'; c <= '9'; ++c)
        if (at(c))
            return c;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (at(c))
            return c;
    return 0;
}
