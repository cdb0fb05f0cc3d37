/*
 * Tests the input layer from the key table up to the window's event pump. The table and the axis
 * scaling are checked as plain functions, then CDirectInput is read through a fake keyboard array
 * that each test sets by SDL scancode. Controllers are SDL virtual joysticks, which can be
 * attached, pressed and pulled out while the object is in use. The last fixture pushes real key
 * events through CWindow and checks that a tap shorter than the gap between two reads still
 * reaches both g_DirectInput and AsyncInput. The fake keyboard is global, so the set-up empties it
 * before each test.
 */
#include "platform/CDirectInput.h"
#include "platform/ScanCodeTable.h"

#include "platform/AsyncInput.h"
#include "platform/CWindow.h"
#include "platform/PlatformGlobals.h"
#include "platform/StartVideo.h"
#include "support/Files.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// Every code of the keyboard numbering against the key it names: the rows
// of the table, each a run of consecutive codes on consecutive SDL keys.
TEST(ScanCodeTableTest, EveryCodeNamesItsKeyAndNoOtherCodeNamesAny)
{
    // One row stands for count codes from first on, paired with as many SDL keys from firstKey on.
    // For example {0x3B, F1, 10} covers 0x3B to 0x44 as F1 to F10. F11 needs a row of its own
    // because its code is 0x57, not 0x45.
    struct Run {
        std::uint8_t first;
        SDL_Scancode firstKey;
        int count;
    };
    const Run runs[] = {
        {0x01, SDL_SCANCODE_ESCAPE, 1},       {0x02, SDL_SCANCODE_1, 9},          {0x0B, SDL_SCANCODE_0, 1},
        {0x0C, SDL_SCANCODE_MINUS, 1},        {0x0D, SDL_SCANCODE_EQUALS, 1},     {0x0E, SDL_SCANCODE_BACKSPACE, 1},
        {0x0F, SDL_SCANCODE_TAB, 1},          {0x10, SDL_SCANCODE_Q, 1},          {0x11, SDL_SCANCODE_W, 1},
        {0x12, SDL_SCANCODE_E, 1},            {0x13, SDL_SCANCODE_R, 1},          {0x14, SDL_SCANCODE_T, 1},
        {0x15, SDL_SCANCODE_Y, 1},            {0x16, SDL_SCANCODE_U, 1},          {0x17, SDL_SCANCODE_I, 1},
        {0x18, SDL_SCANCODE_O, 1},            {0x19, SDL_SCANCODE_P, 1},          {0x1A, SDL_SCANCODE_LEFTBRACKET, 1},
        {0x1B, SDL_SCANCODE_RIGHTBRACKET, 1}, {0x1C, SDL_SCANCODE_RETURN, 1},     {0x1D, SDL_SCANCODE_LCTRL, 1},
        {0x1E, SDL_SCANCODE_A, 1},            {0x1F, SDL_SCANCODE_S, 1},          {0x20, SDL_SCANCODE_D, 1},
        {0x21, SDL_SCANCODE_F, 1},            {0x22, SDL_SCANCODE_G, 1},          {0x23, SDL_SCANCODE_H, 1},
        {0x24, SDL_SCANCODE_J, 1},            {0x25, SDL_SCANCODE_K, 1},          {0x26, SDL_SCANCODE_L, 1},
        {0x27, SDL_SCANCODE_SEMICOLON, 1},    {0x28, SDL_SCANCODE_APOSTROPHE, 1}, {0x29, SDL_SCANCODE_GRAVE, 1},
        {0x2A, SDL_SCANCODE_LSHIFT, 1},       {0x2B, SDL_SCANCODE_BACKSLASH, 1},  {0x2C, SDL_SCANCODE_Z, 1},
        {0x2D, SDL_SCANCODE_X, 1},            {0x2E, SDL_SCANCODE_C, 1},          {0x2F, SDL_SCANCODE_V, 1},
        {0x30, SDL_SCANCODE_B, 1},            {0x31, SDL_SCANCODE_N, 1},          {0x32, SDL_SCANCODE_M, 1},
        {0x33, SDL_SCANCODE_COMMA, 1},        {0x34, SDL_SCANCODE_PERIOD, 1},     {0x35, SDL_SCANCODE_SLASH, 1},
        {0x36, SDL_SCANCODE_RSHIFT, 1},       {0x37, SDL_SCANCODE_KP_MULTIPLY, 1}, {0x38, SDL_SCANCODE_LALT, 1},
        {0x39, SDL_SCANCODE_SPACE, 1},        {0x3A, SDL_SCANCODE_CAPSLOCK, 1},   {0x3B, SDL_SCANCODE_F1, 10},
        {0x45, SDL_SCANCODE_NUMLOCKCLEAR, 1}, {0x46, SDL_SCANCODE_SCROLLLOCK, 1}, {0x47, SDL_SCANCODE_KP_7, 1},
        {0x48, SDL_SCANCODE_KP_8, 1},         {0x49, SDL_SCANCODE_KP_9, 1},       {0x4A, SDL_SCANCODE_KP_MINUS, 1},
        {0x4B, SDL_SCANCODE_KP_4, 1},         {0x4C, SDL_SCANCODE_KP_5, 1},       {0x4D, SDL_SCANCODE_KP_6, 1},
        {0x4E, SDL_SCANCODE_KP_PLUS, 1},      {0x4F, SDL_SCANCODE_KP_1, 1},       {0x50, SDL_SCANCODE_KP_2, 1},
        {0x51, SDL_SCANCODE_KP_3, 1},         {0x52, SDL_SCANCODE_KP_0, 1},       {0x53, SDL_SCANCODE_KP_PERIOD, 1},
        {0x56, SDL_SCANCODE_NONUSBACKSLASH, 1}, {0x57, SDL_SCANCODE_F11, 1},      {0x58, SDL_SCANCODE_F12, 1},
        {0x9C, SDL_SCANCODE_KP_ENTER, 1},     {0x9D, SDL_SCANCODE_RCTRL, 1},      {0xB5, SDL_SCANCODE_KP_DIVIDE, 1},
        {0xB7, SDL_SCANCODE_PRINTSCREEN, 1},  {0xB8, SDL_SCANCODE_RALT, 1},       {0xC5, SDL_SCANCODE_PAUSE, 1},
        {0xC7, SDL_SCANCODE_HOME, 1},         {0xC8, SDL_SCANCODE_UP, 1},         {0xC9, SDL_SCANCODE_PAGEUP, 1},
        {0xCB, SDL_SCANCODE_LEFT, 1},         {0xCD, SDL_SCANCODE_RIGHT, 1},      {0xCF, SDL_SCANCODE_END, 1},
        {0xD0, SDL_SCANCODE_DOWN, 1},         {0xD1, SDL_SCANCODE_PAGEDOWN, 1},   {0xD2, SDL_SCANCODE_INSERT, 1},
        {0xD3, SDL_SCANCODE_DELETE, 1},       {0xDB, SDL_SCANCODE_LGUI, 1},       {0xDC, SDL_SCANCODE_RGUI, 1},
        {0xDD, SDL_SCANCODE_APPLICATION, 1},
    };
    std::array<SDL_Scancode, ScanCodeTable::CodeCount> expected{};
    // Codes that no row covers keep this value, so the loop below also proves that the table names
    // no key for them.
    expected.fill(SDL_SCANCODE_UNKNOWN);
    for (const Run& run : runs)
        for (int i = 0; i < run.count; ++i)
            expected[static_cast<std::size_t>(run.first + i)] = static_cast<SDL_Scancode>(run.firstKey + i);
    for (int code = 0; code < ScanCodeTable::CodeCount; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(ScanCodeTable::ToSdl(c), expected[static_cast<std::size_t>(code)]) << "code " << code;
        // Unassigned codes are left out of the way back: they all share SDL_SCANCODE_UNKNOWN,
        // which cannot lead back to more than one code.
        if (expected[static_cast<std::size_t>(code)] != SDL_SCANCODE_UNKNOWN) {
            EXPECT_EQ(ScanCodeTable::FromSdl(expected[static_cast<std::size_t>(code)]), c) << "code " << code;
        }
    }
    // Back the other way every SDL key without a code gives 0, but the non-US
    // hash key, which sits where the backslash key does.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const auto scancode = static_cast<SDL_Scancode>(s);
        const std::uint8_t code = ScanCodeTable::FromSdl(scancode);
        // Two SDL keys share code 0x2B, but the code leads back to the backslash alone. The round
        // trip in the other branch would therefore fail for the non-US hash key, so its code is
        // checked directly.
        if (scancode == SDL_SCANCODE_NONUSHASH) {
            EXPECT_EQ(code, 0x2B);
        } else if (code != 0) {
            // A nonzero code must belong to the very key that gave it, or two keys would be mixed
            // up.
            EXPECT_EQ(expected[code], scancode) << "scancode " << s;
        }
    }
}

