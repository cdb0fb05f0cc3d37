/*
 * Edits one line of text from the frame's key events. SetRect places the field, empties it and
 * notes which keys are already held, so a starting text has to be given with SetText afterwards.
 * Update runs the events through TakeKeyEvent, which adds or removes a character, and then lets
 * ReadHeldKeys clear the flags of keys that are up. The held flags join the two: a key whose flag
 * is set types nothing until it is cleared.
 */
#include "menus/MenuTextField.h"

#include "media/Draw2D.h"
#include "media/TextRenderer.h"
#include "menus/MenuServices.h"
#include "platform/AsyncInput.h"

namespace {
constexpr std::uint8_t kBackspaceScanCode = 0x0E;
constexpr std::uint8_t kSpaceScanCode = 0x39;

// Names end in files and in fonts of 96 glyphs: letters, digits and blanks only.
bool Typeable(std::int32_t c)
{
    // Tested on the full 32-bit value, before the cast to char, so a code such as 233 (e acute) is
    // refused and not cut down to some other character.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
} // namespace

MenuTextField::MenuTextField() = default;

std::int32_t MenuTextField::VirtualKeyToChar(char virtualKey)
{
    return AsyncInput::VirtualKeyToChar(virtualKey);
}

void MenuTextField::SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    m_drawLeft = left;
    m_drawRight = right;
    m_drawTop = 480 - top;
    m_drawBottom = 480 - bottom;
    m_centreX = (right - left) / 2 + left;
    // The middle in drawing space, where y runs upwards: top 100 and bottom 140 give 20 - 140 +
    // 480 = 360, halfway between the drawn edges 380 and 340.
    m_centreY = (bottom - top) / 2 - bottom + 480;
    m_text.fill('\0');
    m_length = 0;
    m_active = 1;
    // Sets the flag of each key that is down now, so the key press that opened the screen does not
    // end up in the text.
    ReadHeldKeys(true, nullptr);
}

// Finds the held flag for a scan code, or null for a key the field does not handle. The character
// stays '\0' for backspace and blank, which TakeKeyEvent tells apart by scan code.
std::uint8_t* MenuTextField::HeldFlagOf(std::uint8_t scanCode, char& character)
{
    character = '\0';
    if (scanCode == kBackspaceScanCode)
        return &m_backspaceHeld;
    if (scanCode == kSpaceScanCode)
        return &m_spaceHeld;
    character = AsyncInput::CharacterKeyAt(scanCode);
    if (character >= '0' && character <= '9')
        return &m_digitHeld[static_cast<std::size_t>(character - '0')];
    if (character >= 'A' && character <= 'Z')
        return &m_letterHeld[static_cast<std::size_t>(character - 'A')];
    return nullptr;
}

void MenuTextField::ReadHeldKeys(bool setUp, MenuServices* activity)
{
    // At set-up the flag copies the key's state; later it can only be cleared. If a later read set
    // it, a key would block its own next press.
    auto read = [setUp, activity](std::uint8_t& held, bool down, bool typing) {
        if (setUp)
            held = down ? 1 : 0;
        else if (!down)
            held = 0;
        if (down && typing && activity)
            activity->NoteUserActivity();
    };
    for (int i = 0; i < 10; ++i)
        read(m_digitHeld[static_cast<std::size_t>(i)], AsyncInput::IsCharacterKeyDown(static_cast<char>('0' + i)),
             true);
    for (int i = 0; i < 26; ++i)
        read(m_letterHeld[static_cast<std::size_t>(i)], AsyncInput::IsCharacterKeyDown(static_cast<char>('A' + i)),
             true);
    read(m_spaceHeld, AsyncInput::IsKeyDown(kSpaceScanCode), true);
    // Backspace is read with typing false: holding it does not restart the idle clock.
    read(m_backspaceHeld, AsyncInput::IsKeyDown(kBackspaceScanCode), false);
}

