#include "platform/CWindow.h"

#include "platform/AsyncInput.h"
#include "platform/PendingDraws.h"
#include "platform/PlatformGlobals.h"
#include "platform/QuitSignal.h"
#include "platform/RendererThreads.h"
#include "platform/ScanCodeTable.h"
#include "platform/StartVideo.h"
#include "platform/ErrorBox.h"
#include "platform/GlContextScope.h"
#include "platform/IconFile.h"
#include "platform/Trace.h"
#include "platform/XServerErrors.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr const char* kWindowTitle = "Zephyrix: Skelvane";

// A window that cannot get a matching GL visual or pixel format fails at creation.
bool IsPixelFormatError(const char* error)
{
    return error && (std::strstr(error, "visual") || std::strstr(error, "pixel format") ||
                     std::strstr(error, "GL config"));
}
} // namespace

CWindow::CWindow() = default;

CWindow::~CWindow()
{
    if (!m_released && (m_window || m_context || m_videoStarted))
        Release();
}

bool CWindow::Init(int width, int height, int depth, int fullscreen)
{
    g_LogFile.Write("\n");
    g_LogFile.LogFunctionEntry(ZX_SOURCE, __LINE__, "CWindow::Init");
    auto fail = [](int line, const char* text) {
        g_LogFile.WriteMessage(ZX_SOURCE, line, text);
        g_LogFile.LogFunctionExit(ZX_SOURCE, line);
        g_LogFile.Write("\n");
        return false;
    };
    m_width = width;
    m_height = height;
    m_wantFullscreen = fullscreen == 1;
    m_quit = false;
    m_released = 0;

    // Before the GL driver loads: it takes its thread count once.
    RendererThreads::SetUnlessSet();
    if (!m_videoStarted) {
        if (!StartVideo())
            return fail(__LINE__, "RegisterClass Failed");
        m_videoStarted = true;
    }

    // Pixel format: double buffered RGB(A), no depth, stencil or accumulation.
    int bits = depth;
    if (bits != 16 && bits != 32) {
        SDL_DisplayMode desktop;
        bits = (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && SDL_BITSPERPIXEL(desktop.format) == 16)
                   ? 16
                   : 32;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits == 16 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits == 16 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits == 16 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (m_wantFullscreen) {
        // The desktop keeps its mode. The window is made at the desktop's size
        // from the start, so it covers the screen even where no window manager
        // acts on the full-screen request.
        int fullW = width, fullH = height;
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(0, &bounds) == 0) {
            fullW = bounds.w;
            fullH = bounds.h;
        }
        m_window = SDL_CreateWindow(kWindowTitle, 0, 0, fullW, fullH,
                                    flags | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    } else {
        m_window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, flags);
    }
    if (!m_window) {
        if (IsPixelFormatError(SDL_GetError())) {
            const char* text = "Your Video Card Does Not Support The Mode Selected, Please Try Another";
            ReportError(ErrorBoxError, text);
            return fail(__LINE__, text);
        }
        return fail(__LINE__, m_wantFullscreen ? "Fullscreen Window == NULL" : "Windowed Window == NULL");
    }

    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
        return fail(__LINE__, "Unable To Create Render Context");
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0)
        return fail(__LINE__, "Unable To Make Render Current");
    SDL_GL_SetSwapInterval(1);

    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
    SetWindowIcon();
    SDL_ShowCursor(SDL_ENABLE);
    if (!m_gameCursor)
        MakeGameCursor();
    if (m_gameCursor)
        SDL_SetCursor(m_gameCursor);
    SetMessageBoxOwner(this);
    TakeRefreshRate();
    InitGL();
    m_fullscreen = m_wantFullscreen ? 1 : 0;
    ZX_LOG("Window Setup Complete!");
    g_LogFile.LogFunctionExit(ZX_SOURCE, __LINE__);
    g_LogFile.Write("\n");
    return true;
}

void CWindow::InitGL()
{
    PendingDraws::Flush();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    int drawW = m_width, drawH = m_height;
    if (m_window)
        SDL_GL_GetDrawableSize(m_window, &drawW, &drawH);
    ResizeWindow(drawW, drawH);
}