// A few pairs written out by hand, independent of the run arithmetic above, followed by the inputs
// that name no key.
TEST(ScanCodeTableTest, KnownKeysAndNoKey)
{
    struct Case {
        std::uint8_t code;
        SDL_Scancode scancode;
    };
    const Case cases[] = {
        {0x01, SDL_SCANCODE_ESCAPE}, {0x0B, SDL_SCANCODE_0},      {0x1C, SDL_SCANCODE_RETURN},
        {0x1E, SDL_SCANCODE_A},      {0x39, SDL_SCANCODE_SPACE},  {0x56, SDL_SCANCODE_NONUSBACKSLASH},
        {0x9C, SDL_SCANCODE_KP_ENTER}, {0xC8, SDL_SCANCODE_UP},   {0xCB, SDL_SCANCODE_LEFT},
        {0xCD, SDL_SCANCODE_RIGHT},  {0xD0, SDL_SCANCODE_DOWN},   {0xDD, SDL_SCANCODE_APPLICATION},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanCodeTable::ToSdl(c.code), c.scancode);
        EXPECT_EQ(ScanCodeTable::FromSdl(c.scancode), c.code);
    }
    EXPECT_EQ(ScanCodeTable::ToSdl(0), SDL_SCANCODE_UNKNOWN);
    // 0x54 lies in the gap between 0x53 and 0x56, so a hole inside the used range is tested as
    // well as code 0.
    EXPECT_EQ(ScanCodeTable::ToSdl(0x54), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(ScanCodeTable::FromSdl(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(ScanCodeTable::FromSdl(SDL_SCANCODE_NONUSHASH), 0x2B);
    // SDL_NUM_SCANCODES is one past the last valid index, so the lookup has to check its range
    // before it reads a table.
    EXPECT_EQ(ScanCodeTable::FromSdl(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
}

// The expected values fit (raw + 32768) * 2000 / 65535 - 1000, rounded to the nearest integer. So
// 9847 gives 300.53 and becomes 301, while -9847 gives -300.496 and stays at -300: the two signs
// change one raw step apart because the raw range has one more negative value. Inputs outside the
// 16-bit range, such as 40000, stop at the ends.
TEST(AxisScalingTest, EndsAndThresholds)
{
    struct Case {
        int raw;
        std::int32_t scaled;
    };
    const Case cases[] = {
        {-32768, -1000}, {-32767, -1000}, {32767, 1000}, {32766, 1000}, {0, 0}, {-1, 0}, {1, 0},
        {9846, 300},     {9847, 301},     {-9847, -300}, {-9848, -301},
        {16399, 500},    {16400, 501},    {-16400, -500}, {-16401, -501},
        {-40000, -1000}, {40000, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDirectInput::ScaleAxis(c.raw), c.scaled) << "raw " << c.raw;

    // Walks the whole raw range. The result may never fall and may rise by at most 1 a step, so no
    // value between -1000 and 1000 is skipped. The asserts stop at the first bad value instead of
    // reporting thousands.
    std::int32_t previous = CDirectInput::ScaleAxis(-32768);
    for (int raw = -32767; raw <= 32767; ++raw) {
        const std::int32_t value = CDirectInput::ScaleAxis(raw);
        ASSERT_GE(value, previous) << raw;
        ASSERT_LE(value - previous, 1) << raw;
        previous = value;
    }

    // Triggers use a one-sided range, 0 to 32767 onto 0 to 1000, and a negative input counts as 0.
    // The middle, 16384, gives 500.02 and rounds to 500.
    EXPECT_EQ(CDirectInput::ScaleTrigger(0), 0);
    EXPECT_EQ(CDirectInput::ScaleTrigger(-5), 0);
    EXPECT_EQ(CDirectInput::ScaleTrigger(32767), 1000);
    EXPECT_EQ(CDirectInput::ScaleTrigger(16384), 500);
}

TEST(AxisScalingTest, HatToPov)
{
    // Directions are hundredths of a degree clockwise from up, so left-down is 225 degrees or
    // 22500. Up is already 0, which is why the centred hat needs a value of its own.
    EXPECT_EQ(CDirectInput::PovFromHat(SDL_HAT_CENTERED), JoystickStateBlock::PovCentered);
    EXPECT_EQ(CDirectInput::PovFromHat(SDL_HAT_UP), 0u);
    EXPECT_EQ(CDirectInput::PovFromHat(SDL_HAT_RIGHT), 9000u);
    EXPECT_EQ(CDirectInput::PovFromHat(SDL_HAT_LEFTDOWN), 22500u);
}

namespace {
// The keyboard as the code under test sees it, indexed by SDL scancode and not by the codes of the
// key table. A nonzero entry means the key is down.
std::array<std::uint8_t, SDL_NUM_SCANCODES> g_keys{};
// The length the fake source reports. A test can lower it while the array stays full size, so
// entries past the reported end can hold a pressed key.
int g_keyCount = SDL_NUM_SCANCODES;
// Has the shape of SDL_GetKeyboardState, whose count pointer may be null.
const std::uint8_t* FakeKeyboard(int* count)
{
    if (count)
        *count = g_keyCount;
    return g_keys.data();
}
// Stands for a keyboard that cannot be read: a null array and a length of 0.
const std::uint8_t* FailingKeyboard(int* count)
{
    if (count)
        *count = 0;
    return nullptr;
}
} // namespace

// Gives each test an open log, an empty fake keyboard and a CDirectInput that has not been
// initialized, so a test can also look at what happens before Init.
class DirectInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_keys.fill(0);
        g_keyCount = SDL_NUM_SCANCODES;
        CDirectInput::SetKeyboardSource(&FakeKeyboard);
        ASSERT_TRUE(g_LogFile.Open());
    }
    void TearDown() override
    {
        // Release writes to the log, so it runs before the log is closed.
        input.Release();
        CDirectInput::SetKeyboardSource(nullptr);
        g_LogFile.Close();
    }
    // Closes the log before reading it, so that what was written is in the file. Call it when the
    // logging under test is over; a test that goes on afterwards has to open the log again.
    std::string Log()
    {
        g_LogFile.Close();
        return ReadText(dir.Path() / "LogFile.txt");
    }

    // No window is needed: the dummy video driver, unless one was chosen.
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "dummy", false};
    TempDir dir;
    CDirectInput input;
};

TEST_F(DirectInputTest, KeyboardBlockFollowsTheSourceByScanCode)
{
    input.Update(); // before Init nothing is read
    g_keys[SDL_SCANCODE_A] = 1;
    input.Update();
    // The key was down at both reads, yet the block stays empty until Init has succeeded.
    EXPECT_EQ(input.KeyboardState[0x1E], 0);

    ASSERT_TRUE(input.Init());
    g_keys[SDL_SCANCODE_UNKNOWN] = 1; // never a key
    g_keys[SDL_SCANCODE_SPACE] = 1;
    g_keys[SDL_SCANCODE_RIGHT] = 1;
    g_keys[SDL_SCANCODE_NONUSHASH] = 1;
    input.Update();
    // Four codes are expected: A, still held from before Init, then space, right and the non-US
    // hash. The entry for SDL_SCANCODE_UNKNOWN must add none.
    int down = 0;
    for (int code = 0; code < CDirectInput::KeyCount; ++code)
        if (input.KeyboardState[code])
            ++down;
    EXPECT_EQ(down, 4);
    EXPECT_EQ(input.KeyboardState[0], 0);
    EXPECT_FALSE(input.IsKeyDown(0));
    EXPECT_EQ(input.KeyboardState[0x1E], CDirectInput::Down);
    EXPECT_EQ(input.KeyboardState[0x39], CDirectInput::Down);
    EXPECT_EQ(input.KeyboardState[0xCD], CDirectInput::Down);
    EXPECT_TRUE(input.IsKeyDown(0x2B));

    // A key let go has to disappear at the next read while a held one stays, so an update may not
    // merely add keys to the block.
    g_keys[SDL_SCANCODE_A] = 0;
    input.Update();
    EXPECT_FALSE(input.IsKeyDown(0x1E));
    EXPECT_TRUE(input.IsKeyDown(0x39));
}

TEST_F(DirectInputTest, ShortSourceIsNotReadPastItsEnd)
{
    ASSERT_TRUE(input.Init());
    g_keys[SDL_SCANCODE_UP] = 1; // scancode 82
    g_keys[SDL_SCANCODE_A] = 1;  // scancode 4
    // Scancodes 0 to 9 are now valid. A, at 4, is inside; the up arrow, at 82, is outside and must
    // be ignored although the array has it pressed.
    g_keyCount = 10;
    input.Update();
    EXPECT_TRUE(input.IsKeyDown(0x1E));
    EXPECT_FALSE(input.IsKeyDown(0xC8));
}

TEST_F(DirectInputTest, FailedReadKeepsTheBlockAndClearStateEmptiesIt)
{
    ASSERT_TRUE(input.Init());
    g_keys[SDL_SCANCODE_LCTRL] = 1;
    input.Update();
    ASSERT_TRUE(input.IsKeyDown(0x1D));
    // A source that returns null must not look like a keyboard with all keys up, or one failed
    // read would let go of a key the player still holds.
    CDirectInput::SetKeyboardSource(&FailingKeyboard);
    input.Update();
    EXPECT_TRUE(input.IsKeyDown(0x1D));

    // No controller is needed here: the joystick block is filled by hand to show that ClearState
    // empties it along with the keys.
    input.JoystickState.X = 1000;
    input.JoystickState.Buttons[3] = CDirectInput::Down;
    input.ClearState();
    EXPECT_FALSE(input.IsKeyDown(0x1D));
    EXPECT_EQ(input.JoystickState.X, 0);
    EXPECT_EQ(input.JoystickState.Buttons[3], 0);
    // Clearing to zero would not do for the hat, since 0 means up.
    EXPECT_EQ(input.JoystickState.Pov[0], JoystickStateBlock::PovCentered);
}

TEST_F(DirectInputTest, WithoutControllerInitSucceedsAndSaysSo)
{
    // Looks for real hardware first, since the test's claim holds only without any. SDL counts the
    // inits of a subsystem, so the quit balances this one and leaves nothing behind for Init.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
        const int attached = SDL_NumJoysticks();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        if (attached != 0)
            GTEST_SKIP() << "a real controller is attached";
    }
    ASSERT_TRUE(input.Init());
    // A missing controller is no failure: Init returns true, the device stays null and the log
    // says that none was found.
    EXPECT_EQ(input.GetJoystickDevice(), nullptr);
    input.Release();
    input.Release(); // twice is harmless
    const std::string log = Log();
    EXPECT_NE(log.find("Function Entry: CDirectInput::Init"), std::string::npos);
    EXPECT_NE(log.find("No JoyStick Attached"), std::string::npos);
    EXPECT_NE(log.find("Released DirectInput"), std::string::npos);
}

// Controllers through SDL's virtual joysticks.
class VirtualControllerTest : public DirectInputTest {
protected:
    // The test holds its own count on the controller subsystem, so virtual pads can be attached
    // before Init and survive a Release. With a real controller present the counts and the device
    // opened could be those of the wrong one, so the tests are skipped.
    void SetUp() override
    {
        DirectInputTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        if (SDL_NumJoysticks() != 0)
            GTEST_SKIP() << "a real controller is attached";
    }
    void TearDown() override
    {
        // The device is closed before its virtual pad is detached and before the subsystem goes.
        // The base class calls Release once more, which is harmless.
        input.Release();
        m_pad.Detach();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        DirectInputTest::TearDown();
    }
    // Returns the driver's end of the joystick, through which a test moves axes and presses
    // buttons. A failure is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value; the callers assert on the result.
    SDL_Joystick* Attach(SDL_JoystickType type, int axes, int buttons, int hats)
    {
        SDL_Joystick* driver = m_pad.Attach(type, axes, buttons, hats);
        EXPECT_NE(driver, nullptr) << SDL_GetError();
        m_index = m_pad.Index();
        return driver;
    }
    // A pad with a mapping, as the usual pads are.
    SDL_Joystick* AttachPad() { return Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0); }
    // The log's messages, a line each, without the source and function columns.
    std::vector<std::string> Messages()
    {
        // The text starts after the first ": " that follows "]: ". A line shaped like "[a]: b:
        // JoyStick Lost" becomes "JoyStick Lost", and a line without both marks is kept whole.
        // Reading goes through Log, so the log is closed afterwards.
        std::vector<std::string> messages;
        std::istringstream in(Log());
        for (std::string line; std::getline(in, line);) {
            const std::size_t columns = line.find("]: ");
            const std::size_t text = columns == std::string::npos ? columns : line.find(": ", columns + 3);
            messages.push_back(text == std::string::npos ? line : line.substr(text + 2));
        }
        return messages;
    }
    // Counts the places where the lines of run stand directly one after another. The bound adds on
    // the left instead of subtracting on the right, since an unsigned subtraction would wrap when
    // run is longer than the log; the result is then 0.
    static int Count(const std::vector<std::string>& messages, const std::vector<std::string>& run)
    {
        int n = 0;
        for (std::size_t i = 0; i + run.size() <= messages.size(); ++i)
            n += std::equal(run.begin(), run.end(), messages.begin() + static_cast<std::ptrdiff_t>(i)) ? 1 : 0;
        return n;
    }

    VirtualPad m_pad;
    // Set by Attach; -1 means that no pad has been attached yet.
    int m_index = -1;
};

