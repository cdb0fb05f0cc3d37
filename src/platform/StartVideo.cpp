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


// The game takes no file or text dropped on its windows. With the drop
// events off before a window opens, SDL offers no window as a drop target,
// and so never hands the program a dropped name that it would have to free.
void RefuseDrops()
{
    constexpr Uint32 kDropEvents[] = {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE};
    for (Uint32 type : kDropEvents)
        SDL_EventState(type, SDL_DISABLE);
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
    bool started = false;
    for (int attempt = 1;; ++attempt) {
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (attempt == kTries || (started && !FellThroughPastTheDisplay()))
            break;
        if (started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Delay(static_cast<Uint32>(5 * attempt));
    }
    // Every start: the event states are SDL's defaults again once its
    // events have been shut down.
    if (started)
        RefuseDrops();
    return started;
}
