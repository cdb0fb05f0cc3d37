#pragma once
// The keyboard and at most one game controller, read on demand into two plain
// state blocks that the input pass and the binding screens read directly.
//
// KeyboardState: one byte per keyboard scan code (the numbering key bindings
// are stored in, see ScanCodeTable); 0x80 while the key is down. Code 0 is
// never down.
// JoystickState: the extended joystick layout (272 bytes): six axes X, Y, Z,
// Rx, Ry, Rz ranged -1000..1000, and 128 button bytes (0x80 while pressed).
//
// The controller is the first SDL joystick that opens, through SDL's game
// controller mapping where SDL knows the device: left stick X/Y, right stick
// Rx/Ry, left trigger Z and right trigger Rz (0..1000, resting at the centre
// so a trigger at rest never reads as held), buttons in the usual pad order
// (A, B, X, Y, LB, RB, Back, Start, left stick, right stick, Guide, then the
// pad's up, down, left, right and the extra buttons). A joystick without a
// mapping gives its axes, hats and buttons in its own order.
#include "platform/KeyPressLatch.h"

#include <array>
#include <cstdint>

struct _SDL_Joystick;
struct _SDL_GameController;
typedef struct _SDL_Joystick SDL_Joystick;
typedef struct _SDL_GameController SDL_GameController;

struct JoystickStateBlock {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;
    std::int32_t Rx = 0;
    std::int32_t Ry = 0;
    std::int32_t Rz = 0;
    std::int32_t Slider[2] = {};
    std::uint32_t Pov[4] = {PovCentered, PovCentered, PovCentered, PovCentered};
    std::uint8_t Buttons[128] = {};
    std::int32_t Unused[24] = {}; // velocities, accelerations and forces: never filled

    static constexpr std::uint32_t PovCentered = 0xFFFFFFFFu;

    // Axis 0..5 = X, Y, Z, Rx, Ry, Rz; 0 for any other number.
    std::int32_t Axis(int axis) const;
};
static_assert(sizeof(JoystickStateBlock) == 272, "the extended joystick layout is 272 bytes");

class CDirectInput {
public:
    static constexpr int KeyCount = 256;
    static constexpr int MaxButtons = 128;
    static constexpr int AxisCountInBlock = 6;
    static constexpr std::int32_t AxisMin = -1000;
    static constexpr std::int32_t AxisMax = 1000;
    static constexpr std::uint8_t Down = 0x80;

    // A keyboard source returns SDL's scancode-indexed key array and its
    // length (the signature of SDL_GetKeyboardState).
    using KeyboardSource = const std::uint8_t* (*)(int* count);
    // nullptr restores SDL's keyboard state.
    static void SetKeyboardSource(KeyboardSource source);
    // Starts SDL's controller subsystem for Init (the signature of
    // SDL_InitSubSystem, 0 on success); tests make it fail. nullptr
    // restores SDL's.
    using SubsystemStarter = int (*)(std::uint32_t flags);
    static void SetSubsystemStarter(SubsystemStarter starter);

    CDirectInput();
    ~CDirectInput();
    CDirectInput(const CDirectInput&) = delete;
    CDirectInput& operator=(const CDirectInput&) = delete;

    // Starts the joystick subsystem and the first controller that opens (the
    // keyboard needs nothing). False only when the subsystem cannot start.
    bool Init();
    // Reads the keyboard and, when present, the controller into the blocks.
    // A key the window's pump saw go down since the last read counts as down
    // in this read even when it is up again, so a tap quicker than the reads
    // is one press; the read takes the latched presses. The controller is
    // followed as Acquire does before it is read.
    void Update();
    // The window's pump: a key went down (a keyboard scan code; 0 is none).
    void LatchKeyDown(std::uint8_t code) { m_keyPresses.Latch(code); }
    // Forgets the presses latched for the next read (those of a screen
    // before, which are none of the game's business).
    void DiscardKeyPresses() { m_keyPresses.Clear(); }
    // Follows the controller: one that went (unplugged, or a wireless pad
    // asleep) is closed with its block centred and released, and when none is
    // in use the first one attached is opened as Init opens it. The window
    // calls this on activation, the settings menu before it offers the pad's
    // bindings. The keyboard is left alone.
    void Acquire();
    // Clears both blocks (no key down, axes centred, no button pressed) and
    // the latched presses. The window calls this when it loses focus, so
    // nothing stays held.
    void ClearState();
    // Closes the controller and the subsystem. Safe on a partly started object.
    void Release();

    // The controller in use, null when none.
    SDL_Joystick* GetJoystickDevice() const { return m_joystick; }
    SDL_GameController* GetGameController() const { return m_controller; }
    bool IsStarted() const { return m_started; }

    bool IsKeyDown(std::uint8_t code) const { return code != 0 && (KeyboardState[code] & Down) != 0; }
    int GetButtonCount() const { return ButtonCount; }
    int GetAxisCount() const { return AxisCount; }

    // A stick axis (-32768..32767) to -1000..1000, exactly at both ends.
    static std::int32_t ScaleAxis(int raw);
    // A trigger (0..32767) to 0..1000; negative values count as 0.
    static std::int32_t ScaleTrigger(int raw);
    // A hat position to the platform's POV angle (hundredths of a degree
    // clockwise from up; PovCentered at rest).
    static std::uint32_t PovFromHat(std::uint8_t hat);

    // The state blocks and counts, read directly by the input pass and the
    // binding screens.
    std::array<std::uint8_t, KeyCount> KeyboardState{};
    JoystickStateBlock JoystickState;
    std::int32_t AxisCount = 0;
    std::int32_t ButtonCount = 0;

private:
    bool OpenFirstController();
    // Takes the counts of the controller just opened (closing it when the
    // device gives none) and logs whether it is online.
    void SetUpController();
    // Acquire's work; true when a controller is in use after it.
    bool FollowController();
    void CloseController();
    void ReadKeyboard();
    void ReadController();

    KeyPressLatch m_keyPresses;
    SDL_GameController* m_controller = nullptr;
    SDL_Joystick* m_joystick = nullptr;
    bool m_started = false;
};