TEST_F(VirtualControllerTest, GameControllerAxesButtonsAndTriggers)
{
    SDL_Joystick* pad = Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(input.Init());
    ASSERT_NE(input.GetJoystickDevice(), nullptr);
    ASSERT_NE(input.GetGameController(), nullptr);
    // A lower bound, because the reported count may exceed the 15 buttons of the virtual pad.
    EXPECT_GE(input.GetButtonCount(), 15);
    EXPECT_EQ(input.GetAxisCount(), 6);

    // At rest every axis is centred, triggers included.
    input.Update();
    for (int axis = 0; axis < 6; ++axis)
        EXPECT_EQ(input.JoystickState.Axis(axis), 0) << axis;

    SDL_GameController* controller = input.GetGameController();
    // The virtual joystick is driven by raw axis and button numbers, while the test thinks in
    // controller names. These two look up the raw number in SDL's own mapping, so the test does
    // not depend on its layout.
    auto axisSource = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetBindForAxis(controller, a).value.axis; };
    auto buttonSource = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetBindForButton(controller, b).value.button; };

    SDL_JoystickSetVirtualAxis(pad, axisSource(SDL_CONTROLLER_AXIS_LEFTX), 32767);
    SDL_JoystickSetVirtualAxis(pad, axisSource(SDL_CONTROLLER_AXIS_LEFTY), -32768);
    // The right stick gets the values next to the rounding thresholds: 9847 becomes 301, but -9847
    // becomes -300.
    SDL_JoystickSetVirtualAxis(pad, axisSource(SDL_CONTROLLER_AXIS_RIGHTX), 9847);
    SDL_JoystickSetVirtualAxis(pad, axisSource(SDL_CONTROLLER_AXIS_RIGHTY), -9847);
    SDL_JoystickSetVirtualAxis(pad, axisSource(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 32767);
    SDL_JoystickSetVirtualButton(pad, buttonSource(SDL_CONTROLLER_BUTTON_A), SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, buttonSource(SDL_CONTROLLER_BUTTON_START), SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, buttonSource(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), SDL_PRESSED);
    input.Update();

    EXPECT_EQ(input.JoystickState.X, 1000);
    EXPECT_EQ(input.JoystickState.Y, -1000);
    EXPECT_EQ(input.JoystickState.Rx, 301);
    EXPECT_EQ(input.JoystickState.Ry, -300);
    EXPECT_EQ(input.JoystickState.Rz, 1000);
    EXPECT_EQ(input.JoystickState.Z, 0);
    // Buttons have an order of their own in the block: Start is number 6 for SDL but is expected
    // at 7. The pad's right button appears twice, as button 14 and as the hat direction 9000.
    EXPECT_EQ(input.JoystickState.Buttons[0], CDirectInput::Down); // A
    EXPECT_EQ(input.JoystickState.Buttons[7], CDirectInput::Down); // Start
    EXPECT_EQ(input.JoystickState.Buttons[14], CDirectInput::Down); // pad right
    EXPECT_EQ(input.JoystickState.Pov[0], 9000u);
    // Three presses must give exactly three entries, so none lands in a second slot and the hat
    // direction adds no button.
    int pressed = 0;
    for (std::uint8_t b : input.JoystickState.Buttons)
        pressed += b ? 1 : 0;
    EXPECT_EQ(pressed, 3);

    input.ClearState();
    EXPECT_EQ(input.JoystickState.X, 0);
    EXPECT_EQ(input.JoystickState.Buttons[0], 0);

    const std::string log = Log();
    EXPECT_NE(log.find("JoyStick Online\n"), std::string::npos);
    EXPECT_NE(log.find("The joystick has 6 axes"), std::string::npos);
}

