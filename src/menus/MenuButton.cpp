/*
 * Runs one menu control, which may be a push button, an arrow, a radio button or a volume bar.
 * Update reads the mouse and keys, sets m_clicked on a click and chooses m_state: 0 idle, 1
 * hovered, 2 pressed or lit. Draw turns that state into a face and a label style. Radio buttons
 * and bars also change their neighbours through the group links. The mouse position has to be set
 * before Update, because the hit test uses the stored point.
 */
#include "menus/MenuButton.h"

#include "game/SoundNumbers.h"
#include "media/SpriteImage.h"
#include "media/TextRenderer.h"
#include "menus/MenuServices.h"
#include "platform/AsyncInput.h"

namespace {
// Group walks stop here, so a group whose links run in a circle still ends.
constexpr int kMaxGroupSteps = 57;

// Relies on the eleven bar kinds being numbered in one unbroken run.
bool IsBar(std::int32_t kind)
{
    return kind >= MenuButtonBar0 && kind <= MenuButtonBar10;
}
} // namespace

MenuButton::MenuButton() = default;

void MenuButton::Reset()
{
    *this = MenuButton();
}

void MenuButton::SetKind(std::int32_t kind)
{
    m_kind = kind;
    m_state = 0;
}

void MenuButton::SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    ComputeCentre();
    m_active = 1;
}

void MenuButton::SetRectLTRB(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    SetRect(left, right, top, bottom);
}

// Filling with zeros first supplies the terminator, since the loop stops one place short of the
// end. A null text leaves the label empty.
void MenuButton::SetLabel(const char* text)
{
    m_label.fill('\0');
    if (!text)
        return;
    for (std::size_t i = 0; i + 1 < kLabelSize && text[i] != '\0'; ++i)
        m_label[i] = text[i];
}

// A button answers to Return or to Escape, not both, so each of these two calls undoes the other.
void MenuButton::MakeDefault()
{
    m_default = 1;
    m_cancel = 0;
}

void MenuButton::MakeCancel()
{
    m_cancel = 1;
    m_default = 0;
}

// Update stops before the mouse and key handling for a disabled button, so its state stays at 0
// and Draw shows it idle.
void MenuButton::Disable()
{
    m_enabled = 0;
    m_state = 0;
}

void MenuButton::SetMousePos(std::int32_t packed)
{
    const auto bits = static_cast<std::uint32_t>(packed);
    m_mouseX = static_cast<std::int16_t>(bits & 0xFFFFu);
    m_mouseY = static_cast<std::int16_t>((bits >> 16) & 0xFFFFu);
}

bool MenuButton::HitTest() const
{
    return m_top <= m_mouseY && m_mouseY <= m_bottom && m_left <= m_mouseX && m_mouseX <= m_right;
}

void MenuButton::ComputeCentre()
{
    m_centreX = static_cast<double>(m_left + (m_right - m_left) / 2);
    // The rectangle counts down from the top and the centre up from the bottom: top 108 and bottom
    // 132 give 480 - 132 + 12 = 360.
    m_centreY = static_cast<double>(480 - m_bottom + (m_bottom - m_top) / 2);
}

// which is 0 for the A links, 1 for the B links and 2 for both. The walk starts at the linked
// button, so this one changes only if the links lead back to it.
void MenuButton::WalkGroup(int which, std::uint8_t value)
{
    if (which == 0 || which == 2) {
        MenuButton* b = m_groupA;
        for (int i = 0; b && i < kMaxGroupSteps; ++i, b = b->m_groupA)
            b->m_clicked = value;
    }
    if (which == 1 || which == 2) {
        MenuButton* b = m_groupB;
        for (int i = 0; b && i < kMaxGroupSteps; ++i, b = b->m_groupB)
            b->m_clicked = value;
    }
}

void MenuButton::ClearGroup(int which)
{
    WalkGroup(which, 0);
}

void MenuButton::ClickGroup(int which)
{
    WalkGroup(which, 1);
}