void CWindow::Release()
{
    ZX_TRACE("CWindow::Release");
    if (m_fullscreen == 1)
        SDL_ShowCursor(SDL_ENABLE);
    SetMessageBoxOwner(nullptr);
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    if (m_gameCursor) {
        SDL_FreeCursor(m_gameCursor);
        m_gameCursor = nullptr;
    }
    m_cursorFromFile = false;
    m_iconSet = false;
    if (m_window) {
        XServerErrors::NoteDestroying(m_window);
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
    m_fullscreen = 0;
    m_released = 1;
    ZX_LOG("Released Window");
}

namespace {
// An SDL surface over an image's straight RGBA pixels (it does not own them).
SDL_Surface* SurfaceOf(const IconFile& image)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Pixels().data()), image.Width(),
                                              image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
}
} // namespace

void CWindow::SetWindowIcon()
{
    m_iconSet = false;
    IconFile icon;
    if (!icon.Load(kIconPath, IconFile::KindIcon)) {
        ZX_LOGF("Could Not Load Icon %s: %s", kIconPath, icon.Error().c_str());
        return;
    }
    SDL_Surface* surface = SurfaceOf(icon);
    if (!surface) {
        ZX_LOGF("Could Not Load Icon %s: %s", kIconPath, SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
    m_iconSet = true;
}

void CWindow::MakeGameCursor()
{
    m_cursorFromFile = false;
    IconFile cursor;
    if (cursor.Load(kCursorPath, IconFile::KindCursor)) {
        if (SDL_Surface* surface = SurfaceOf(cursor)) {
            m_gameCursor = SDL_CreateColorCursor(surface, cursor.HotX(), cursor.HotY());
            SDL_FreeSurface(surface);
        }
        if (!m_gameCursor)
            ZX_LOGF("Could Not Load Cursor %s: %s", kCursorPath, SDL_GetError());
    } else {
        ZX_LOGF("Could Not Load Cursor %s: %s", kCursorPath, cursor.Error().c_str());
    }
    m_cursorFromFile = m_gameCursor != nullptr;
    // Without its own cursor the game points with the system's arrow.
    if (!m_gameCursor)
        m_gameCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

bool CWindow::QueryDesktopSize(int& width, int& height)
{
    if (!m_videoStarted) {
        if (!StartVideo())
            return false;
        m_videoStarted = true;
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0)
        return false;
    width = desktop.w;
    height = desktop.h;
    return true;
}

void CWindow::StopVideo()
{
    if (!m_videoStarted || m_window)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_videoStarted = false;
}

CWindow::ViewRect CWindow::ComputeViewRect(int width, int height)
{
    ViewRect v;
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    // The largest 4:3 rectangle that fits, centred.
    long long w = v.width, h = v.height;
    if (w * 3 > h * 4) {
        long long fitW = h * 4 / 3;
        v.x = static_cast<int>((w - fitW) / 2);
        v.width = static_cast<int>(std::max(fitW, 1LL));
    } else {
        long long fitH = w * 3 / 4;
        v.y = static_cast<int>((h - fitH) / 2);
        v.height = static_cast<int>(std::max(fitH, 1LL));
    }
    return v;
}

void CWindow::ResizeWindow(int width, int height)
{
    ZX_TRACE("CWindow::ResizeWindow");
    if (height <= 0)
        height = 1;
    if (width <= 0)
        width = 1;
    m_width = width;
    m_height = height;
    ZX_LOGF("New Window SizeX %d", width);
    ZX_LOGF("New Window SizeY %d", height);
    m_view = ComputeViewRect(width, height);
    if (!m_context)
        return;
    PendingDraws::Flush();
    // glClear ignores the viewport, so every frame's clear also blackens the bars.
    glViewport(m_view.x, m_view.y, m_view.width, m_view.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 640.0, 0.0, 480.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

CWindow::RendererInfo CWindow::GetRendererInfo() const
{
    if (s_rendererSource)
        return s_rendererSource();
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "");
    };
    return RendererInfo{text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION)};
}

CWindow::PixelBox CWindow::MapToPixels(const ViewRect& view, double x, double y, double width, double height)
{
    const double sx = view.width / 640.0;
    const double sy = view.height / 480.0;
    PixelBox box;
    box.x = view.x + static_cast<int>(sx * x);
    box.y = view.y + static_cast<int>(sy * y);
    box.width = static_cast<int>(sx * width);
    box.height = static_cast<int>(sy * height);
    return box;
}

void CWindow::SetScissor(double x, double y, double width, double height) const
{
    const PixelBox box = MapToPixels(m_view, x, y, width, height);
    PendingDraws::Flush();
    glScissor(box.x, box.y, std::max(box.width, 0), std::max(box.height, 0));
}

int CWindow::ScaleToDrawable(int windowCoordinate, int windowSize, int drawableSize)
{
    // On a high-density display the drawable has more pixels than the window.
    if (windowSize <= 0 || drawableSize <= 0 || windowSize == drawableSize)
        return windowCoordinate;
    return static_cast<int>(static_cast<long long>(windowCoordinate) * drawableSize / windowSize);
}

std::int32_t CWindow::PackMousePosition(int windowX, int windowY) const
{
    int viewTop = m_height - (m_view.y + m_view.height);
    int x = std::clamp(windowX - m_view.x, 0, m_view.width - 1);
    int y = std::clamp(windowY - viewTop, 0, m_view.height - 1);
    auto packed = (static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF);
    return static_cast<std::int32_t>(packed);
}

namespace {
// The window's own events (the quit, the application's, the display's and
// the window's): SDL numbers them below the keyboard's.
bool IsWindowsOwnEvent(Uint32 type)
{
    return type < SDL_KEYDOWN;
}
} // namespace

bool CWindow::HandInputEvents(bool& pressed)
{
    SDL_Event event;
    SDL_Event lastMotion;
    bool haveMotion = false;
    bool ended = false;
    // Every event up to the window's next is taken from the queue's head:
    // the keyboard's and the pointer's (the wheel too, which the game does
    // not use), and the other devices' numbered above them (controllers,
    // sound devices, touch), which the handler drops. Taken in their place,
    // these keep the run in the queue's order and drain: stopping at one
    // would hold the keys behind it for a pass, and one left waiting would
    // later take a pass's window event.
    for (;;) {
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
            IsWindowsOwnEvent(event.type))
            break;
        // A button pressed in this pass is down for a whole pass: its release,
        // and what comes after it, wait for the next.
        if (event.type == SDL_MOUSEBUTTONUP && pressed) {
            ended = true;
            break;
        }
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1)
            break;
        if (event.type == SDL_MOUSEMOTION) {
            lastMotion = event;
            haveMotion = true;
            continue;
        }
        // Of consecutive moves only the last counts, in its place.
        if (haveMotion)
            HandleMouseMotion(lastMotion);
        haveMotion = false;
        const bool wasDown = m_mouseButtonDown;
        HandleMessage(event);
        if (!wasDown && m_mouseButtonDown)
            pressed = true;
    }
    if (haveMotion)
        HandleMouseMotion(lastMotion);
    return !ended;
}

