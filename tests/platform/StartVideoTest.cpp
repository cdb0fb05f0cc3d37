// The game takes nothing dropped on its windows: neither the game's window
// nor a dialog offers itself to the desktop as a drop target, so no dropped
// file or text reaches the program as an event with a string to free.
#include "platform/StartVideo.h"

#include "platform/CWindow.h"
#include "platform/DialogWindow.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <functional>

// Last: Xlib defines short macro names (None, Status, Bool).
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>

namespace {

// Whether the X window behind an SDL window announces that it takes drops
// (the XdndAware property a drag source looks for).
bool AnnouncesDrops(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        ADD_FAILURE() << "no X window";
        return true;
    }
    Display* display = info.info.x11.display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, info.info.x11.window, XInternAtom(display, "XdndAware", False), 0, 1, False,
                       AnyPropertyType, &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return type != 0;
}

} // namespace

TEST(StartVideoTest, NoWindowOfTheGameIsADropTarget)
{
    struct Row {
        const char* name;
        std::function<void(const std::function<void(SDL_Window*)>&)> open;
    };
    const Row rows[] = {
        {"the game's window",
         [](const std::function<void(SDL_Window*)>& check) {
             CWindow window;
             ASSERT_TRUE(window.Init(640, 480, 32, 0)) << SDL_GetError();
             check(window.GetHWND());
             window.Release();
         }},
        {"a dialog",
         [](const std::function<void(SDL_Window*)>& check) {
             DialogWindow dialog;
             ASSERT_TRUE(dialog.Open("drops", 160, 120)) << SDL_GetError();
             check(dialog.GetWindow());
             dialog.Close();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.open([](SDL_Window* window) {
            EXPECT_FALSE(AnnouncesDrops(window));
            constexpr Uint32 kDropEvents[] = {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE};
            for (Uint32 type : kDropEvents)
                EXPECT_EQ(SDL_EventState(type, SDL_QUERY), SDL_DISABLE) << "event type " << type;
        });
    }
}
