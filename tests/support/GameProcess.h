#pragma once
// Runs the real program for end-to-end tests: the child process in a game
// folder, its windows found by process id, keys sent to them and the close
// request a title bar sends, through Xlib loaded at run time.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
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

// The program, started in a folder, with a dummy audio driver.
class Child {
public:
    explicit Child(const fs::path& folder)
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            if (::chdir(folder.c_str()) != 0)
                ::_exit(120);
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

    Xlib()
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
    }
    bool Ok() const { return OpenDisplay && CloseDisplay && InternAtom && SendEvent && Flush && GetWindowProperty && Free; }

    // How many pixels of the window's rectangle (from its top left) have
    // exactly that colour; -1 when the window cannot be read.
    long CountPixels(unsigned long window, int x, int y, int width, int height, std::uint8_t r, std::uint8_t g,
                     std::uint8_t b)
    {
        if (!GetImage)
            return -1;
        Display* d = OpenDisplay(nullptr);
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
        Display* d = OpenDisplay(nullptr);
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

// The id of a visible window of that process with the program's title, 0 when
// none appears in time. Tests may run side by side on one X server.
inline unsigned long FindWindow(pid_t pid, int seconds, unsigned long notThis = 0)
{
    for (int i = 0; i < seconds * 10; ++i) {
        std::string ids = Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                " --name '^Zephyrix: Skelvane$' 2>/dev/null");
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

inline std::string Geometry(unsigned long window)
{
    return Shell("xdotool getwindowgeometry " + std::to_string(window) + " 2>/dev/null");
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