TEST_F(VirtualControllerTest, UnmappedJoystickKeepsItsOwnOrder)
{
    // More buttons than the block holds, to show that the count is cut to MaxButtons.
    SDL_Joystick* stick = Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 3, 200, 1);
    ASSERT_NE(stick, nullptr);
    if (SDL_IsGameController(m_index))
        GTEST_SKIP() << "SDL maps this joystick as a game controller";
    ASSERT_TRUE(input.Init());
    ASSERT_NE(input.GetJoystickDevice(), nullptr);
    EXPECT_EQ(input.GetGameController(), nullptr);
    EXPECT_EQ(input.GetButtonCount(), CDirectInput::MaxButtons);
    EXPECT_EQ(input.GetAxisCount(), 3);

    // Without a mapping the raw axes 0, 1 and 2 go to X, Y and Z in that order. Rx stays 0 because
    // there is no fourth axis. The 16400 on axis 2 sits just over a threshold and gives 501.
    SDL_JoystickSetVirtualAxis(stick, 0, -32768);
    SDL_JoystickSetVirtualAxis(stick, 2, 16400);
    SDL_JoystickSetVirtualButton(stick, 127, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(stick, 150, SDL_PRESSED); // beyond the block: ignored
    // An unmapped stick has a real hat, so the direction comes from it and not from buttons: left
    // is 270 degrees, 27000.
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_LEFT);
    input.Update();
    EXPECT_EQ(input.JoystickState.X, -1000);
    EXPECT_EQ(input.JoystickState.Y, 0);
    EXPECT_EQ(input.JoystickState.Z, 501);
    EXPECT_EQ(input.JoystickState.Rx, 0);
    EXPECT_EQ(input.JoystickState.Buttons[127], CDirectInput::Down);
    EXPECT_EQ(input.JoystickState.Pov[0], 27000u);
}