void MenuTextField::SetText(const char* text)
{
    m_text.fill('\0');
    m_length = 0;
    if (!text)
        return;
    // Stops at kMaxLength, and the fill above leaves the terminator in place. The characters are
    // copied as they are, without the Typeable test.
    while (m_length < kMaxLength && text[m_length] != '\0') {
        m_text[static_cast<std::size_t>(m_length)] = text[m_length];
        ++m_length;
    }
}

void MenuTextField::Append(char c)
{
    if (m_length >= kMaxLength)
        return;
    // The terminator below can land at index kMaxLength, so m_text must hold at least kMaxLength +
    // 1 characters.
    m_text[static_cast<std::size_t>(m_length)] = c;
    ++m_length;
    m_text[static_cast<std::size_t>(m_length)] = '\0';
}

void MenuTextField::TakeKeyEvent(const KeyEventQueue::Event& event)
{
    char character = '\0';
    std::uint8_t* held = HeldFlagOf(event.scanCode, character);
    if (!held)
        return;
    // A release clears the flag, so the next press of that key types. Events are taken in order,
    // so a release and a new press within one frame already add a character.
    if (!event.down) {
        *held = 0;
        return;
    }
    if (*held)
        return; // held since before the set-up
    if (event.scanCode == kBackspaceScanCode) {
        // On an empty text backspace does nothing; the length must not go below 0, as it is used
        // as an index.
        if (m_length > 0) {
            --m_length;
            m_text[static_cast<std::size_t>(m_length)] = '\0';
        }
        return;
    }
    if (event.scanCode == kSpaceScanCode) {
        Append(' ');
        return;
    }
    // What the layout typed with the press (on a French keyboard the "2" key
    // types an e acute unless Shift is held); the keymap only where no text
    // input told.
    const std::int32_t c = event.typed == KeyEventQueue::FromKeymap
                               ? AsyncInput::VirtualKeyToChar(character, event.modifiers)
                               : event.typed;
    if (Typeable(c))
        Append(static_cast<char>(c));
}

void MenuTextField::Update(MenuServices& services)
{
    // The field counts as active only while there is room to type.
    const bool room = m_length < kMaxLength;
    // The room was measured before these events, so the frame that types the last possible
    // character still counts as activity.
    const KeyEventQueue& events = AsyncInput::FrameKeyEvents();
    for (int i = 0; i < events.Count(); ++i)
        TakeKeyEvent(events.At(i));
    // After the frame's presses: a key held through the set-up may have gone
    // up without a release to see (the focus lost takes the queued ones).
    ReadHeldKeys(false, room ? &services : nullptr);
}

void MenuTextField::Draw(MenuServices& services) const
{
    if (!services.renderer)
        return;
    Draw2D draw(*services.renderer);
    draw.SetTexturing(false);
    draw.SetAlphaBlending();
    // A dark field under the cyan text: half white would leave it unreadable.
    draw.SetColour(0.02f, 0.06f, 0.2f, 0.5f);
    draw.FillRect(m_drawLeft, m_drawBottom, m_drawRight, m_drawTop);
    draw.SetColour(0.1f, 0.3f, 1.0f, 0.7f);
    const Draw2D::Point border[8] = {
        {double(m_drawLeft), double(m_drawBottom)},      {double(m_drawRight), double(m_drawBottom + 2)},
        {double(m_drawLeft), double(m_drawTop - 2)},     {double(m_drawRight), double(m_drawTop)},
        {double(m_drawLeft), double(m_drawBottom + 2)},  {double(m_drawLeft + 2), double(m_drawTop - 2)},
        {double(m_drawRight - 2), double(m_drawBottom + 2)}, {double(m_drawRight), double(m_drawTop - 2)},
    };
    // Two corners for each of four strips 2 thick: bottom, top, left and right. The side strips
    // stop 2 short of the top and bottom edges, so the half-transparent colour is not laid twice
    // at the corners.
    draw.FillRects(border, 4);
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    draw.SetTexturing(true);
    if (services.text)
        services.text->DrawString(m_text.data(), 1, m_centreX, m_centreY, 1, 1, 0.0, 1.0, 1.0, 0.0, 1.0);
    draw.SetBlending(false);
}
