#pragma once
// The one clickable control of the menus: push buttons and radio buttons with
// a label, the high-score arrows and the eleven bar faces of a volume row. A
// screen lays out the buttons it needs and reads their latched clicked byte;
// every frame the engine hands each active button the mouse position and
// calls Update, then Draw.
//
// A button takes Return or Escape only once it has seen that key up, and a
// mouse press only once it has seen both mouse buttons up, since it was last
// reset: a key or button still held from the screen before (or from the game)
// clicks nothing the player has not seen. Once armed, a held key clicks on
// every frame.
#include <array>
#include <cstdint>

class MenuServices;

// Control kinds: what a button does with the mouse and which face it shows.
enum MenuButtonKind : std::int32_t {
    MenuButtonPush = 0,
    MenuButtonRadio = 1,
    MenuButtonRightArrow = 2,
    MenuButtonLeftArrow = 3,
    MenuButtonBar0 = 6, // bar k of a volume row is kind 6 + k
    MenuButtonBar10 = 16,
    MenuButtonKindCount = 18,
};

class MenuButton {
public:
    static constexpr std::size_t kLabelSize = 32;
    static constexpr std::uint8_t kReturnScanCode = 0x1C;
    static constexpr std::uint8_t kEscapeScanCode = 0x01;
    // The keys of a screen's default and cancel buttons.
    static constexpr std::array<std::uint8_t, 2> kScreenKeys{kReturnScanCode, kEscapeScanCode};

    MenuButton();

    // Back to the constructed state, with the mouse position 0: inactive.
    void Reset();

    void SetKind(std::int32_t kind);
    void SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
    void SetRectLTRB(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // At most 31 characters and the terminator; null clears the label.
    void SetLabel(const char* text);
    void SetGroupA(MenuButton* button) { m_groupA = button; }
    void SetGroupB(MenuButton* button) { m_groupB = button; }
    MenuButton* GetGroupA() const { return m_groupA; }
    MenuButton* GetGroupB() const { return m_groupB; }
    void MakeDefault();
    void MakeCancel();
    void Enable() { m_enabled = 1; }
    void Disable();

    bool IsClicked() const { return m_clicked != 0; }
    void Click() { m_clicked = 1; }
    void ClearClick() { m_clicked = 0; }
    bool IsHovered() const { return m_state == 1; }
    bool IsPressed() const { return m_state == 2; }
    bool IsActive() const { return m_active != 0; }
    bool IsEnabled() const { return m_enabled != 0; }
    bool IsDefault() const { return m_default != 0; }
    bool IsCancel() const { return m_cancel != 0; }

    void SetMousePos(std::int32_t packed);
    bool HitTest() const;
    void ComputeCentre();

    // which 0: along the group A links, 1: along the group B links, 2: both.
    // The button itself is not changed.
    void ClearGroup(int which);
    void ClickGroup(int which);

    void Update(MenuServices& services);
    void Draw(MenuServices& services) const;

    std::int32_t GetKind() const { return m_kind; }
    std::int32_t GetState() const { return m_state; }
    double GetCentreX() const { return m_centreX; }
    double GetCentreY() const { return m_centreY; }
    const char* GetLabel() const { return m_label.data(); }
    bool IsMouseWasDown() const { return m_mouseWasDown != 0; }
    // Test set-up: a button in a given state and history.
    void SetStateForTest(std::int32_t state, bool mouseWasDown, bool mouseArmed);

private:
    void WalkGroup(int which, std::uint8_t value);
    void UpdateMouse(MenuServices& services, bool down);

    std::int32_t m_kind = 0;
    std::int32_t m_state = 0;
    double m_centreX = 0.0;
    double m_centreY = 0.0;
    std::uint8_t m_mouseWasDown = 0;
    std::uint8_t m_active = 0;
    std::uint8_t m_default = 0;
    std::uint8_t m_enabled = 1;
    std::uint8_t m_cancel = 0;
    std::uint8_t m_clicked = 0;
    std::int32_t m_left = 0;
    std::int32_t m_top = 0;
    std::int32_t m_right = 0;
    std::int32_t m_bottom = 0;
    std::array<char, kLabelSize> m_label{};
    std::int16_t m_mouseX = 0;
    std::int16_t m_mouseY = 0;
    MenuButton* m_groupA = nullptr;
    MenuButton* m_groupB = nullptr;
    // Seen up since the last reset.
    std::uint8_t m_mouseArmed = 0;
    std::uint8_t m_returnArmed = 0;
    std::uint8_t m_escapeArmed = 0;
};
