/*
 * Turns SDL's keyboard array and one controller into the two state blocks. Init starts the
 * subsystem and tries to open a device; each Update then reads the keyboard, checks that the
 * device is still attached or looks for another, and reads it. m_started gates this work and keeps
 * the subsystem's start and quit paired. m_joystick is set whenever a device is in use,
 * m_controller only when SDL has a mapping for it, and that choice decides how the counts and the
 * block are filled.
 */
#include "platform/CDirectInput.h"

#include "platform/ErrorBox.h"
#include "platform/ScanCodeTable.h"
#include "platform/Trace.h"

#include <SDL.h>

#include <cstring>

namespace {
const std::uint8_t* SdlKeyboard(int* count)
{
    return SDL_GetKeyboardState(count);
}

// Shared by all CDirectInput objects, as is the subsystem starter below.
CDirectInput::KeyboardSource g_keyboardSource = &SdlKeyboard;

int SdlStartSubsystem(std::uint32_t flags)
{
    return SDL_InitSubSystem(flags);
}

CDirectInput::SubsystemStarter g_subsystemStarter = &SdlStartSubsystem;

// The order pad buttons appear in the button block.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_MISC1,      SDL_CONTROLLER_BUTTON_PADDLE1,    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,    SDL_CONTROLLER_BUTTON_PADDLE4,    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};
// 21 entries, which fit in the 128 button bytes. ReadController relies on entries 11 to 14 being
// the pad's up, down, left and right, so a new button belongs at the end.
constexpr int kPadButtonCount = static_cast<int>(sizeof kPadButtons / sizeof kPadButtons[0]);

// Same order as the block's X, Y, Z, Rx, Ry, Rz: ReadController stores by index, and
// AxisCountInBlock must match the number of entries.
constexpr SDL_GameControllerAxis kPadAxes[] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,  SDL_CONTROLLER_AXIS_TRIGGERLEFT,
    SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};
} // namespace

std::int32_t JoystickStateBlock::Axis(int axis) const
{
    switch (axis) {
    case 0: return X;
    case 1: return Y;
    case 2: return Z;
    case 3: return Rx;
    case 4: return Ry;
    case 5: return Rz;
    default: return 0;
    }
}

void CDirectInput::SetKeyboardSource(KeyboardSource source)
{
    g_keyboardSource = source ? source : &SdlKeyboard;
}

void CDirectInput::SetSubsystemStarter(SubsystemStarter starter)
{
    g_subsystemStarter = starter ? starter : &SdlStartSubsystem;
}

CDirectInput::CDirectInput() = default;

CDirectInput::~CDirectInput()
{
    // Normally released by the shut-down; close what is still open without logging.
    CloseController();
    if (m_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        m_started = false;
    }
}

std::int32_t CDirectInput::ScaleAxis(int raw)
{
    if (raw < -32768)
        raw = -32768;
    if (raw > 32767)
        raw = 32767;
    // Linear over the full range, rounded to nearest: -32768 -> -1000, 32767 -> 1000.
    const std::int64_t offset = static_cast<std::int64_t>(raw) + 32768;
    // Adding 32767, half the divisor, does the rounding. A centred stick stays at zero: raw 0
    // gives offset 32768, (65536000 + 32767) / 65535 = 1000, less 1000 is 0.
    return static_cast<std::int32_t>((offset * 2000 + 32767) / 65535) - 1000;
}

std::int32_t CDirectInput::ScaleTrigger(int raw)
{
    if (raw <= 0)
        return 0;
    if (raw > 32767)
        raw = 32767;
    // Rounded to nearest as well: raw 16 gives 0, raw 17 gives 1 and 32767 gives 1000.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(raw) * 1000 + 16383) / 32767);
}

std::uint32_t CDirectInput::PovFromHat(std::uint8_t hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    // Also reached by opposite directions held together, such as up with down, which match no case
    // above.
    default: return JoystickStateBlock::PovCentered;
    }
}

// Can be called again: a started subsystem and an open controller are kept, while the state is
// cleared and the counts are taken anew. Having no controller is still success, since the keyboard
// works and a later Update can open one.
bool CDirectInput::Init()
{
    ZX_TRACE("CDirectInput::Init");
    if (!m_started) {
        if (g_subsystemStarter(SDL_INIT_GAMECONTROLLER) != 0) {
            ZX_LOG("DirectInput8Create Failed");
            return false;
        }
        m_started = true;
        // Controllers are polled by Update; their events would only crowd the
        // window's queue, which is pumped one message per pass.
        SDL_JoystickEventState(SDL_IGNORE);
        SDL_GameControllerEventState(SDL_IGNORE);
    }
    ClearState();

    if (!m_joystick && !OpenFirstController()) {
        ZX_LOG("No JoyStick Attached");
        return true;
    }
    SetUpController();
    return true;
}

