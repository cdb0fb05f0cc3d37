// The game's own message box: it shows the text, OK, Return, Escape and its
// close button answer it, a quit does not, and while it waits the game window
// is serviced:
// its events leave the queue, a close request is kept for after the box, a
// repaint does not enter the game's drawing, keys and clicks are dropped.
// A quit signal ends it at once and reaches the program.
#include "platform/MessageBoxWindow.h"

#include "platform/CWindow.h"
#include "platform/ErrorBox.h"
#include "platform/QuitSignal.h"
#include "support/PlatformState.h"
#include "support/StartingSignalActions.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

enum class Answer { Return, Escape, ClickOk, CloseButton };

// What the box's passes did, for the test that runs it.
struct Script {
    Answer answer = Answer::Return;
    int answerAt = 1;          // the pass that gives the answer
    bool quitAtSecond = false; // the program's quit request comes at pass 1
    int signalAtSecond = 0;    // a signal raised at pass 1 (0: none)
    SDL_Window* game = nullptr;
    std::vector<std::string> texts; // the text of every pass
    std::string caption;            // the box window's title
    int kind = -1;
    int passes = 0;
    int gameEventsLeftAtSecondPass = -1;
    bool guardHit = false;
};
Script g_script;

constexpr int kGuardPasses = 200; // far more than any answer takes
// Marks the events the test pushes for the game window, apart from what the
// X server sends it meanwhile.
constexpr int kMark = 4242;

void PushKey(Uint32 windowId, SDL_Keycode key, SDL_Scancode code)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    e.key.keysym.unused = kMark;
    SDL_PushEvent(&e);
}

void PushWindowEvent(Uint32 windowId, Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = which;
    e.window.data1 = kMark;
    SDL_PushEvent(&e);
}

void PushButton(Uint32 windowId, Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    e.button.which = kMark;
    SDL_PushEvent(&e);
}

