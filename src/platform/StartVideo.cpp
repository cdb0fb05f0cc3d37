#include "platform/StartVideo.h"

#include "platform/XServerErrors.h"

#include <SDL.h>

namespace {
// Started, but on a driver without the display the environment names.
bool FellThroughPastTheDisplay()
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked)
        return false; // the driver asked for is the one to use
    const char* display = SDL_getenv("DISPLAY");
    if (!display || !*display)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "x11") != 0 && SDL_strcmp(driver, "wayland") != 0;
}
} // namespace

bool StartVideo()
{
    // Eight tries over about 0.15 s: a refusal lasts a few milliseconds,
    // and a display that is not there at all fails every try.
    constexpr int kTries = 8;
    // SDL's own X error handler, set up as it opens the display, hands the
    // errors on to the one that stood before it.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        XServerErrors::Install();
    for (int attempt = 1;; ++attempt) {
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (attempt == kTries)
            return started;
        if (started && !FellThroughPastTheDisplay())
            return true;
        if (started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Delay(static_cast<Uint32>(5 * attempt));
    }
}