void CDirectInput::SetUpController()
{
    const int axes = SDL_JoystickNumAxes(m_joystick);
    const int buttons = SDL_JoystickNumButtons(m_joystick);
    if (axes < 0 || buttons < 0) {
        CloseController();
    } else if (m_controller) {
        // The highest mapped position plus one, not the number of buttons, so that a loop up to
        // ButtonCount reaches them all. A pad with just A, B and Start gives 8, as Start is entry
        // 7.
        int highest = 0;
        for (int i = 0; i < kPadButtonCount; ++i)
            if (SDL_GameControllerHasButton(m_controller, kPadButtons[i]))
                highest = i + 1;
        int mappedAxes = 0;
        for (SDL_GameControllerAxis axis : kPadAxes)
            if (SDL_GameControllerHasAxis(m_controller, axis))
                ++mappedAxes;
        ButtonCount = highest;
        AxisCount = mappedAxes;
    } else {
        // ReadController writes ButtonCount bytes into the block, so the count must not exceed its
        // 128. The axis count needs no such limit, because the reading loop has its own.
        ButtonCount = buttons < MaxButtons ? buttons : MaxButtons;
        AxisCount = axes;
    }

    // Null here if the counts failed above, as CloseController has cleared it.
    if (m_joystick) {
        ZX_LOG("JoyStick Online\n");
        ZX_LOG("-------------------------------");
        ZX_LOGF("The joystick has %d buttons", ButtonCount);
        ZX_LOGF("The joystick has %d axes", AxisCount);
        ZX_LOG("-------------------------------");
    } else {
        ZX_LOG("JoyStick Failed To Activate");
    }
}

// Callers come here with no device open. On success m_joystick is set, and m_controller too if the
// device was opened through its mapping.
bool CDirectInput::OpenFirstController()
{
    const int count = SDL_NumJoysticks();
    if (count < 0) {
        ZX_LOG("Failed to EnumDevices, Possible Error");
        ReportError(ErrorBoxWarning, "Could not EnumDevices, Error may not be Fatal");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (SDL_IsGameController(i)) {
            m_controller = SDL_GameControllerOpen(i);
            if (m_controller) {
                m_joystick = SDL_GameControllerGetJoystick(m_controller);
                if (m_joystick)
                    return true;
                // A mapped pad that yields no joystick is closed, then the same device is tried
                // below as a plain joystick.
                SDL_GameControllerClose(m_controller);
                m_controller = nullptr;
            }
        }
        m_joystick = SDL_JoystickOpen(i);
        if (m_joystick)
            return true;
    }
    return false;
}

// Leaves JoystickState as it is; FollowController clears the block itself when a device is lost.
void CDirectInput::CloseController()
{
    if (m_controller)
        SDL_GameControllerClose(m_controller); // also closes its joystick
    else if (m_joystick)
        SDL_JoystickClose(m_joystick);
    m_controller = nullptr;
    m_joystick = nullptr;
    AxisCount = 0;
    ButtonCount = 0;
}

void CDirectInput::Acquire()
{
    if (m_started)
        FollowController();
}

bool CDirectInput::FollowController()
{
    // Polls the open controller and runs SDL's hotplug detection: with the
    // joystick events ignored the window's pump does neither.
    SDL_JoystickUpdate();
    if (m_joystick && !SDL_JoystickGetAttached(m_joystick)) {
        // Nothing it held stays held.
        JoystickState = JoystickStateBlock{};
        CloseController();
        ZX_LOG("JoyStick Lost");
    }
    // A lost device has left m_joystick null, so a replacement can be opened in this same call.
    // Testing for more than 0 also keeps an SDL error, a negative count, from raising
    // OpenFirstController's warning at each Update.
    if (!m_joystick && SDL_NumJoysticks() > 0 && OpenFirstController())
        SetUpController();
    // Tested afresh because SetUpController may have closed the device just opened.
    return m_joystick != nullptr;
}

void CDirectInput::ClearState()
{
    m_keyPresses.Clear();
    KeyboardState.fill(0);
    JoystickState = JoystickStateBlock{};
}