int CWindow::PumpMessages()
{
    // Every loop pumps once a pass: the log reaches its file at least once a frame.
    g_LogFile.FlushIfDirty();
    if (m_quit)
        return QuitMessage;
    if (QuitSignal::Take())
        return QuitOnSignal();
    SDL_PumpEvents();
    // The keys and the mouse up to the first event of the window's own, that
    // event, then the keys and the mouse behind it up to the window's next:
    // the input layer sees the keys in their order, none before a window
    // event in front of it (a focus loss forgets the keys held before it),
    // and the window's own events wait one a pass.
    bool pressed = false;
    if (!HandInputEvents(pressed))
        return m_quit ? QuitMessage : 0;
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
        HandleMessage(event) == QuitMessage)
        return QuitMessage;
    HandInputEvents(pressed);
    return m_quit ? QuitMessage : 0;
}

int CWindow::QuitOnSignal()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    return HandleMessage(quit);
}

void CWindow::SwapBuffers()
{
    g_LogFile.FlushIfDirty();
    if (!m_window)
        return;
    PendingDraws::Flush();
    SDL_GL_SwapWindow(m_window);
    if (s_framePacing)
        m_pacer.FrameDone();
}

void CWindow::SwapProgressFrame()
{
    g_LogFile.FlushIfDirty();
    if (!m_window)
        return;
    PendingDraws::Flush();
    SDL_GL_SwapWindow(m_window);
    m_pacer.Reset();
}