// A pad pulled out and plugged in while the game runs.
TEST_F(VirtualControllerTest, APadPulledOutMidHoldLeavesNothingHeldAndIsGone)
{
    ASSERT_NE(AttachPad(), nullptr);
    ASSERT_TRUE(input.Init());
    ASSERT_NE(input.GetJoystickDevice(), nullptr);
    // A stick and a button are held at the moment the pad goes. Both are asserted as read first,
    // or the empty block later would prove nothing.
    SDL_JoystickSetVirtualAxis(m_pad.Driver(), 0, 32767);
    m_pad.Press(SDL_CONTROLLER_BUTTON_A, true);
    g_keys[SDL_SCANCODE_SPACE] = 1;
    input.Update();
    ASSERT_EQ(input.JoystickState.Buttons[0], CDirectInput::Down);
    ASSERT_NE(input.JoystickState.X, 0);

    m_pad.Detach();
    input.Update();
    // A block as constructed is the picture of a controller at rest. Comparing all its bytes
    // catches any axis, button or hat that was left held.
    const JoystickStateBlock centred{};
    EXPECT_EQ(std::memcmp(&input.JoystickState, &centred, sizeof centred), 0);
    EXPECT_EQ(input.GetJoystickDevice(), nullptr);
    EXPECT_EQ(input.GetGameController(), nullptr);
    EXPECT_EQ(input.GetButtonCount(), 0);
    EXPECT_TRUE(input.IsKeyDown(0x39)); // the keyboard is read as ever
    // Reading and acquiring again with no pad must neither bring the device back nor log the loss
    // a second time.
    input.Update();
    input.Acquire();
    EXPECT_EQ(input.GetJoystickDevice(), nullptr);
    EXPECT_EQ(Count(Messages(), {"JoyStick Lost"}), 1);
}

