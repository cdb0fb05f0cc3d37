#pragma once
// Drives a blocking menu screen from its frame hook: each frame advances the
// fake clock and runs what the script holds for that frame (a pointer move, a
// mouse button, a key), so a screen is worked through by the same input a
// player gives it. Pixel probes read the frame just swapped (640 x 480 view).
#include "FakeMenuInput.h"
#include "support/GlTestContext.h"
#include "menus/CMenuEngine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace screens {

inline std::int32_t Pack(int x, int y)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                     static_cast<std::uint32_t>(x & 0xFFFF));
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
};

// A pixel of the drawn frame, y from the top of the 640 x 480 layout.
inline Rgb Probe(int x, int layoutY)
{
    unsigned char p[4] = {};
    GlTestContext::ReadPixel(x, 480 - layoutY, p);
    return {p[0], p[1], p[2]};
}

// Texts are white on the coloured sky: a row holds white when some pixel of
// it is near white.
inline bool RowHasWhite(int layoutY, int x0, int x1)
{
    for (int x = x0; x < x1; ++x) {
        const Rgb c = Probe(x, layoutY);
        if (c.r > 220 && c.g > 220 && c.b > 220)
            return true;
    }
    return false;
}

class ScreenScript {
public:
    using Step = std::function<void()>;
    ScreenScript(CMenuEngine& menu, double frameTime, std::function<void(double)> advance)
        : m_menu(menu), m_frameTime(frameTime), m_advance(std::move(advance))
    {
        m_menu.SetFrameHook([this] { OnFrame(); });
    }
    ~ScreenScript() { m_menu.SetFrameHook({}); }
    ScreenScript(const ScreenScript&) = delete;
    ScreenScript& operator=(const ScreenScript&) = delete;

    // Runs step on the given frame counted from the first frame after the
    // fade-in ended (frame 0 = the first settled frame).
    void At(int frame, Step step) { m_steps[frame].push_back(std::move(step)); }
    // A mouse click on a layout point: move, press, release a frame apart.
    void ClickAt(int frame, int x, int y)
    {
        At(frame, [this, x, y] { m_menu.OnMouseMove(Pack(x, y)); });
        At(frame + 2, [] { FakeMenuInput::Buttons(true); });
        At(frame + 4, [] { FakeMenuInput::Buttons(false); });
    }
    // A key held for a few frames.
    void KeyAt(int frame, std::uint8_t scanCode, int held = 3)
    {
        At(frame, [scanCode] { FakeMenuInput::Key(scanCode, true); });
        At(frame + held, [scanCode] { FakeMenuInput::Key(scanCode, false); });
    }
    // Every frame while the screen is settled (not fading).
    void EverySettledFrame(Step step) { m_every = std::move(step); }

    int Frames() const { return m_frames; }
    int SettledFrames() const { return m_settled; }

private:
    void OnFrame()
    {
        ++m_frames;
        if (!m_menu.IsFadingIn() && !m_menu.IsFadingOut()) {
            auto it = m_steps.find(m_settled);
            if (it != m_steps.end())
                for (Step& s : it->second)
                    s();
            if (m_every)
                m_every();
            ++m_settled;
        }
        m_advance(m_frameTime);
    }

    CMenuEngine& m_menu;
    double m_frameTime;
    std::function<void(double)> m_advance;
    std::map<int, std::vector<Step>> m_steps;
    Step m_every;
    int m_frames = 0;
    int m_settled = 0;
};

} // namespace screens