void CWindow::TakeRefreshRate()
{
    // The display's current mode tells its refresh; the window's full-screen
    // mode is the next guess. 0 from both (unknown) makes the pacer take 60 Hz.
    int hertz = 0;
    SDL_DisplayMode mode;
    if (!m_window) {
        m_pacer.SetRefreshRate(hertz);
        return;
    }
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
        hertz = mode.refresh_rate;
    if (hertz <= 0 && SDL_GetWindowDisplayMode(m_window, &mode) == 0)
        hertz = mode.refresh_rate;
    m_pacer.SetRefreshRate(hertz);
}

void CWindow::HideCursor()
{
    SDL_ShowCursor(SDL_DISABLE);
}

void CWindow::ShowGameCursor()
{
    SDL_ShowCursor(SDL_ENABLE);
    if (m_gameCursor)
        SDL_SetCursor(m_gameCursor);
}

void CWindow::Send(const WindowEvent& event) const
{
    if (m_handler)
        m_handler(event);
}

void CWindow::HandleMouseMotion(const SDL_Event& event)
{
    if (m_window && event.motion.windowID != SDL_GetWindowID(m_window))
        return;
    WindowEvent moved;
    moved.type = WindowEvent::Type::MouseMove;
    int windowW = 0, windowH = 0;
    if (m_window)
        SDL_GetWindowSize(m_window, &windowW, &windowH);
    moved.packedPosition = PackMousePosition(ScaleToDrawable(event.motion.x, windowW, m_width),
                                             ScaleToDrawable(event.motion.y, windowH, m_height));
    Send(moved);
}

void CWindow::Expose()
{
    if (!m_startupComplete || !m_context)
        return;
    WindowEvent exposed;
    exposed.type = WindowEvent::Type::Expose;
    Send(exposed);
}

int CWindow::HandleMessage(const SDL_Event& event)
{
    // SDL's text input sends what a press typed as the event right after it.
    const bool textOfPress = m_pressAwaitsText;
    m_pressAwaitsText = false;
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        Send(WindowEvent{});
        return QuitMessage;
    case SDL_WINDOWEVENT:
        if (m_window && event.window.windowID != SDL_GetWindowID(m_window))
            return 0;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            m_quit = true;
            Send(WindowEvent{});
            return QuitMessage;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = event.window.data1, h = event.window.data2;
            if (m_window)
                SDL_GL_GetDrawableSize(m_window, &w, &h);
            ResizeWindow(w, h);
            return 0;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            g_DirectInput.Acquire();
            WindowEvent focus;
            focus.type = WindowEvent::Type::FocusGained;
            Send(focus);
            return 0;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            // No key or controller axis may stay held while another window has
            // the focus, nor a press latched before it went.
            g_DirectInput.ClearState();
            AsyncInput::ClearKeyPresses();
            g_DirectInput.Acquire();
            WindowEvent focus;
            focus.type = WindowEvent::Type::FocusLost;
            Send(focus);
            return 0;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            Expose();
            return 0;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            TakeRefreshRate();
            return 0;
        default:
            return 0;
        }
    case SDL_MOUSEMOTION:
        HandleMouseMotion(event);
        return 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
            return 0;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // The second press of a double click is not a button press.
        if (down && event.button.clicks % 2 == 0)
            return 0;
        m_mouseButtonDown = down;
        if (down)
            m_mousePressLatched = true;
        WindowEvent button;
        button.type = WindowEvent::Type::MouseButton;
        button.down = down;
        Send(button);
        return 0;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        WindowEvent key;
        key.type = WindowEvent::Type::Key;
        key.scanCode = ScanCodeTable::FromSdl(event.key.keysym.scancode);
        key.down = event.type == SDL_KEYDOWN;
        // The readers see the keyboard as it stands when they read; a press
        // is latched for them so a tap between two reads still counts. A
        // repeat of a held key is no new press. Typing takes the presses and
        // releases themselves, in their order, each press with the character
        // it typed: without text input the keymap has to tell.
        if (event.key.repeat == 0) {
            if (key.down) {
                g_DirectInput.LatchKeyDown(key.scanCode);
                AsyncInput::LatchKeyDown(key.scanCode);
            }
            const bool textInput = SDL_IsTextInputActive() == SDL_TRUE;
            AsyncInput::QueueKeyEvent(key.scanCode, key.down,
                                      AsyncInput::ModifiersFromSdl(static_cast<std::uint32_t>(event.key.keysym.mod)),
                                      textInput ? KeyEventQueue::NoText : KeyEventQueue::FromKeymap);
            m_pressAwaitsText = key.down && textInput;
        }
        Send(key);
        return 0;
    }
    case SDL_TEXTINPUT:
        if (textOfPress)
            AsyncInput::QueueTypedText(event.text.text);
        return 0;
    default:
        return 0;
    }
}

