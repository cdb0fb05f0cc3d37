// The X server's errors about the game's requests: one about a window the
// game has closed is logged and the game goes on, any other ends the program
// as Xlib's own handler does. And the message box, opened and closed again
// and again while another thread pushes events, makes SDL send no wake-up to
// its window (which could reach the server after the window has gone) and
// gets no X error.
#include "platform/XServerErrors.h"

#include "platform/CWindow.h"
#include "platform/DialogWindow.h"
#include "platform/ErrorBox.h"
#include "platform/MessageBoxWindow.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

// Last: Xlib defines short macro names (None, Status, Bool).
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

std::string ReadLog(const std::filesystem::path& folder)
{
    std::ifstream in(folder / "LogFile.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The X id of a window that the game opened and closed again.
unsigned long ClosedWindowId()
{
    DialogWindow window;
    if (!window.Open("closed", 120, 80))
        return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    unsigned long id = 0;
    if (SDL_GetWindowWMInfo(window.GetWindow(), &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        id = info.info.x11.window;
    window.Close();
    return id;
}

// A connection of the test's own, opened before the game's window closes: a
// server left with no client resets, and a connection asked for while it
// does is refused.
struct XConnection {
    Display* display = XOpenDisplay(nullptr);
    XConnection() = default;
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    ~XConnection()
    {
        if (display)
            XCloseDisplay(display);
    }
};

// A client message sent to the window, waiting for the server's answer, so
// that an error comes back before it returns.
void SendTo(const XConnection& connection, unsigned long window)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.format = 8;
    XSendEvent(connection.display, window, False, NoEventMask, &e);
    XSync(connection.display, False);
}

} // namespace

TEST(XServerErrorsTest, OnlyABadWindowAboutAWindowTheGameClosedIsPassedOver)
{
    SavedPlatformState platform; // the log and the folder
    TempDir dir;
    XConnection sender;
    ASSERT_NE(sender.display, nullptr) << "no X display";
    const unsigned long closed = ClosedWindowId();
    ASSERT_NE(closed, 0u) << "no X window";
    struct Row {
        const char* name;
        int code;
        unsigned long resource;
        bool passedOver;
    };
    const Row rows[] = {
        {"BadWindow about the closed window", BadWindow, closed, true},
        {"BadWindow about a window never the game's", BadWindow, closed + 1, false},
        {"BadWindow about no window", BadWindow, 0, false},
        {"BadDrawable about the closed window", BadDrawable, closed, false},
        {"BadMatch about the closed window", BadMatch, closed, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(XServerErrors::IsPassedOver(r.code, r.resource), r.passedOver);
    }

    // The real error: written to the log, and the test goes on.
    ASSERT_TRUE(g_LogFile.Open());
    SendTo(sender, closed);
    g_LogFile.Close();
    char expected[96];
    std::snprintf(expected, sizeof expected, "X Error BadWindow (request 25) for window 0x%lx, which the game has closed",
                  closed);
    EXPECT_NE(ReadLog(dir.Path()).find(expected), std::string::npos) << ReadLog(dir.Path());
}

TEST(XServerErrorsDeathTest, AnyOtherErrorEndsTheProgramAsXlibDoes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    XConnection sender;
    ASSERT_NE(sender.display, nullptr) << "no X display";
    // A window the game opened and closed puts the handler in place.
    ASSERT_NE(ClosedWindowId(), 0u);
    // An id in the range of a client that no server of the tests has (not
    // 0 or 1 either: those name the pointer's and the focus window).
    constexpr unsigned long kNoWindow = 0x1ffffffe;
    EXPECT_EXIT(SendTo(sender, kNoWindow), ::testing::ExitedWithCode(1), "BadWindow");
}

namespace {
// The wake-ups SDL sends to a window it waits on, as they come back from the
// X server. Every X event is seen as it arrives and then dropped, so the
// box gets only the events it gets in the game.
std::atomic<int> g_wakeups{0};
Atom g_wakeupAtom = 0;
int CountWakeupsAndDropXEvents(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT)
        return 1;
    if (event->syswm.msg && event->syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = event->syswm.msg->msg.x11.event;
        if (x.type == ClientMessage && x.xclient.message_type == g_wakeupAtom)
            ++g_wakeups;
    }
    return 0;
}

std::atomic<int> g_passesDrawn{0};
void AnswerAtThirdPass(const MessageBoxWindow::Pass& pass)
{
    ++g_passesDrawn;
    if (pass.number == 2) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = pass.windowId;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        SDL_PushEvent(&e);
    }
}
} // namespace

TEST(XServerErrorsTest, BoxesOpenAndCloseWhileAnotherThreadPushesEventsWithNoWakeUpAndNoError)
{
    SavedPlatformState platform; // the presenter, the log and the folder
    TempDir dir;
    ASSERT_TRUE(g_LogFile.Open());
    CWindow window;
    ASSERT_TRUE(window.Init(640, 480, 32, 0));
    {
        // Asked while SDL holds the display: a server left with no client
        // resets, and its atoms with it.
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        g_wakeupAtom = XInternAtom(display, "_SDL_WAKEUP", False);
        XCloseDisplay(display);
    }
    SetMessageBoxPresenter(nullptr);
    g_wakeups = 0;
    g_passesDrawn = 0;
    SDL_SetEventFilter(&CountWakeupsAndDropXEvents, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    MessageBoxWindow::SetPassHook(&AnswerAtThirdPass);

    // An event for no window a moment after each pass the box draws, when
    // the box waits for its next events.
    std::atomic<bool> done{false};
    std::thread pusher([&done] {
        int pushedAfter = 0;
        while (!done) {
            if (g_passesDrawn.load() == pushedAfter) {
                std::this_thread::yield();
                continue;
            }
            pushedAfter = g_passesDrawn.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            SDL_Event e{};
            e.type = SDL_USEREVENT;
            SDL_PushEvent(&e);
        }
    });
    constexpr int kBoxes = 40;
    for (int i = 0; i < kBoxes; ++i)
        ShowMessageBox(ErrorBoxWarning, "The high scores could not be saved.");
    done = true;
    pusher.join();

    MessageBoxWindow::SetPassHook(nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    SDL_SetEventFilter(nullptr, nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(g_passesDrawn.load(), kBoxes * 3) << "not every box was shown and answered";
    // Closing the display reads every error the server still had to report.
    window.Release();
    EXPECT_EQ(g_wakeups.load(), 0) << "SDL sent wake-ups to the box windows";
    g_LogFile.Close();
    EXPECT_EQ(ReadLog(dir.Path()).find("X Error"), std::string::npos);
}