void MenuButton::SetStateForTest(std::int32_t state, bool mouseWasDown, bool mouseArmed)
{
    m_state = state;
    m_mouseWasDown = mouseWasDown ? 1 : 0;
    m_mouseArmed = mouseArmed ? 1 : 0;
}

void MenuButton::UpdateMouse(MenuServices& services, bool down)
{
    const bool inside = HitTest();
    const bool push = m_kind == MenuButtonPush || m_kind == MenuButtonRightArrow || m_kind == MenuButtonLeftArrow;
    const bool radio = m_kind == MenuButtonRadio;
    const bool bar = IsBar(m_kind);
    if (!push && !radio && !bar)
        return;
    if (down) {
        // Noted wherever the pointer is; the click itself is decided on release, by the hit test
        // below.
        m_mouseWasDown = 1;
        if (push)
            m_state = inside ? 2 : 0;
        else
            m_state = (inside || m_clicked) ? 2 : 0;
        return;
    }
    if (inside) {
        if (m_mouseWasDown) {
            services.PlaySound(Sound::MenuClick);
            services.NoteUserActivity();
            // A radio button clears both directions so that it alone stays lit. A bar clears the
            // louder bars and lights the quieter ones.
            if (radio) {
                ClearGroup(2);
            } else if (bar) {
                ClearGroup(0);
                ClickGroup(1);
            }
            // Set after the group walk, because links that run in a circle would have cleared this
            // button as well.
            m_clicked = 1;
        }
        // State 0 means the pointer has just arrived, so the hover sound plays once and not on
        // every frame. A lit bar or radio button is in state 2 and stays silent.
        if (m_state == 0) {
            services.PlaySound(Sound::MenuHover);
            services.NoteUserActivity();
        }
        // A push button or arrow drops back to hovered after its click, while a clicked radio
        // button or bar stays lit.
        m_state = push ? 1 : (m_clicked ? 2 : 1);
    } else {
        m_state = push ? 0 : (m_clicked ? 2 : 0);
    }
    m_mouseWasDown = 0;
}

void MenuButton::Update(MenuServices& services)
{
    // What has been seen up arms the button, enabled or not.
    const bool mouseDown = services.IsMouseButtonDown();
    const bool returnDown = AsyncInput::IsKeyDown(kReturnScanCode);
    const bool escapeDown = AsyncInput::IsKeyDown(kEscapeScanCode);
    if (!mouseDown)
        m_mouseArmed = 1;
    if (!returnDown)
        m_returnArmed = 1;
    if (!escapeDown)
        m_escapeArmed = 1;
    if (!m_enabled)
        return;
    // A press that is not yet armed is passed on as up, so a mouse button held since before the
    // first update can hover but not click.
    UpdateMouse(services, mouseDown && m_mouseArmed);
    // The keys set m_clicked directly, without a sound or a group walk, and do so on each update
    // while the key is held.
    if (returnDown && m_returnArmed && m_default) {
        services.NoteUserActivity();
        m_clicked = 1;
    }
    if (escapeDown && m_escapeArmed && m_cancel) {
        services.NoteUserActivity();
        m_clicked = 1;
    }
}

void MenuButton::Draw(MenuServices& services) const
{
    const bool labelled = m_kind == MenuButtonPush || m_kind == MenuButtonRadio;
    // Push and radio buttons share face 0 and are told apart by their labels; every other kind has
    // a face of its own and no text.
    const int faceKind = labelled ? 0 : m_kind;
    if (SpriteImage* face = services.ControlImage(faceKind, m_state))
        face->Draw(m_centreX, m_centreY, 0.0);
    if (!labelled || !services.text || m_label[0] == '\0')
        return;
    // The label follows the face's state, so idle, hovered and pressed each have their own text
    // style.
    switch (m_state) {
    case 0: services.text->DrawEngraved(m_label.data(), m_centreX, m_centreY, 1); break;
    case 1: services.text->DrawGlowBlue(m_label.data(), m_centreX, m_centreY, 1); break;
    case 2: services.text->DrawGlowDarkBlue(m_label.data(), m_centreX, m_centreY, 1); break;
    default: break;
    }
}