void CDirectInput::Update()
{
    if (!m_started)
        return;
    ReadKeyboard();
    if (FollowController())
        ReadController();
}

void CDirectInput::ReadKeyboard()
{
    int count = 0;
    const std::uint8_t* keys = g_keyboardSource(&count);
    // The latched presses have not been taken yet, so they wait for the next read.
    if (!keys)
        return; // a failed read keeps the block as last filled
    auto pressed = [&](SDL_Scancode scancode) {
        const int index = static_cast<int>(scancode);
        // Scancode 0 and those beyond the source's array count as up, so a short array is never
        // overrun.
        return index > SDL_SCANCODE_UNKNOWN && index < count && keys[index] != 0;
    };
    KeyboardState[0] = 0;
    for (int code = 1; code < KeyCount; ++code) {
        const SDL_Scancode scancode = ScanCodeTable::ToSdl(static_cast<std::uint8_t>(code));
        KeyboardState[code] = pressed(scancode) ? Down : 0;
    }
    // A second SDL key that shares code 0x2B. This has to follow the loop, which would otherwise
    // overwrite it with the state of the code's first key.
    if (pressed(SDL_SCANCODE_NONUSHASH))
        KeyboardState[0x2B] = Down;
    // Merged last, and only ever setting Down, so a latched tap cannot release a key that is held.
    const std::array<std::uint8_t, KeyCount> tapped = m_keyPresses.Take();
    for (int code = 1; code < KeyCount; ++code)
        if (tapped[static_cast<std::size_t>(code)])
            KeyboardState[code] = Down;
}

void CDirectInput::ReadController()
{
    // Starts centred and released, so whatever the device lacks reads as at rest.
    JoystickStateBlock block;
    if (m_controller) {
        for (int i = 0; i < AxisCountInBlock; ++i) {
            const int raw = SDL_GameControllerGetAxis(m_controller, kPadAxes[i]);
            const bool trigger =
                kPadAxes[i] == SDL_CONTROLLER_AXIS_TRIGGERLEFT || kPadAxes[i] == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            const std::int32_t value = trigger ? ScaleTrigger(raw) : ScaleAxis(raw);
            switch (i) {
            case 0: block.X = value; break;
            case 1: block.Y = value; break;
            case 2: block.Z = value; break;
            case 3: block.Rx = value; break;
            case 4: block.Ry = value; break;
            default: block.Rz = value; break;
            }
        }
        for (int i = 0; i < kPadButtonCount; ++i)
            block.Buttons[i] = SDL_GameControllerGetButton(m_controller, kPadButtons[i]) ? Down : 0;
        // Rebuilds a hat from the four pad buttons: up and right together give 4500.
        std::uint8_t hat = SDL_HAT_CENTERED;
        if (block.Buttons[11]) hat |= SDL_HAT_UP;
        if (block.Buttons[12]) hat |= SDL_HAT_DOWN;
        if (block.Buttons[13]) hat |= SDL_HAT_LEFT;
        if (block.Buttons[14]) hat |= SDL_HAT_RIGHT;
        block.Pov[0] = PovFromHat(hat);
    } else {
        const int axes = SDL_JoystickNumAxes(m_joystick);
        // Six axes and two sliders: axis 6 goes to Slider[0], axis 7 to Slider[1], and further
        // ones are ignored.
        for (int i = 0; i < axes && i < 8; ++i) {
            const std::int32_t value = ScaleAxis(SDL_JoystickGetAxis(m_joystick, i));
            switch (i) {
            case 0: block.X = value; break;
            case 1: block.Y = value; break;
            case 2: block.Z = value; break;
            case 3: block.Rx = value; break;
            case 4: block.Ry = value; break;
            case 5: block.Rz = value; break;
            default: block.Slider[i - 6] = value; break;
            }
        }
        const int hats = SDL_JoystickNumHats(m_joystick);
        for (int i = 0; i < hats && i < 4; ++i)
            block.Pov[i] = PovFromHat(SDL_JoystickGetHat(m_joystick, i));
        for (int i = 0; i < ButtonCount; ++i)
            block.Buttons[i] = SDL_JoystickGetButton(m_joystick, i) ? Down : 0;
    }
    JoystickState = block;
}

void CDirectInput::Release()
{
    ZX_TRACE("CDirectInput::Release");
    // The device is closed while its subsystem is still running. Clearing m_started afterwards
    // stops Update and keeps the destructor from quitting the subsystem a second time.
    CloseController();
    if (m_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        m_started = false;
    }
    ZX_LOG("Released DirectInput");
}
