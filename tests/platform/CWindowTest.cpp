#include "platform/CWindow.h"

#include "platform/AsyncInput.h"
#include "platform/PlatformGlobals.h"
#include "platform/PendingDraws.h"
#include "support/IconBytes.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
void PushMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushButton(Uint32 type, Uint8 button, Uint8 clicks)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.clicks = clicks;
    SDL_PushEvent(&e);
}

// SDL's event queue without a window (the dummy video driver is enough).
class EventQueue {
public:
    EventQueue() { ok = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    ~EventQueue() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    bool ok;
};

// One pixel of the back buffer (window pixels, origin lower left).
void ReadPixel(int x, int y, unsigned char rgba[4])
{
    PendingDraws::Flush();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// A white quad over the virtual screen's lower-left tenth: (0,0)-(64,48).
void DrawCornerQuad()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glVertex2d(0, 0);
    glVertex2d(64, 0);
    glVertex2d(64, 48);
    glVertex2d(0, 48);
    glEnd();
    glFinish();
}
} // namespace

// Full screen or in a window (which may be resized to any shape), the
// picture keeps its 4:3 shape with black bars around it.
TEST(CWindowTest, ViewRectangleLetterboxesAtFourToThree)
{
    struct Row {
        int w, h;
        int x, y, vw, vh;
    };
    const Row rows[] = {
        {1280, 1024, 0, 32, 1280, 960}, {1920, 1080, 240, 0, 1440, 1080}, {640, 480, 0, 0, 640, 480},
        {800, 600, 0, 0, 800, 600},     {1280, 720, 160, 0, 960, 720},    {1000, 600, 100, 0, 800, 600},
        {640, 700, 0, 110, 640, 480},   {0, 0, 0, 0, 1, 1},               {1, 1, 0, 0, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << "x" << r.h);
        CWindow::ViewRect v = CWindow::ComputeViewRect(r.w, r.h);
        EXPECT_EQ(v.x, r.x);
        EXPECT_EQ(v.y, r.y);
        EXPECT_EQ(v.width, r.vw);
        EXPECT_EQ(v.height, r.vh);
    }
}

TEST(CWindowTest, VirtualRectanglesMapToWholePixelsOfTheView)
{
    struct Row {
        CWindow::ViewRect view;
        double x, y, w, h;
        int px, py, pw, ph;
    };
    const Row rows[] = {
        {{0, 0, 640, 480}, 496, 16, 128, 128, 496, 16, 128, 128},
        {{0, 0, 800, 600}, 492, 193, 64, 16, 615, 241, 80, 20},    // 241.25, 20
        {{100, 0, 800, 600}, 496, 16, 128, 128, 720, 20, 160, 160}, // bars left and right
        {{0, 110, 640, 480}, 4, 4, 472, 472, 4, 114, 472, 472},     // bars above and below
        {{0, 0, 1000, 700}, 492, 220, 64, 16, 768, 320, 100, 23},  // 768.75, 320.83, 100, 23.33
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.view.x << "," << r.view.y << " " << r.view.width << "x"
                                        << r.view.height << " (" << r.x << ", " << r.y << ")");
        const CWindow::PixelBox box = CWindow::MapToPixels(r.view, r.x, r.y, r.w, r.h);
        EXPECT_EQ(box.x, r.px);
        EXPECT_EQ(box.y, r.py);
        EXPECT_EQ(box.width, r.pw);
        EXPECT_EQ(box.height, r.ph);
    }
}

TEST(CWindowTest, AZeroSizeBecomesOne)
{
    CWindow window;
    window.ResizeWindow(640, 0);
    EXPECT_EQ(window.GetClientHeight(), 1);
    EXPECT_EQ(window.GetHeight(), 1);
    window.ResizeWindow(0, 0);
    EXPECT_EQ(window.GetClientWidth(), 1);
}