TEST_F(VirtualControllerTest, APadPluggedInIsOpenedAndReadFromThenOn)
{
    // Crosses two questions: whether a pad was there at Init, and whether the new one is noticed
    // by Acquire or by Update.
    struct Case {
        const char* name;
        bool padAtInit; // else Init finds none and the pad comes first later
        bool byAcquire; // the window's activation finds it, else a read
    };
    const Case cases[] = {
        {"the pad back, found by a read", true, false},
        {"the pad back, found by an activation", true, true},
        {"a first pad, found by a read", false, false},
        {"a first pad, found by an activation", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round closed the log when it read the messages. The counts at the end are
        // per case, so they rely on a log that starts empty here.
        ASSERT_TRUE(g_LogFile.Open());
        if (c.padAtInit) {
            ASSERT_NE(AttachPad(), nullptr);
        }
        ASSERT_TRUE(input.Init());
        m_pad.Detach();
        // Control is down at this read and let go before the next, which later shows whether
        // Acquire has touched the keyboard block.
        g_keys[SDL_SCANCODE_LCTRL] = 1;
        input.Update();
        EXPECT_EQ(input.GetJoystickDevice(), nullptr);

        ASSERT_NE(AttachPad(), nullptr);
        // Pressed before the pad is opened, so the first read has to take the state as it stands
        // and not wait for a change.
        m_pad.Press(SDL_CONTROLLER_BUTTON_B, true);
        SDL_JoystickSetVirtualAxis(m_pad.Driver(), 1, -32768);
        g_keys[SDL_SCANCODE_LCTRL] = 0;
        if (c.byAcquire) {
            input.Acquire();
            EXPECT_NE(input.GetJoystickDevice(), nullptr);
            EXPECT_TRUE(input.IsKeyDown(0x1D)); // the keyboard waits for the next read
        }
        // In the cases without Acquire this single call both opens the pad and reads it.
        input.Update();
        EXPECT_NE(input.GetGameController(), nullptr);
        EXPECT_FALSE(input.IsKeyDown(0x1D));
        EXPECT_EQ(input.JoystickState.Buttons[1], CDirectInput::Down);
        EXPECT_EQ(input.JoystickState.Buttons[0], 0);
        EXPECT_EQ(input.JoystickState.Y, -1000);
        m_pad.Press(SDL_CONTROLLER_BUTTON_B, false);
        input.Update();
        EXPECT_EQ(input.JoystickState.Buttons[1], 0);
        EXPECT_EQ(input.GetAxisCount(), 6);
        // Taken while the pad is still open, for comparison with the log once everything has been
        // released.
        const std::string buttons = "The joystick has " + std::to_string(input.GetButtonCount()) + " buttons";

        input.Release();
        m_pad.Detach();
        g_keys.fill(0);
        const std::vector<std::string> messages = Messages();
        // The six lines logged when a pad is opened. They are matched as one block, so a partial
        // or mixed report does not count.
        const std::vector<std::string> online = {"JoyStick Online", "", "-------------------------------", buttons,
                                                 "The joystick has 6 axes", "-------------------------------"};
        // With a pad at Init it is opened twice and lost once. Without one, Init logs that none is
        // attached, the later pad is opened once and nothing is ever lost.
        EXPECT_EQ(Count(messages, online), c.padAtInit ? 2 : 1);
        EXPECT_EQ(Count(messages, {"JoyStick Lost"}), c.padAtInit ? 1 : 0);
        EXPECT_EQ(Count(messages, {"No JoyStick Attached"}), c.padAtInit ? 0 : 1);
        EXPECT_EQ(Count(messages, {"JoyStick Failed To Activate"}), 0);
    }
}

// Taps quicker than the reads: real key events through the window's pump,
// with the keyboard source showing the keys as they stand at the read.
namespace {
// Queues the event alone and leaves g_keys as it is. Events and keyboard state can thus disagree,
// as they do when a key is tapped and let go between two reads. A nonzero repeat marks the
// key-down as one the system generates for a held key.
void PushKey(SDL_Scancode scancode, bool down, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
}

void PushFocusLost()
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}
} // namespace

