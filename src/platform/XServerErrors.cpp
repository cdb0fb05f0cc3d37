/*
 * Keeps a ring of X window ids that NoteDestroying fills and the error handler searches through
 * IsPassedOver, so a late BadWindow about such a window is logged and dropped. Other errors go on
 * to the handler that Install saved.
 */
#include "platform/XServerErrors.h"

#include "platform/Trace.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace {
// The handler may run on whichever thread reads the error.
std::atomic<unsigned long> g_destroyed[XServerErrors::kRememberedWindows] = {};
std::atomic<unsigned> g_next{0};

int (*g_previous)(Display*, XErrorEvent*) = nullptr;

int OnXError(Display* display, XErrorEvent* error)
{
    if (XServerErrors::IsPassedOver(error->error_code, error->resourceid)) {
        ZX_LOGF("X Error BadWindow (request %d) for window 0x%lx, which the game has closed",
                static_cast<int>(error->request_code), error->resourceid);
        return 0;
    }
    return g_previous ? g_previous(display, error) : 0;
}
} // namespace

void XServerErrors::Install()
{
    // Asked without changing it: set and put back at once.
    auto current = XSetErrorHandler(nullptr);
    XSetErrorHandler(current);
    // A repeated call must not save OnXError as its own predecessor, or passing an error on would
    // recurse without end.
    if (current == &OnXError)
        return;
    g_previous = XSetErrorHandler(&OnXError);
}

void XServerErrors::NoteDestroying(SDL_Window* window)
{
    if (!window)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    // The counter only grows and the remainder picks the slot, so the 65th id overwrites the
    // first.
    const unsigned slot = g_next.fetch_add(1) % kRememberedWindows;
    g_destroyed[slot].store(static_cast<unsigned long>(info.info.x11.window));
}

bool XServerErrors::IsPassedOver(int errorCode, unsigned long resource)
{
    // Unused slots hold 0, so a resource of 0 would match one of them.
    if (errorCode != BadWindow || resource == 0)
        return false;
    for (const auto& id : g_destroyed)
        if (id.load() == resource)
            return true;
    return false;
}
