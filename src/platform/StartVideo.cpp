#include "platform/StartVideo.h"

#include "platform/Trace.h"
#include "platform/XServerErrors.h"

#include <SDL.h>

namespace {
// SDL_VIDEODRIVER (or its hint) names the driver to use: SDL tries no other.
bool DriverAskedFor()
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

bool Named(const char* variable)
{
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Started, but on a driver without the display the environment names.
bool FellThroughPastTheDisplay()
{
    if (DriverAskedFor() || !Named("DISPLAY"))
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "x11") != 0 && SDL_strcmp(driver, "wayland") != 0;
}

// SDL's drivers that draw into memory only: nothing they show reaches a screen.
bool ShowsNothing(const char* driver)
{
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// Says, as SDL's error, why the driver SDL fell back on is no display.
void SetNoDisplayError(const char* driver)
{
    char named[200];
    if (Named("DISPLAY"))
        SDL_snprintf(named, sizeof named, "the X display \"%s\" (DISPLAY) could not be opened",
                     SDL_getenv("DISPLAY"));
    else if (Named("WAYLAND_DISPLAY"))
        SDL_snprintf(named, sizeof named, "the Wayland display \"%s\" (WAYLAND_DISPLAY) could not be opened",
                     SDL_getenv("WAYLAND_DISPLAY"));
    else
        SDL_strlcpy(named, "neither DISPLAY nor WAYLAND_DISPLAY names one", sizeof named);
    SDL_SetError("No display: %s, and SDL's video driver \"%s\" shows nothing", named, driver);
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

bool StartVideo(VideoUse use)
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
    if (started && use == VideoUse::Shown && !DriverAskedFor() && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        char driver[32];
        SDL_strlcpy(driver, SDL_GetCurrentVideoDriver(), sizeof driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SetNoDisplayError(driver);
        started = false;
    }
    if (!started) {
        ZX_LOGF("Could not start the video: %s", SDL_GetError());
        return false;
    }
    // Every start: the event states are SDL's defaults again once its
    // events have been shut down.
    RefuseDrops();
    return true;
}
