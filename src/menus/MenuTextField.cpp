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
    m_centreY = (bottom - top) / 2 - bottom + 480;
    m_text.fill('\0');
    m_length = 0;
    m_active = 1;
    TakeHeldKeys();
}

void MenuTextField::TakeHeldKeys()
{
    for (int i = 0; i < 10; ++i)
        m_digitHeld[static_cast<std::size_t>(i)] = AsyncInput::IsCharacterKeyDown(static_cast<char>('0' + i)) ? 1 : 0;
    for (int i = 0; i < 26; ++i)
        m_letterHeld[static_cast<std::size_t>(i)] = AsyncInput::IsCharacterKeyDown(static_cast<char>('A' + i)) ? 1 : 0;
    m_spaceHeld = AsyncInput::IsKeyDown(kSpaceScanCode) ? 1 : 0;
    m_backspaceHeld = AsyncInput::IsKeyDown(kBackspaceScanCode) ? 1 : 0;
}

void MenuTextField::SetText(const char* text)
{
    m_text.fill('\0');
    m_length = 0;
    if (!text)
        return;
    while (m_length < kMaxLength && text[m_length] != '\0') {
        m_text[static_cast<std::size_t>(m_length)] = text[m_length];
        ++m_length;
    }
}

void MenuTextField::Append(char c)
{
    if (m_length >= kMaxLength)
        return;
    m_text[static_cast<std::size_t>(m_length)] = c;
    ++m_length;
    m_text[static_cast<std::size_t>(m_length)] = '\0';
}

void MenuTextField::Update(MenuServices& services)
{
    if (m_length < kMaxLength) {
        for (int i = 0; i < 10; ++i) {
            const char key = static_cast<char>('0' + i);
            std::uint8_t& held = m_digitHeld[static_cast<std::size_t>(i)];
            if (AsyncInput::IsCharacterKeyDown(key)) {
                if (!held && m_length < kMaxLength) {
                    const std::int32_t c = VirtualKeyToChar(key);
                    if (Typeable(c))
                        Append(static_cast<char>(c));
                }
                held = 1;
                services.NoteUserActivity();
            } else {
                held = 0;
            }
        }
        for (int i = 0; i < 26; ++i) {
            const char key = static_cast<char>('A' + i);
            std::uint8_t& held = m_letterHeld[static_cast<std::size_t>(i)];
            if (AsyncInput::IsCharacterKeyDown(key)) {
                if (!held && m_length < kMaxLength) {
                    const std::int32_t c = VirtualKeyToChar(key);
                    if (Typeable(c))
                        Append(static_cast<char>(c));
                }
                held = 1;
                services.NoteUserActivity();
            } else {
                held = 0;
            }
        }
        if (AsyncInput::IsKeyDown(kSpaceScanCode)) {
            if (!m_spaceHeld && m_length < kMaxLength)
                Append(' ');
            m_spaceHeld = 1;
            services.NoteUserActivity();
        } else {
            m_spaceHeld = 0;
        }
    }
    if (AsyncInput::IsKeyDown(kBackspaceScanCode)) {
        if (!m_backspaceHeld && m_length > 0) {
            --m_length;
            m_text[static_cast<std::size_t>(m_length)] = '\0';
        }
        m_backspaceHeld = 1;
    } else {
        m_backspaceHeld = 0;
    }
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
    draw.FillRects(border, 4);
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    draw.SetTexturing(true);
    if (services.text)
        services.text->DrawString(m_text.data(), 1, m_centreX, m_centreY, 1, 1, 0.0, 1.0, 1.0, 0.0, 1.0);
    draw.SetBlending(false);
}