void GiveAnswer(const MessageBoxWindow::Pass& pass)
{
    switch (g_script.answer) {
    case Answer::Return:
        PushKey(pass.windowId, SDLK_RETURN, SDL_SCANCODE_RETURN);
        break;
    case Answer::Escape:
        PushKey(pass.windowId, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        break;
    case Answer::ClickOk:
        // The pointer on the button, then a press there.
        SDL_WarpMouseInWindow(SDL_GetWindowFromID(pass.windowId), pass.okX, pass.okY);
        PushButton(pass.windowId, SDL_MOUSEBUTTONDOWN, pass.okX, pass.okY);
        PushButton(pass.windowId, SDL_MOUSEBUTTONUP, pass.okX, pass.okY);
        break;
    case Answer::CloseButton:
        PushWindowEvent(pass.windowId, SDL_WINDOWEVENT_CLOSE);
        break;
    }
}

void PushQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void ReadPixel(GLenum buffer, int x, int y, unsigned char rgba[4])
{
    glReadBuffer(buffer);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Fill(float r, float g, float b)
{
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
}

// The marked events for the game window still in the queue.
int GameEventsQueued(Uint32 gameId)
{
    SDL_Event events[64];
    const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_Event& e = events[i];
        if ((e.type == SDL_WINDOWEVENT && e.window.windowID == gameId && e.window.data1 == kMark) ||
            (e.type == SDL_KEYDOWN && e.key.windowID == gameId && e.key.keysym.unused == kMark) ||
            (e.type == SDL_MOUSEBUTTONDOWN && e.button.windowID == gameId && e.button.which == kMark))
            ++count;
    }
    return count;
}

// Pass 0: the game window's events go into the queue; pass 1: none of them
// may be left (and the quit comes, if asked for); the answer's pass: the box
// is answered (a click is pressed again until the pointer has reached the
// box).
void RunScript(const MessageBoxWindow::Pass& pass)
{
    g_script.texts.push_back(pass.text);
    g_script.passes = pass.number + 1;
    g_script.kind = pass.kind;
    if (SDL_Window* box = SDL_GetWindowFromID(pass.windowId))
        g_script.caption = SDL_GetWindowTitle(box);
    const Uint32 gameId = g_script.game ? SDL_GetWindowID(g_script.game) : 0;
    if (pass.number == 0 && gameId != 0) {
        PushWindowEvent(gameId, SDL_WINDOWEVENT_EXPOSED);
        PushWindowEvent(gameId, SDL_WINDOWEVENT_FOCUS_LOST);
        PushKey(gameId, SDLK_a, SDL_SCANCODE_A);
        PushButton(gameId, SDL_MOUSEBUTTONDOWN, 10, 10);
        PushWindowEvent(gameId, SDL_WINDOWEVENT_CLOSE);
        return;
    }
    if (pass.number == 1) {
        g_script.gameEventsLeftAtSecondPass = GameEventsQueued(gameId);
        if (g_script.quitAtSecond)
            PushQuit();
        if (g_script.signalAtSecond != 0)
            std::raise(g_script.signalAtSecond);
    }
    if (pass.number >= kGuardPasses) {
        g_script.guardHit = true;
        PushKey(pass.windowId, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        return;
    }
    if (pass.number == g_script.answerAt ||
        (g_script.answer == Answer::ClickOk && pass.number > g_script.answerAt && pass.number % 10 == 0))
        GiveAnswer(pass);
}

// A box under test: the real box (no presenter), driven by RunScript.
class ScriptedBox {
public:
    ScriptedBox(Answer answer, SDL_Window* game)
    {
        g_script = Script{};
        g_script.answer = answer;
        g_script.game = game;
        SetMessageBoxPresenter(nullptr);
        MessageBoxWindow::SetPassHook(&RunScript);
    }
    ~ScriptedBox()
    {
        MessageBoxWindow::SetPassHook(nullptr);
        g_script = Script{};
    }
    ScriptedBox(const ScriptedBox&) = delete;
    ScriptedBox& operator=(const ScriptedBox&) = delete;
};


} // namespace

TEST(MessageBoxWindowTest, ShowsTheTextAndEachAnswerClosesIt)
{
    SavedPlatformState platform; // the presenter and the stop flag
    struct Row {
        Answer answer;
        int kind;
    };
    const Row rows[] = {
        {Answer::Return, ErrorBoxWarning},
        {Answer::Escape, ErrorBoxError},
        {Answer::ClickOk, ErrorBoxWarning},
        {Answer::CloseButton, ErrorBoxWarning},
    };
    const std::string text =
        "The game could not save the saved games and the high scores; what was saved before is kept.";
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.answer));
        CWindow window;
        ASSERT_TRUE(window.Init(640, 480, 32, 0));
        StopRequested = 0;
        {
            ScriptedBox box(r.answer, nullptr);
            ShowMessageBox(r.kind, text.c_str());
            EXPECT_FALSE(g_script.guardHit) << "the box did not take its answer";
            ASSERT_FALSE(g_script.texts.empty()) << "no box window was shown";
            EXPECT_EQ(g_script.texts[0], BreakBoxLines((r.kind == ErrorBoxError ? "Error: " : "Warning: ") + text,
                                                        kBoxLineLength));
            EXPECT_EQ(g_script.caption, "Zephyrix: Skelvane");
            EXPECT_EQ(g_script.kind, r.kind);
        }
        EXPECT_EQ(StopRequested, r.kind == ErrorBoxError ? 1 : 0);
        EXPECT_FALSE(window.QuitReceived());
        EXPECT_EQ(window.PumpMessages(), 0);
        window.Release();
    }
}

TEST(MessageBoxWindowTest, AQuitWaitingWhenTheBoxOpensOrComingWhileItIsUpLeavesItUpUntilOk)
{
    SavedPlatformState platform;
    struct Row {
        const char* name;
        bool quitBefore;   // waiting in the queue when the box opens (the window closed at exit)
        bool quitWhileUp;  // comes at the box's second pass
    };
    const Row rows[] = {
        {"a quit waiting as the box opens", true, false},
        {"a quit while the box is up", false, true},
    };
    constexpr int kOkAt = 4;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CWindow window;
        ASSERT_TRUE(window.Init(640, 480, 32, 0));
        {
            ScriptedBox box(Answer::ClickOk, nullptr);
            g_script.answerAt = kOkAt;
            g_script.quitAtSecond = r.quitWhileUp;
            if (r.quitBefore)
                PushQuit();
            ShowMessageBox(ErrorBoxWarning, "Could Not Write Saved Games");
            EXPECT_FALSE(g_script.guardHit) << "the box did not take its OK";
            // Up at every pass up to the OK, and closed by it.
            EXPECT_GT(g_script.passes, kOkAt);
        }
        // The quit is the game window's, for its pump after the box.
        EXPECT_TRUE(window.QuitReceived());
        EXPECT_EQ(window.PumpMessages(), CWindow::QuitMessage);
        window.Release();
    }
}

