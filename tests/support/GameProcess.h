#pragma once
// Runs the real program for end-to-end tests: each test starts its own X
// server, so no other test's windows, focus or keys get in the way; the child
// process runs in a game folder on that server, its windows are found by
// process id once mapped, focused before any key goes to them, and closed
// with the request a title bar sends, through Xlib loaded at run time.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Last: Xlib defines short macro names (None, Status, Bool).
#include <X11/Xlib.h>

namespace e2e {
namespace fs = std::filesystem;

inline const std::string kProgram = std::string(ZX_GAME_DIR) + "/../zephyrix";

inline void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A private Xvfb for one test, on a display number the server picks itself
// (-displayfd), so tests running side by side never share one. Ended with
// the test.
class XServer {
public:
    XServer()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives the test
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            // -noreset: the program leaves the server without a client for a
            // moment when the setup dialog closes and before the game window
            // opens; a server that resets then drops the new connection.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     "-noreset", static_cast<char*>(nullptr));
            ::_exit(121);
        }
        ::close(fds[1]);
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (m_pid > 0 && ::poll(&p, 1, 30000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~XServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", empty when the server did not come up.
    const std::string& Display() const { return m_display; }
    bool Ok() const { return !m_display.empty(); }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The program, started in a folder on an X display, with a dummy audio driver.
class Child {
public:
    Child(const fs::path& folder, const std::string& display)
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the test
            if (::chdir(folder.c_str()) != 0)
                ::_exit(120);
            ::setenv("DISPLAY", display.c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Under the sanitizers: SDL unloads the GL and X libraries at exit, and
            // what they keep is then reported without a module to suppress it by.
            // The program's own leaks are checked by the in-process tests.
            std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
            asan += asan.empty() ? "detect_leaks=0" : ":detect_leaks=0";
            ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
            ::execl(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr));
            ::_exit(121);
        }
    }
    ~Child()
    {
        if (m_pid > 0 && !m_done) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // The exit status, or -1 when it has not ended within the time given.
    int Wait(int seconds)
    {
        for (int i = 0; i < seconds * 20; ++i) {
            int status = 0;
            pid_t r = ::waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) {
                m_done = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            Pause(50);
        }
        return -1;
    }
    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    bool m_done = false;
};

// The few Xlib calls the test needs, looked up at run time.
struct Xlib {
    void* lib = nullptr;
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    Status (*SendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*Flush)(Display*) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    XImage* (*GetImage)(Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int) = nullptr;
    Status (*GetWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*GetInputFocus)(Display*, Window*, int*) = nullptr;

    std::string display;

    explicit Xlib(std::string displayName) : display(std::move(displayName))
    {
        lib = ::dlopen("libX11.so.6", RTLD_NOW);
        if (!lib)
            return;
        OpenDisplay = reinterpret_cast<decltype(OpenDisplay)>(::dlsym(lib, "XOpenDisplay"));
        CloseDisplay = reinterpret_cast<decltype(CloseDisplay)>(::dlsym(lib, "XCloseDisplay"));
        InternAtom = reinterpret_cast<decltype(InternAtom)>(::dlsym(lib, "XInternAtom"));
        SendEvent = reinterpret_cast<decltype(SendEvent)>(::dlsym(lib, "XSendEvent"));
        Flush = reinterpret_cast<decltype(Flush)>(::dlsym(lib, "XFlush"));
        GetWindowProperty = reinterpret_cast<decltype(GetWindowProperty)>(::dlsym(lib, "XGetWindowProperty"));
        Free = reinterpret_cast<decltype(Free)>(::dlsym(lib, "XFree"));
        GetImage = reinterpret_cast<decltype(GetImage)>(::dlsym(lib, "XGetImage"));
        GetWindowAttributes = reinterpret_cast<decltype(GetWindowAttributes)>(::dlsym(lib, "XGetWindowAttributes"));
        GetInputFocus = reinterpret_cast<decltype(GetInputFocus)>(::dlsym(lib, "XGetInputFocus"));
        // A window that has just gone answers with an error, which Xlib's own
        // handler turns into an exit of the test: the calls report failure.
        using ErrorHandler = int (*)(Display*, XErrorEvent*);
        auto setErrorHandler =
            reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(::dlsym(lib, "XSetErrorHandler"));
        if (setErrorHandler)
            setErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    bool Ok() const
    {
        return OpenDisplay && CloseDisplay && InternAtom && SendEvent && Flush && GetWindowProperty && Free &&
               GetWindowAttributes && GetInputFocus;
    }

    // The window is mapped (and its parents too) and holds the keyboard focus.
    bool IsViewableAndFocused(unsigned long window)
    {
        Display* d = OpenDisplay(display.c_str());
        if (!d)
            return false;
        XWindowAttributes attributes{};
        const bool viewable = GetWindowAttributes(d, window, &attributes) != 0 && attributes.map_state == IsViewable;
        Window focus = 0;
        int revert = 0;
        GetInputFocus(d, &focus, &revert);
        CloseDisplay(d);
        return viewable && focus == window;
    }

    // How many pixels of the window's rectangle (from its top left) have
    // exactly that colour; -1 when the window cannot be read.
    long CountPixels(unsigned long window, int x, int y, int width, int height, std::uint8_t r, std::uint8_t g,
                     std::uint8_t b)
    {
        if (!GetImage)
            return -1;
        Display* d = OpenDisplay(display.c_str());
        if (!d)
            return -1;
        XImage* image = GetImage(d, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                 ~0UL, ZPixmap);
        long count = -1;
        if (image) {
            count = 0;
            for (int row = 0; row < height; ++row)
                for (int col = 0; col < width; ++col) {
                    unsigned long p = image->f.get_pixel(image, col, row);
                    if (((p & image->red_mask) >> 16) == r && ((p & image->green_mask) >> 8) == g &&
                        (p & image->blue_mask) == b)
                        ++count;
                }
            image->f.destroy_image(image);
        }
        CloseDisplay(d);
        return count;
    }

    // What the close button of a title bar sends.
    bool SendDeleteWindow(unsigned long window)
    {
        Display* d = OpenDisplay(display.c_str());
        if (!d)
            return false;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = InternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(InternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        Status s = SendEvent(d, window, False, NoEventMask, &e);
        Flush(d);
        CloseDisplay(d);
        return s != 0;
    }
};

inline std::string Shell(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    ::pclose(p);
    return out;
}

// xdotool on that display; its output.
inline std::string XdoTool(const std::string& display, const std::string& arguments)
{
    return Shell("DISPLAY=" + display + " xdotool " + arguments + " 2>/dev/null");
}

// The id of a mapped window of that process with the program's title, 0 when
// none appears in time.
inline unsigned long FindWindow(const std::string& display, pid_t pid, int seconds, unsigned long notThis = 0)
{
    for (int i = 0; i < seconds * 10; ++i) {
        std::string ids = XdoTool(display, "search --all --onlyvisible --pid " + std::to_string(pid) +
                                               " --name '^Zephyrix: Skelvane$'");
        std::size_t at = 0;
        while (at < ids.size()) {
            std::size_t end = ids.find('\n', at);
            if (end == std::string::npos)
                end = ids.size();
            if (end > at) {
                unsigned long id = std::stoul(ids.substr(at, end - at));
                if (id != notThis)
                    return id;
            }
            at = end + 1;
        }
        Pause(100);
    }
    return 0;
}

inline std::string Geometry(const std::string& display, unsigned long window)
{
    return XdoTool(display, "getwindowgeometry " + std::to_string(window));
}

// Waits until the window is mapped, gives it the keyboard focus and waits
// until it has it: the server is the test's own and has no window manager,
// so nothing takes the focus away again. False when that does not happen
// within ten seconds.
inline bool Focus(Xlib& x, unsigned long window)
{
    const std::string id = std::to_string(window);
    for (int i = 0; i < 100; ++i) {
        XdoTool(x.display, "windowfocus --sync " + id);
        if (x.IsViewableAndFocused(window))
            return true;
        Pause(100);
    }
    return false;
}

// Keys pressed on the keyboard (through XTEST, as a real one would be, so
// SDL's keyboard state follows) once the window is mapped and focused:
// xdotool arguments such as "key Return" or "keydown Control_L".
inline bool Keys(Xlib& x, unsigned long window, const std::string& keys)
{
    if (!Focus(x, window))
        return false;
    XdoTool(x.display, keys);
    return true;
}

// A key held down until the program has taken it (taken() is true), for at
// most the seconds given, then released: a toolkit that reads the keyboard
// once a frame misses a press and release that both fall between two of its
// frames. True when it was taken.
template <typename Taken>
bool HoldKeyUntil(Xlib& x, unsigned long window, const std::string& key, int seconds, Taken taken)
{
    if (!Keys(x, window, "keydown " + key))
        return false;
    bool done = false;
    for (int i = 0; i < seconds * 10 && !(done = taken()); ++i)
        Pause(100);
    XdoTool(x.display, "keyup " + key);
    return done;
}

inline std::vector<std::uint8_t> Prefs(std::int32_t w, std::int32_t h, std::uint8_t fullscreen, std::uint8_t useDefault)
{
    std::vector<std::uint8_t> v = {'R', 'E', 'S', 'P'};
    for (std::int32_t x : {w, h})
        for (int i = 0; i < 4; ++i)
            v.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(x) >> (8 * i)));
    v.push_back(fullscreen);
    v.push_back(useDefault);
    return v;
}

} // namespace e2e
