#pragma once
// Drives a blocking menu screen from its frame hook: a list of steps, each
// waiting for a screen type to stand (faded in) before it acts, with at least
// a few frames between steps so every control sees each press and release.
// The clock moves on one frame time per frame. A script that runs too long
// ends the menu, so a stuck screen fails its test instead of hanging it.
#include "FakeMenuInput.h"
#include "menus/CMenuEngine.h"
#include "platform/VideoTimer.h"

#include <cstdint>
#include <functional>
#include <vector>

class MenuScript {
public:
    static constexpr int kAnyScreen = -1;
    static constexpr int kMaxFrames = 20000;

    MenuScript(CMenuEngine& menu, void (*advance)(double), double frameTime = 0.02)
        : m_menu(&menu), m_advance(advance), m_frameTime(frameTime)
    {
    }

    // An action once the screen stands (or at once for kAnyScreen).
    MenuScript& On(int screen, std::function<void()> action, int gap = 3)
    {
        m_steps.push_back({screen, std::move(action), gap});
        return *this;
    }
    // The pointer to a layout point, the left button down, then up.
    MenuScript& Click(int screen, int x, int y)
    {
        On(screen, [this, x, y] {
            m_menu->OnMouseMove(Pack(x, y));
        });
        On(kAnyScreen, [] { FakeMenuInput::Buttons(true); }, 2);
        return On(kAnyScreen, [] { FakeMenuInput::Buttons(false); }, 2);
    }
    // A key down for a few frames, then up.
    MenuScript& Tap(int screen, std::uint8_t scanCode)
    {
        On(screen, [scanCode] { FakeMenuInput::Key(scanCode, true); });
        return On(kAnyScreen, [scanCode] { FakeMenuInput::Key(scanCode, false); }, 3);
    }
    // Runs on every frame after the steps' action, if given.
    void EveryFrame(std::function<void()> watch) { m_watch = std::move(watch); }

    void Install()
    {
        m_menu->SetFrameHook([this] { OnFrame(); });
    }
    bool Finished() const { return m_next >= m_steps.size(); }
    bool TimedOut() const { return m_timedOut; }
    int Frame() const { return m_frame; }

    static std::int32_t Pack(int x, int y)
    {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                         static_cast<std::uint32_t>(x & 0xFFFF));
    }

private:
    struct Step {
        int screen;
        std::function<void()> action;
        int gap;
    };
    void OnFrame()
    {
        ++m_frame;
        if (m_next < m_steps.size()) {
            const Step& step = m_steps[m_next];
            // Faded in and not fading out (the last frame of a fade-out has ended
            // its fade but shows black).
            const bool standing = !m_menu->IsFadingIn() && !m_menu->IsFadingOut() && m_menu->IsInMenu() &&
                                  m_menu->GetFadeAlpha() == 0.0f;
            const bool ready = step.screen == kAnyScreen || (standing && m_menu->GetScreenType() == step.screen);
            if (ready && m_frame - m_lastAction >= step.gap) {
                m_lastAction = m_frame;
                ++m_next;
                step.action();
            }
        }
        if (m_watch)
            m_watch();
        if (m_frame > kMaxFrames) {
            m_timedOut = true;
            m_menu->SetRunning(false);
        }
        m_advance(m_frameTime);
    }

    CMenuEngine* m_menu;
    void (*m_advance)(double);
    double m_frameTime;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_frame = 0;
    int m_lastAction = 0;
    bool m_timedOut = false;
    std::function<void()> m_watch;
};