// Works on the global g_DirectInput and not on the fixture's own input, with AsyncInput beside it.
// Both layers read the same fake keyboard, so a difference between state and events reaches both
// alike.
class KeyTapTest : public DirectInputTest {
protected:
    void SetUp() override
    {
        DirectInputTest::SetUp();
        // The dummy video driver: the event queue and the default key layout.
        ASSERT_TRUE(StartVideo()) << SDL_GetError();
        // Starting video may queue events of its own; these are dropped so that the pump sees just
        // what a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        AsyncInput::SetKeyboardSource(&FakeKeyboard);
        ASSERT_TRUE(g_DirectInput.Init());
    }
    void TearDown() override
    {
        // g_DirectInput and the sources of AsyncInput outlive the test, so keys or a fake left in
        // them would reach the next one.
        g_DirectInput.Release();
        g_DirectInput.ClearState();
        AsyncInput::RestoreSources();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        DirectInputTest::TearDown();
    }
    // Every waiting event through the pump, one a call as the loops take them.
    void PumpAll()
    {
        // A peek without a buffer counts the waiting events and removes none; taking them is left
        // to PumpMessages, so the loop ends when the queue is empty.
        while (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            window.PumpMessages();
    }
    CWindow window;
};

TEST_F(KeyTapTest, ATapBetweenTwoReadsIsDownForTheNextReadOnlyAndAHeldKeyStaysDown)
{
    struct Case {
        const char* name;
        bool heldAtReads;    // the source shows the key down at both reads
        bool pushDown;       // a key-down event before the first read
        Uint8 repeat;        // of that key-down
        bool pushUp;         // and its key-up
        bool focusLost;      // the window loses the focus after them
        bool downAtFirst, downAtSecond;
    };
    // A fresh press counts once even if the key is up again at the read. A repeat does not count,
    // because its key was held before and has since been let go. Losing the focus drops a tap that
    // is still waiting. Where the source shows the key down, both reads report it with or without
    // an event.
    const Case cases[] = {
        {"a tap", false, true, 0, true, false, true, false},
        {"a press still held", true, true, 0, false, false, true, true},
        {"held with no event", true, false, 0, false, false, true, true},
        {"a repeat of a key let go", false, true, 1, true, false, false, false},
        {"a tap, then the focus lost", false, true, 0, true, true, false, false},
        {"nothing", false, false, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys, block and waiting presses are emptied, so a tap from one case cannot pass for a
        // result of the next.
        g_keys.fill(0);
        g_DirectInput.ClearState();
        AsyncInput::ClearKeyPresses();
        g_keys[SDL_SCANCODE_ESCAPE] = c.heldAtReads ? 1 : 0;
        if (c.pushDown)
            PushKey(SDL_SCANCODE_ESCAPE, true, c.repeat);
        if (c.pushUp)
            PushKey(SDL_SCANCODE_ESCAPE, false);
        if (c.focusLost)
            PushFocusLost();
        PumpAll();

        // The input layer: one read takes the tap.
        g_DirectInput.Update();
        EXPECT_EQ(g_DirectInput.IsKeyDown(0x01), c.downAtFirst);
        EXPECT_EQ(g_DirectInput.IsKeyDown(0x02), false); // no other key
        // The tap was used up by the first read, so only a key that the source itself shows as
        // down is still down here.
        g_DirectInput.Update();
        EXPECT_EQ(g_DirectInput.IsKeyDown(0x01), c.downAtSecond);

        // The menus: down for every look of the frame that takes it.
        AsyncInput::TakeKeyPresses();
        // The reads by g_DirectInput above have not used up the tap for this layer: each keeps its
        // own. Looking twice gives the same answer, and the next TakeKeyPresses ends it.
        EXPECT_EQ(AsyncInput::IsKeyDown(0x01), c.downAtFirst);
        EXPECT_EQ(AsyncInput::IsKeyDown(0x01), c.downAtFirst);
        AsyncInput::TakeKeyPresses();
        EXPECT_EQ(AsyncInput::IsKeyDown(0x01), c.downAtSecond);
    }
}

TEST_F(KeyTapTest, TapsOfSeveralKeysAllCountAndALetterTapReachesTheCharacterLook)
{
    // Each key is down and up again before any read, and g_keys stays empty throughout, so
    // whatever the read shows comes from the events.
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_A, false);
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_RETURN, false);
    PushKey(SDL_SCANCODE_NONUSHASH, true); // read as the backslash code
    PushKey(SDL_SCANCODE_NONUSHASH, false);
    PushKey(SDL_SCANCODE_UNKNOWN, true); // no key
    PumpAll();
    g_DirectInput.Update();
    int down = 0;
    for (int code = 0; code < CDirectInput::KeyCount; ++code)
        down += g_DirectInput.KeyboardState[code] ? 1 : 0;
    // Three for the letter, Return and the non-US hash; the press without a key adds nothing, not
    // even at code 0.
    EXPECT_EQ(down, 3);
    EXPECT_TRUE(g_DirectInput.IsKeyDown(0x1E));
    EXPECT_TRUE(g_DirectInput.IsKeyDown(0x1C));
    EXPECT_TRUE(g_DirectInput.IsKeyDown(0x2B));
    EXPECT_EQ(g_DirectInput.KeyboardState[0], 0);

    AsyncInput::TakeKeyPresses();
    EXPECT_TRUE(AsyncInput::IsCharacterKeyDown('a'));
    // The character look ignores case: one tap of the A key answers to both 'a' and 'A'.
    EXPECT_TRUE(AsyncInput::IsCharacterKeyDown('A'));
    EXPECT_FALSE(AsyncInput::IsCharacterKeyDown('B'));
    EXPECT_TRUE(AsyncInput::IsKeyDown(0x1C));
    EXPECT_FALSE(AsyncInput::IsKeyDown(0));
    // Clearing takes effect at once, with no further TakeKeyPresses needed.
    AsyncInput::ClearKeyPresses();
    EXPECT_FALSE(AsyncInput::IsKeyDown(0x1C));
}