TEST(CWindowTest, PumpHandsOnOnlyTheLastOfConsecutiveMotionsInItsPlace)
{
    EventQueue queue;
    ASSERT_TRUE(queue.ok);
    CWindow window;
    window.ResizeWindow(1280, 960);
    std::vector<WindowEvent> events;
    window.SetEventHandler([&events](const WindowEvent& e) { events.push_back(e); });
    PushMotion(10, 10);
    PushMotion(20, 20);
    PushMotion(200, 100);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1);
    PushMotion(640, 480);
    EXPECT_EQ(window.PumpMessages(), 0);
    // The last motion of the run (view pixels, x low, y high), the button,
    // then the motion after it.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, WindowEvent::Type::MouseMove);
    EXPECT_EQ(events[0].packedPosition, 200 | (100 << 16));
    EXPECT_EQ(events[1].type, WindowEvent::Type::MouseButton);
    EXPECT_TRUE(events[1].down);
    EXPECT_TRUE(window.IsMouseButtonDown());
    EXPECT_EQ(events[2].type, WindowEvent::Type::MouseMove);
    EXPECT_EQ(events[2].packedPosition, 640 | (480 << 16));
    EXPECT_EQ(window.PumpMessages(), 0);
    EXPECT_EQ(events.size(), 3u);
}

TEST(CWindowTest, ButtonsSetAndClearTheStateAndADoubleClickLeavesIt)
{
    EventQueue queue;
    ASSERT_TRUE(queue.ok);
    CWindow window;
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1);
    window.PumpMessages();
    EXPECT_TRUE(window.IsMouseButtonDown());
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1);
    window.PumpMessages();
    EXPECT_FALSE(window.IsMouseButtonDown());
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2);
    window.PumpMessages();
    EXPECT_FALSE(window.IsMouseButtonDown());
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1);
    window.PumpMessages();
    EXPECT_FALSE(window.IsMouseButtonDown());
}

TEST(CWindowTest, APressIsLatchedUntilTakenEvenWhenReleasedBeforeAndHeldOnlyOnce)
{
    EventQueue queue;
    ASSERT_TRUE(queue.ok);
    struct Row {
        const char* what;
        Uint8 button, clicks;
        bool released; // the release pumped too before the press is taken
        bool latched;
    };
    const Row rows[] = {
        {"left press and release", SDL_BUTTON_LEFT, 1, true, true},
        {"right press and release", SDL_BUTTON_RIGHT, 1, true, true},
        {"left press held", SDL_BUTTON_LEFT, 1, false, true},
        {"second press of a double click", SDL_BUTTON_LEFT, 2, true, false},
        {"middle button", SDL_BUTTON_MIDDLE, 1, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CWindow window;
        EXPECT_FALSE(window.TakeMousePress());
        PushButton(SDL_MOUSEBUTTONDOWN, r.button, r.clicks);
        window.PumpMessages();
        if (r.released) {
            PushButton(SDL_MOUSEBUTTONUP, r.button, r.clicks);
            window.PumpMessages();
            EXPECT_FALSE(window.IsMouseButtonDown());
        }
        EXPECT_EQ(window.IsMousePressLatched(), r.latched);
        EXPECT_EQ(window.TakeMousePress(), r.latched);
        // Taken once: a button held on is no further press.
        EXPECT_FALSE(window.TakeMousePress());
        EXPECT_EQ(window.IsMouseButtonDown(), r.latched && !r.released);
    }
}

namespace {
// A waiting SDL event of the pump's tests.
struct Pushed {
    enum Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, Wheel, Device, FocusGained, FocusLost, Quit } kind;
    SDL_Scancode code = SDL_SCANCODE_UNKNOWN;
    int count = 1;
};

void Push(const Pushed& p)
{
    for (int i = 0; i < p.count; ++i) {
        SDL_Event e{};
        switch (p.kind) {
        case Pushed::KeyDown:
        case Pushed::KeyUp:
            e.type = p.kind == Pushed::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = p.code;
            break;
        case Pushed::ButtonDown:
        case Pushed::ButtonUp:
            e.type = p.kind == Pushed::ButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
            break;
        case Pushed::Wheel:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = 1;
            break;
        case Pushed::Device: // a sound device plugged in: an event of no window's
            e.type = SDL_AUDIODEVICEADDED;
            break;
        case Pushed::FocusGained:
        case Pushed::FocusLost:
            e.type = SDL_WINDOWEVENT;
            e.window.event = p.kind == Pushed::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case Pushed::Quit:
            e.type = SDL_QUIT;
            break;
        }
        SDL_PushEvent(&e);
    }
}

std::string KeyText(std::uint8_t scanCode, bool down)
{
    char text[16];
    std::snprintf(text, sizeof text, "key %02X %s", scanCode, down ? "down" : "up");
    return text;
}

std::string Describe(const WindowEvent& e)
{
    switch (e.type) {
    case WindowEvent::Type::Quit: return "quit";
    case WindowEvent::Type::Key: return KeyText(e.scanCode, e.down);
    case WindowEvent::Type::MouseMove: return "move";
    case WindowEvent::Type::MouseButton: return e.down ? "button down" : "button up";
    case WindowEvent::Type::Expose: return "expose";
    case WindowEvent::Type::FocusGained: return "focus gained";
    case WindowEvent::Type::FocusLost: return "focus lost";
    }
    return "?";
}

void ForgetKeys()
{
    AsyncInput::RestoreSources();
    g_DirectInput.ClearState();
}
} // namespace

