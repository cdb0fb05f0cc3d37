#pragma once
// The program-wide state of the platform layer that tests change: the shared
// random seed, the frame timer, the global window's size, mouse button and
// latched press, the keyboard block, the stop flag, the message box
// presenter, the log file's open state, the working folder, the SDL drivers
// chosen through the environment, the frame pacing switch and the quit
// signal's handlers. A snapshot names what differs from another one; a
// SavedPlatformState puts everything back as it was when it was made.
#include "platform/ErrorBox.h"
#include "platform/PlatformGlobals.h"
#include "platform/QuitSignal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

struct PlatformSnapshot {
    std::int32_t sharedSeed = 0;
    VideoTimer timer;
    int timerMode = 0;
    int windowWidth = 0, windowHeight = 0;
    bool mouseButtonDown = false;
    bool mousePressLatched = false;
    decltype(CDirectInput::KeyboardState) keys{};
    unsigned char stopRequested = 0;
    MessageBoxPresenter presenter = nullptr;
    bool logOpen = false;
    std::filesystem::path folder;
    std::optional<std::string> videoDriver, audioDriver;
    bool framePacing = false;
    bool quitSignalInstalled = false;
    bool quitSignalRaised = false;

    static std::optional<std::string> Env(const char* name)
    {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }

    static PlatformSnapshot Take()
    {
        PlatformSnapshot s;
        s.sharedSeed = Random::GetSharedSeed();
        s.timer.Init(g_VideoTimer.GetMode()); // assignment copies all but the mode
        s.timer = g_VideoTimer;
        s.timerMode = g_VideoTimer.GetMode();
        // The window starts unsized (0 x 0), which no call can put back, and
        // resizing makes 0 into 1: both give the same one-pixel view.
        s.windowWidth = std::max(1, g_Window.GetClientWidth());
        s.windowHeight = std::max(1, g_Window.GetClientHeight());
        s.mouseButtonDown = g_Window.IsMouseButtonDown();
        s.mousePressLatched = g_Window.IsMousePressLatched();
        s.keys = g_DirectInput.KeyboardState;
        s.stopRequested = StopRequested;
        s.presenter = GetMessageBoxPresenter();
        s.logOpen = g_LogFile.IsOpen();
        std::error_code ec;
        s.folder = std::filesystem::current_path(ec);
        s.videoDriver = Env("SDL_VIDEODRIVER");
        s.audioDriver = Env("SDL_AUDIODRIVER");
        s.framePacing = CWindow::IsFramePacing();
        s.quitSignalInstalled = QuitSignal::IsInstalled();
        s.quitSignalRaised = QuitSignal::Raised();
        return s;
    }

    // What differs between this snapshot and a later one, empty when nothing.
    std::string Differences(const PlatformSnapshot& now) const
    {
        std::string d;
        auto add = [&d](bool differs, const char* what) {
            if (differs)
                d += d.empty() ? what : std::string(", ") + what;
        };
        add(sharedSeed != now.sharedSeed, "the shared random seed");
        add(timerMode != now.timerMode, "the frame timer's mode");
        add(windowWidth != now.windowWidth || windowHeight != now.windowHeight, "the global window's size");
        add(mouseButtonDown != now.mouseButtonDown, "the global window's mouse button");
        add(mousePressLatched != now.mousePressLatched, "the global window's latched mouse press");
        add(keys != now.keys, "the keyboard block");
        add(stopRequested != now.stopRequested, "StopRequested");
        add(presenter != now.presenter, "the message box presenter");
        add(logOpen != now.logOpen, "the log file's open state");
        add(folder != now.folder, "the working folder");
        add(videoDriver != now.videoDriver, "SDL_VIDEODRIVER");
        add(audioDriver != now.audioDriver, "SDL_AUDIODRIVER");
        add(framePacing != now.framePacing, "the frame pacing switch");
        add(quitSignalInstalled != now.quitSignalInstalled || quitSignalRaised != now.quitSignalRaised,
            "the quit signal's handlers");
        return d;
    }

    void Restore() const
    {
        Random::SetSharedSeed(sharedSeed);
        g_VideoTimer.Init(timerMode);
        g_VideoTimer = timer;
        if (std::max(1, g_Window.GetClientWidth()) != windowWidth ||
            std::max(1, g_Window.GetClientHeight()) != windowHeight)
            g_Window.ResizeWindow(windowWidth, windowHeight);
        g_Window.SetMouseButtonDown(mouseButtonDown);
        g_Window.SetMousePressLatched(mousePressLatched);
        g_DirectInput.KeyboardState = keys;
        CWindow::SetFramePacing(framePacing);
        if (QuitSignal::IsInstalled() != quitSignalInstalled || QuitSignal::Raised() != quitSignalRaised) {
            QuitSignal::Remove();
            if (quitSignalInstalled)
                QuitSignal::Install();
        }
        StopRequested = stopRequested;
        SetMessageBoxPresenter(presenter);
        if (!logOpen && g_LogFile.IsOpen())
            g_LogFile.Close();
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::current_path(folder, ec);
        for (auto [name, value] : {std::pair{"SDL_VIDEODRIVER", &videoDriver}, std::pair{"SDL_AUDIODRIVER", &audioDriver}}) {
            if (*value)
                ::setenv(name, (*value)->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
};

// Everything above as it was when this was made, put back when it goes.
class SavedPlatformState {
public:
    SavedPlatformState() : m_saved(PlatformSnapshot::Take()) {}
    ~SavedPlatformState() { m_saved.Restore(); }
    SavedPlatformState(const SavedPlatformState&) = delete;
    SavedPlatformState& operator=(const SavedPlatformState&) = delete;

private:
    PlatformSnapshot m_saved;
};
