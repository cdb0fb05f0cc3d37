#pragma once
// For a test that opens the game's own window and draws into it: where no
// display is named (neither DISPLAY nor WAYLAND_DISPLAY) and no video driver
// was chosen, it asks for SDL's "offscreen" driver for its life, so the
// window opens with a GL context there too (the game itself counts a driver
// that shows nothing as no display, unless SDL_VIDEODRIVER asked for it).
// Anything else is left as it was.
#include "support/ScopedEnv.h"

#include <cstdlib>
#include <optional>

class OffscreenWithoutDisplay {
public:
    OffscreenWithoutDisplay()
    {
        if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY") && !Named("SDL_VIDEODRIVER"))
            m_driver.emplace("SDL_VIDEODRIVER", "offscreen");
    }

private:
    static bool Named(const char* variable)
    {
        const char* value = std::getenv(variable);
        return value && *value;
    }

    std::optional<ScopedEnv> m_driver;
};