TEST(MessageBoxWindowTest, TheGameWindowIsServicedWhileTheBoxWaits)
{
    SavedPlatformState platform;
    CWindow window;
    ASSERT_TRUE(window.Init(640, 480, 32, 0));
    window.SetStartupComplete(true);
    std::vector<WindowEvent> handled;
    window.SetEventHandler([&handled](const WindowEvent& e) { handled.push_back(e); });
    // The frame being drawn when the box comes is green.
    Fill(0, 1, 0);
    {
        ScriptedBox box(Answer::Return, window.GetHWND());
        ShowMessageBox(ErrorBoxWarning, "The game could not save the recorded level.");
        EXPECT_FALSE(g_script.guardHit);
        EXPECT_EQ(g_script.passes, 2);
        // Everything pushed for the game window at the first pass was taken by the second.
        EXPECT_EQ(g_script.gameEventsLeftAtSecondPass, 0);
    }
    // The focus change was the window's to handle; the key, the click and the
    // repaint did not reach the game, and the close waits for the pump.
    bool focusLost = false;
    for (const WindowEvent& e : handled) {
        EXPECT_NE(e.type, WindowEvent::Type::Key);
        EXPECT_NE(e.type, WindowEvent::Type::MouseButton);
        EXPECT_NE(e.type, WindowEvent::Type::Expose);
        focusLost = focusLost || e.type == WindowEvent::Type::FocusLost;
    }
    EXPECT_TRUE(focusLost);
    EXPECT_FALSE(window.IsMouseButtonDown());
    EXPECT_TRUE(window.QuitReceived());
    EXPECT_EQ(window.PumpMessages(), CWindow::QuitMessage);
    // The repaint and the box's drawing leave the frame being drawn as it was.
    unsigned char px[4] = {};
    ReadPixel(GL_BACK, 320, 240, px);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);
    window.SetEventHandler(nullptr);
    window.SetStartupComplete(false);
    window.Release();
}

TEST(MessageBoxWindowTest, ASignalEndsTheWaitingBoxAtOnceAndTheQuitReachesTheProgram)
{
    StartingSignalActions start; // all three taken, however the tests were started
    SavedPlatformState platform; // the quit signal's handlers too
    QuitSignal::Install();
    enum class Box { Owned, NoOwner, NotUp };
    struct Row {
        const char* name;
        int signal;
        Box box;
    };
    const Row rows[] = {
        {"SIGTERM under a box of the game window", SIGTERM, Box::Owned},
        {"SIGINT under a box of the game window", SIGINT, Box::Owned},
        {"SIGHUP under a box of the game window", SIGHUP, Box::Owned},
        {"SIGTERM under a box before the window", SIGTERM, Box::NoOwner},
        {"SIGINT under a box before the window", SIGINT, Box::NoOwner},
        {"SIGHUP under a box before the window", SIGHUP, Box::NoOwner},
        {"SIGTERM with no box up", SIGTERM, Box::NotUp},
        {"SIGHUP with no box up", SIGHUP, Box::NotUp},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QuitSignal::Remove(); // a fresh start: no signal yet
        QuitSignal::Install();
        CWindow window;
        if (r.box == Box::Owned || r.box == Box::NotUp) {
            ASSERT_TRUE(window.Init(640, 480, 32, 0));
        }
        if (r.box == Box::NotUp) {
            std::raise(r.signal);
        } else {
            ScriptedBox box(Answer::ClickOk, nullptr);
            g_script.answerAt = kGuardPasses + 1; // nothing but the signal answers it
            g_script.signalAtSecond = r.signal;
            ShowMessageBox(ErrorBoxWarning, "The high scores could not be read.");
            EXPECT_FALSE(g_script.guardHit) << "the box waited through the signal";
            EXPECT_EQ(g_script.passes, 2) << "the box did not end at the pass after the signal";
            // A box after the signal does not wait either: it is not shown.
            g_script.texts.clear();
            ShowMessageBox(ErrorBoxWarning, "The high scores could not be saved.");
            EXPECT_TRUE(g_script.texts.empty());
        }
        // The quit is the program's: the window's pump returns it, also for
        // a window that opens after a box that had none.
        if (r.box == Box::NoOwner) {
            ASSERT_TRUE(window.Init(640, 480, 32, 0));
        }
        EXPECT_EQ(window.PumpMessages(), CWindow::QuitMessage);
        EXPECT_TRUE(window.QuitReceived());
        window.Release();
    }
}