namespace {
void ReadBuffer(GLenum buffer, int width, int height, std::vector<unsigned char>& pixels)
{
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    glReadBuffer(buffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}
} // namespace

void CWindow::BoxOpening()
{
    m_underBox = UnderBox{};
    // The box's window changes the pointer; the game's comes back after it.
    m_underBox.cursorShown = SDL_ShowCursor(SDL_QUERY);
    m_underBox.cursor = SDL_GetCursor();
    if (!m_window || !m_context)
        return;
    GlContextScope scope(m_window, m_context);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    if (w <= 0 || h <= 0)
        return;
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    // The front buffer cannot be read back everywhere (it reads black under
    // Mesa's software driver on a plain X server); the back buffer holds the
    // game's latest drawing: the frame shown last where the swap copies, or
    // the frame being drawn.
    ReadBuffer(GL_BACK, w, h, m_underBox.pixels);
    glPopClientAttrib();
    glPopAttrib();
    m_underBox.width = w;
    m_underBox.height = h;
    m_underBox.held = true;
}

void CWindow::DrawHeldPixels(const std::vector<unsigned char>& pixels) const
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, m_underBox.width, m_underBox.height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelZoom(1.0f, 1.0f);
    glRasterPos2f(-1.0f, -1.0f);
    glDrawPixels(m_underBox.width, m_underBox.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopClientAttrib();
    glPopAttrib();
}

void CWindow::HandleEventUnderBox(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        HandleMessage(event);
        return;
    }
    if (event.type != SDL_WINDOWEVENT || !m_window || event.window.windowID != SDL_GetWindowID(m_window))
        return; // keys, the mouse and the rest: not while the box waits
    GlContextScope scope(m_window, m_context);
    if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (!m_underBox.held)
            return;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        if (w != m_underBox.width || h != m_underBox.height)
            return; // resized under the box: the game repaints after it
        DrawHeldPixels(m_underBox.pixels);
        SDL_GL_SwapWindow(m_window);
        return;
    }
    HandleMessage(event);
}

void CWindow::BoxClosed()
{
    if (m_underBox.held && m_window && m_context) {
        GlContextScope scope(m_window, m_context);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        if (w == m_underBox.width && h == m_underBox.height)
            DrawHeldPixels(m_underBox.pixels);
    }
    SDL_ShowCursor(m_underBox.cursorShown);
    if (m_underBox.cursor)
        SDL_SetCursor(m_underBox.cursor);
    // The box's wait is no late frame of the game's.
    m_pacer.Reset();
    m_underBox = UnderBox{};
}