// Each pass hands on the keys and the mouse at the queue's head, one event
// of the window's own, then the keys and the mouse behind it up to the
// window's next event; the wheel and other devices' events (which the game
// does not use) never take the pass's window event. A focus loss forgets
// the keys before it, and only those.
TEST(CWindowTest, APassHandsOnEveryWaitingKeyInItsOrderAroundOneEventOfTheWindowsOwn)
{
    EventQueue queue;
    ASSERT_TRUE(queue.ok);
    using P = Pushed;
    constexpr SDL_Scancode Return = SDL_SCANCODE_RETURN, A = SDL_SCANCODE_A, S = SDL_SCANCODE_S;
    using Pass = std::vector<std::string>;
    struct Row {
        const char* what;
        std::vector<Pushed> pushed;
        std::vector<Pass> passes; // what each pass hands on; a quit ends the row
        Pass kept;                // the key events the input layer holds after them
    };
    const Row rows[] = {
        {"keys and a button around two focus changes",
         {{P::KeyDown, Return}, {P::FocusGained}, {P::ButtonDown}, {P::KeyUp, Return}, {P::FocusLost},
          {P::KeyDown, A}, {P::ButtonUp}, {P::Quit}, {P::KeyUp, A}},
         {{"key 1C down", "focus gained", "button down", "key 1C up"},
          {"focus lost", "key 1E down", "button up"},
          {"quit"}},
         {"key 1E down"}},
        {"the release of a button pressed in the pass waits for the next, with what follows it",
         {{P::ButtonDown}, {P::KeyDown, A}, {P::ButtonUp}, {P::KeyUp, A}, {P::FocusGained}},
         {{"button down", "key 1E down"}, {"button up", "key 1E up", "focus gained"}},
         {"key 1E down", "key 1E up"}},
        {"wheel events among the keys",
         {{P::KeyDown, A}, {P::Wheel}, {P::KeyUp, A}, {P::Wheel, {}, 2}, {P::FocusGained}, {P::Wheel},
          {P::KeyDown, S}, {P::Wheel}, {P::FocusLost}, {P::Wheel}, {P::KeyUp, S}},
         {{"key 1E down", "key 1E up", "focus gained", "key 1F down"}, {"focus lost", "key 1F up"}},
         {"key 1F up"}},
        {"thirty wheel events in front of a quit", {{P::Wheel, {}, 30}, {P::Quit}}, {{"quit"}}, {}},
        {"other devices' events among the keys",
         {{P::KeyDown, A}, {P::Device}, {P::KeyUp, A}, {P::FocusGained}, {P::Device}, {P::KeyDown, S},
          {P::FocusLost}, {P::Device, {}, 30}, {P::KeyUp, S}, {P::Quit}},
         {{"key 1E down", "key 1E up", "focus gained", "key 1F down"}, {"focus lost", "key 1F up"}, {"quit"}},
         {"key 1F up"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ForgetKeys();
        CWindow window;
        Pass handed;
        window.SetEventHandler([&handed](const WindowEvent& e) { handed.push_back(Describe(e)); });
        for (const Pushed& p : r.pushed)
            Push(p);
        bool quit = false;
        for (std::size_t i = 0; i < r.passes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "pass " << i + 1);
            handed.clear();
            const int result = window.PumpMessages();
            EXPECT_EQ(handed, r.passes[i]);
            quit = !handed.empty() && handed.back() == "quit";
            EXPECT_EQ(result, quit ? CWindow::QuitMessage : 0);
        }
        if (!quit) {
            handed.clear();
            EXPECT_EQ(window.PumpMessages(), 0);
            EXPECT_TRUE(handed.empty()) << "a pass after the last";
            EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
        }
        AsyncInput::TakeKeyPresses();
        const KeyEventQueue& keys = AsyncInput::FrameKeyEvents();
        Pass kept;
        for (int i = 0; i < keys.Count(); ++i)
            kept.push_back(KeyText(keys.At(i).scanCode, keys.At(i).down));
        EXPECT_EQ(kept, r.kept);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ForgetKeys();
}

TEST(CWindowTest, QuitIsStickyAndAnEmptyQueueGivesZero)
{
    EventQueue queue;
    ASSERT_TRUE(queue.ok);
    CWindow window;
    EXPECT_EQ(window.PumpMessages(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(window.PumpMessages(), CWindow::QuitMessage);
    EXPECT_EQ(window.PumpMessages(), CWindow::QuitMessage);
    EXPECT_EQ(window.PumpMessages(), CWindow::QuitMessage);
    EXPECT_TRUE(window.QuitReceived());
}

TEST(CWindowTest, MousePositionsAreTakenInsideTheViewAndClamped)
{
    CWindow window;
    window.ResizeWindow(800, 600);
    auto unpack = [](std::int32_t p) {
        return std::pair<int, int>(static_cast<std::int16_t>(p & 0xFFFF), static_cast<std::int16_t>((p >> 16) & 0xFFFF));
    };
    EXPECT_EQ(unpack(window.PackMousePosition(0, 0)), std::make_pair(0, 0));
    EXPECT_EQ(unpack(window.PackMousePosition(799, 599)), std::make_pair(799, 599));
    EXPECT_EQ(unpack(window.PackMousePosition(-5, 900)), std::make_pair(0, 599));
}

TEST(CWindowGlTest, WindowedAt800x600HasThatClientAndTheVirtualScreen)
{
    CWindow window;
    ASSERT_TRUE(window.Init(800, 600, 32, 0));
    EXPECT_FALSE(window.IsFullscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(window.GetHWND(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(window.GetWidth(), 800);
    EXPECT_EQ(window.GetHeight(), 600);
    EXPECT_EQ(SDL_GetWindowFlags(window.GetHWND()) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(window.GetHWND()), "Zephyrix: Skelvane");
    int doubleBuffer = 0, depthSize = -1;
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthSize);
    EXPECT_EQ(doubleBuffer, 1);
    EXPECT_EQ(depthSize, 0);
    ASSERT_NE(glGetString(GL_RENDERER), nullptr);

    DrawCornerQuad();
    unsigned char px[4];
    ReadPixel(2, 2, px);
    EXPECT_EQ(px[0], 255);
    ReadPixel(78, 58, px); // 64 x 48 virtual pixels = 80 x 60 window pixels
    EXPECT_EQ(px[0], 255);
    ReadPixel(81, 30, px);
    EXPECT_EQ(px[0], 0);
    ReadPixel(40, 61, px);
    EXPECT_EQ(px[0], 0);
    window.Release();
    EXPECT_TRUE(window.IsReleased());
    EXPECT_EQ(window.GetHWND(), nullptr);
}

// The window resized to another shape (as a window manager may do): the
// picture stays 4:3, centred between black bars, and a scissor box set after
// the resize is mapped through the new view.
TEST(CWindowGlTest, AResizedWindowKeepsThePictureLetterboxed)
{
    CWindow window;
    ASSERT_TRUE(window.Init(800, 600, 32, 0));
    SDL_SetWindowSize(window.GetHWND(), 1200, 600);
    // The server reports the new size as an event: let it in.
    for (int i = 0; i < 100 && window.GetClientWidth() != 1200; ++i) {
        window.PumpMessages();
        SDL_Delay(10);
    }
    ASSERT_EQ(window.GetClientWidth(), 1200);
    ASSERT_EQ(window.GetClientHeight(), 600);
    const CWindow::ViewRect v = window.GetViewRect();
    EXPECT_EQ(v.x, 200);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.width, 800);
    EXPECT_EQ(v.height, 600);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 200);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    window.SetScissor(496.0, 16.0, 128.0, 128.0);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 200 + 620);
    EXPECT_EQ(box[1], 20);
    EXPECT_EQ(box[2], 160);
    EXPECT_EQ(box[3], 160);

    DrawCornerQuad(); // 64 x 48 virtual pixels = 80 x 60 window pixels
    unsigned char px[4];
    ReadPixel(201, 1, px);
    EXPECT_EQ(px[0], 255);
    ReadPixel(200 + 78, 58, px);
    EXPECT_EQ(px[0], 255);
    ReadPixel(200 + 82, 30, px);
    EXPECT_EQ(px[0], 0);
    ReadPixel(198, 1, px); // the bar left of the picture stays black
    EXPECT_EQ(px[0], 0);
    window.Release();
}

TEST(CWindowGlTest, FullScreenCoversTheDesktopWithTheScreenLetterboxed)
{
    CWindow window;
    ASSERT_TRUE(window.Init(640, 480, 16, 1));
    EXPECT_TRUE(window.IsFullscreen());
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    // The window manager may size the window a little later: let the events in.
    for (int i = 0; i < 50 && window.GetClientWidth() != desktop.w; ++i) {
        window.PumpMessages();
        SDL_Delay(10);
    }
    EXPECT_EQ(window.GetClientWidth(), desktop.w);
    EXPECT_EQ(window.GetClientHeight(), desktop.h);
    CWindow::ViewRect v = window.GetViewRect();
    CWindow::ViewRect expected = CWindow::ComputeViewRect(desktop.w, desktop.h);
    EXPECT_EQ(v.x, expected.x);
    EXPECT_EQ(v.y, expected.y);
    EXPECT_EQ(v.width, expected.width);
    EXPECT_EQ(v.height, expected.height);
    EXPECT_EQ(v.width * 3, v.height * 4);

    DrawCornerQuad();
    unsigned char px[4];
    ReadPixel(v.x + 1, v.y + 1, px);
    EXPECT_GE(px[0], 248); // 5/6/5 colour rounds white to 248 or more
    ReadPixel(v.x + v.width / 10 - 2, v.y + v.height / 10 - 2, px);
    EXPECT_GE(px[0], 248);
    ReadPixel(v.x + v.width / 10 + 2, v.y + 1, px);
    EXPECT_EQ(px[0], 0);
    if (v.y > 0) {
        ReadPixel(v.x + 1, v.y - 1, px); // the bar below the screen stays black
        EXPECT_EQ(px[0], 0);
    }
    if (v.x > 0) {
        ReadPixel(v.x - 1, v.y + 1, px);
        EXPECT_EQ(px[0], 0);
    }
    window.Release();
}

TEST(CWindowMouseTest, WindowCoordinatesAreScaledToDrawablePixelsOnADenseDisplay)
{
    struct Row {
        int coordinate, windowSize, drawableSize, expected;
    };
    const Row rows[] = {
        {100, 640, 640, 100}, {100, 640, 1280, 200}, {639, 640, 1280, 1278},
        {-3, 640, 1280, -6},  {50, 0, 1280, 50},     {50, 640, 0, 50},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CWindow::ScaleToDrawable(r.coordinate, r.windowSize, r.drawableSize), r.expected)
            << r.coordinate << " " << r.windowSize << " " << r.drawableSize;
}

namespace {
// A clock that stands still but for the waits the pacer asks for.
double g_pacedNow = 0.0;
int g_pacedWaits = 0;
double PacedClock()
{
    return g_pacedNow;
}
void PacedSleep(double seconds)
{
    ++g_pacedWaits;
    g_pacedNow += seconds;
}

// Frame pacing on for one test, off again after it.
class PacingOn {
public:
    PacingOn() : m_was(CWindow::IsFramePacing()) { CWindow::SetFramePacing(true); }
    ~PacingOn() { CWindow::SetFramePacing(m_was); }
    PacingOn(const PacingOn&) = delete;
    PacingOn& operator=(const PacingOn&) = delete;

private:
    bool m_was;
};
} // namespace

// The test binaries draw unpaced; with pacing on, every frame the window
// presents goes through its pacer, which on a clock that does not move
// holds each frame after the first for one whole period of the display's
// refresh (60 Hz when the display does not tell).
TEST(CWindowGlTest, SwappedFramesAreHeldByThePacerOnlyWhilePacingIsOn)
{
    EXPECT_FALSE(CWindow::IsFramePacing());
    CWindow window;
    ASSERT_TRUE(window.Init(640, 480, 32, 0));
    FramePacer& pacer = window.GetFramePacer();
    SDL_DisplayMode mode;
    const int reported = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window.GetHWND()), &mode) == 0
                             ? mode.refresh_rate
                             : 0;
    EXPECT_EQ(pacer.GetRefreshRate(), reported > 0 ? reported : 60);
    g_pacedNow = 100.0;
    g_pacedWaits = 0;
    pacer.SetClock(&PacedClock);
    pacer.SetSleeper(&PacedSleep);

    for (int i = 0; i < 5; ++i)
        window.SwapBuffers();
    EXPECT_EQ(g_pacedWaits, 0) << "pacing is off";
    {
        PacingOn on;
        for (int i = 0; i < 5; ++i)
            window.SwapBuffers();
        EXPECT_EQ(g_pacedWaits, 4);
        EXPECT_NEAR(g_pacedNow, 100.0 + 4 * pacer.GetPeriod(), 1e-9);
    }
    window.SwapBuffers();
    EXPECT_EQ(g_pacedWaits, 4);
    window.Release();

    // A window that is not open presents nothing and holds nothing.
    PacingOn on;
    CWindow closed;
    closed.GetFramePacer().SetClock(&PacedClock);
    closed.GetFramePacer().SetSleeper(&PacedSleep);
    for (int i = 0; i < 5; ++i)
        closed.SwapBuffers();
    EXPECT_EQ(g_pacedWaits, 4);
}

namespace {
void WriteFile(const char* path, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadLog()
{
    g_LogFile.Close();
    std::ifstream in("LogFile.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

// The icon and the game cursor come from the game folder: the icon is set on
// the window, the cursor is made from the file with its hot spot and is the
// current one from the opening on, and ShowGameCursor makes it current again.
TEST(CWindowGlTest, TheWindowTakesItsIconAndGameCursorFromTheGameFolder)
{
    TempDir dir;
    ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
    WriteFile(CWindow::kIconPath, IconBytes(1, 32, 32));
    WriteFile(CWindow::kCursorPath, IconBytes(2, 32, 32, 15, 15));
    CWindow window;
    ASSERT_TRUE(window.Init(640, 480, 32, 0));
    EXPECT_TRUE(window.HasGameIcon());
    EXPECT_TRUE(window.HasGameCursorImage());
    ASSERT_NE(window.GetGameCursor(), nullptr);
    EXPECT_EQ(SDL_GetCursor(), window.GetGameCursor());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    window.HideCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    SDL_SetCursor(SDL_GetDefaultCursor());
    window.ShowGameCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(SDL_GetCursor(), window.GetGameCursor());
    window.Release();
    EXPECT_FALSE(window.HasGameCursorImage());
    EXPECT_EQ(window.GetGameCursor(), nullptr);
    const std::string log = ReadLog();
    EXPECT_EQ(log.find("Could Not Load"), std::string::npos) << log;
}

// Without the files (or with files it cannot read) the window still opens:
// a line in the log says why, the window keeps the system's icon and the
// game points with the system's arrow.
TEST(CWindowGlTest, WithoutItsIconAndCursorFilesTheWindowOpensWithTheSystemArrow)
{
    struct Case {
        const char* name;
        bool write;
        std::vector<std::uint8_t> icon, cursor;
        const char* iconLine;
        const char* cursorLine;
    };
    const Case cases[] = {
        {"missing", false, {}, {}, "Could Not Load Icon Resources/106.ico: the file cannot be read",
         "Could Not Load Cursor Resources/108.cur: the file cannot be read"},
        {"each the other's kind", true, IconBytes(2, 32, 32), IconBytes(1, 32, 32),
         "Could Not Load Icon Resources/106.ico: not an icon file",
         "Could Not Load Cursor Resources/108.cur: not a cursor file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
        if (c.write) {
            WriteFile(CWindow::kIconPath, c.icon);
            WriteFile(CWindow::kCursorPath, c.cursor);
        }
        CWindow window;
        ASSERT_TRUE(window.Init(640, 480, 32, 0));
        EXPECT_FALSE(window.HasGameIcon());
        EXPECT_FALSE(window.HasGameCursorImage());
        ASSERT_NE(window.GetGameCursor(), nullptr);
        EXPECT_EQ(SDL_GetCursor(), window.GetGameCursor());
        window.Release();
        const std::string log = ReadLog();
        EXPECT_NE(log.find(c.iconLine), std::string::npos) << log;
        EXPECT_NE(log.find(c.cursorLine), std::string::npos) << log;
    }
}
