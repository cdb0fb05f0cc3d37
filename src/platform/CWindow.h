#pragma once
// The program's one top-level window with its OpenGL context, and the message
// pump every loop of the game calls once per pass.
//
// Everything is drawn in a virtual 640 x 480 screen. One view rectangle (in
// drawable pixels, origin lower left) maps that screen into the window: the
// largest centred 4:3 rectangle of the client, windowed or full screen (the
// desktop keeps its own mode; the rest is black bars), so a resized window
// keeps the picture's shape. The view rectangle serves the viewport, every
// scissor box and the mouse mapping; it changes with every resize, so
// scissor boxes are mapped through it each time they are set.
#include "platform/FramePacer.h"
#include "platform/MessageBoxOwner.h"
#include "platform/WindowEvent.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;
typedef void* SDL_GLContext;

class CWindow : public MessageBoxOwner {
public:
    // PumpMessages's result once the window has been closed.
    static constexpr int QuitMessage = 18;

    struct ViewRect {
        int x = 0; // left edge in drawable pixels
        int y = 0; // bottom edge in drawable pixels
        int width = 1;
        int height = 1;
    };

    // A rectangle of window pixels (from the drawable's lower left).
    struct PixelBox {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    CWindow();
    ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // Opens the window and its context. depth 16 asks for 5/6/5 colour, 32 for
    // 8/8/8, 0 takes the desktop's depth; fullscreen 1 covers the desktop,
    // anything else opens a centred window whose client is width x height.
    bool Init(int width, int height, int depth, int fullscreen);
    // The size of the primary display's desktop in pixels; false (both left
    // alone) when no display can be asked. The video subsystem started for
    // the question stays up for Init, which follows at once when the start
    // skips the settings dialog; StopVideo takes it down when no window
    // follows.
    bool QueryDesktopSize(int& width, int& height);
    // Ends the video subsystem a desktop query started; nothing while a
    // window is open.
    void StopVideo();
    void InitGL();
    void Release();

    // Stores the client size (0 becomes 1), recomputes the view rectangle and
    // sets viewport and the 640 x 480 projection.
    void ResizeWindow(int width, int height);

    // Takes at most one waiting event of the window's own (the quit, a
    // resize, a focus change, a repaint request), and every waiting key,
    // text and mouse event in front of it and behind it up to the window's
    // next, all in their order (of consecutive motions only the last is
    // handled; the wheel and other devices' events are taken and dropped):
    // the keys and buttons reach the input layer however many are waiting,
    // and none before a window event in front of it. A mouse button pressed
    // in a pass is down until the next: its release, and the events after
    // it, wait for that pass. Returns QuitMessage once the window was
    // closed or a quit signal came (QuitSignal), and from then on at every
    // call; else 0.
    int PumpMessages();
    // Presents the back buffer: ends every frame of every loop. While frame
    // pacing is on, a frame shown sooner than the display's refresh is then
    // held until its due time (FramePacer).
    void SwapBuffers();
    // Presents a frame that only shows the start-up's progress (the splash
    // and its icons): never held by the pacer, so the start is as quick as
    // its loading; the pacing starts afresh with the next held frame.
    void SwapProgressFrame();

    // Frame pacing for the whole program: on in the game; the test binaries
    // turn it off, since they draw thousands of frames and wait for none.
    static void SetFramePacing(bool on) { s_framePacing = on; }
    static bool IsFramePacing() { return s_framePacing; }
    // The pacer of this window's frames, set to the display's refresh by Init.
    FramePacer& GetFramePacer() { return m_pacer; }

    // The size of the view rectangle: the window pixels the 640 x 480 screen covers.
    int GetWidth() const { return m_view.width; }
    int GetHeight() const { return m_view.height; }
    // The drawable's whole size, black bars included.
    int GetClientWidth() const { return m_width; }
    int GetClientHeight() const { return m_height; }
    const ViewRect& GetViewRect() const { return m_view; }
    SDL_Window* GetHWND() const { return m_window; }
    bool IsFullscreen() const { return m_fullscreen != 0; }
    bool IsReleased() const { return m_released != 0; }
    bool QuitReceived() const { return m_quit; }

    // The GL driver's own names for itself.
    struct RendererInfo {
        std::string vendor, renderer, version;
    };
    RendererInfo GetRendererInfo() const;
    // Replaces the driver's names (tests: a renderer the start-up refuses).
    // nullptr restores the driver's.
    using RendererSource = RendererInfo (*)();
    static void SetRendererSource(RendererSource source) { s_rendererSource = source; }

    // Sets the GL scissor box from a rectangle of the virtual 640 x 480 screen
    // (x, y from its lower left corner), mapped through the current view
    // rectangle.
    void SetScissor(double x, double y, double width, double height) const;
    // A rectangle of the virtual 640 x 480 screen (x, y from its lower left)
    // in window pixels of that view: each side scaled by view width / 640 or
    // view height / 480 and cut to a whole pixel, offset by the view's corner.
    // Every scissor box is made with it.
    static PixelBox MapToPixels(const ViewRect& view, double x, double y, double width, double height);

    // The window's icon and the game cursor are read from the game folder
    // when the window opens; without them (a line in the log says why) the
    // window has the system's icon and the game points with the system's
    // arrow.
    static constexpr const char* kIconPath = "Resources/106.ico";
    static constexpr const char* kCursorPath = "Resources/108.cur";
    bool HasGameIcon() const { return m_iconSet; }
    bool HasGameCursorImage() const { return m_cursorFromFile; }
    SDL_Cursor* GetGameCursor() const { return m_gameCursor; }

    void HideCursor();
    // Makes the game cursor the current one, and shows it.
    void ShowGameCursor();

    // The window procedure: handles one event and hands it on to the event
    // handler. Returns QuitMessage for the close request or the quit event,
    // else 0.
    int HandleMessage(const SDL_Event& event);

    // While a message box waits (MessageBoxOwner): the close request and
    // the quit are remembered for the pump after the box, a resize and the
    // focus changes are handled as they are outside a box, a repaint shows
    // the last frame again (the game's drawing is not entered from inside
    // the box), and keys and the mouse are dropped. The back buffer as it
    // stood when the box came is what a repaint shows, and is given back
    // after the box, so a frame being drawn goes on as it was.
    SDL_Window* GetBoxOwnerWindow() const override { return m_window; }
    void BoxOpening() override;
    void HandleEventUnderBox(const SDL_Event& event) override;
    void BoxClosed() override;

    // Receives the events the window hands on (mouse moves, exposes, keys,
    // ...). An empty handler drops them.
    void SetEventHandler(WindowEventHandler handler) { m_handler = std::move(handler); }

    // The left or right mouse button is down (the second press of a double
    // click does not count). Screens clear it once they have taken a click.
    bool IsMouseButtonDown() const { return m_mouseButtonDown; }
    void SetMouseButtonDown(bool down) { m_mouseButtonDown = down; }

    // Every press the pump handles (as counted above) is also latched until
    // the menu frame takes it, so a click that goes down and up again within
    // one frame still reaches the menu controls, which read the button's
    // state of the moment. Returns whether a press was latched, and clears it.
    bool TakeMousePress()
    {
        const bool pressed = m_mousePressLatched;
        m_mousePressLatched = false;
        return pressed;
    }
    bool IsMousePressLatched() const { return m_mousePressLatched; }
    void SetMousePressLatched(bool latched) { m_mousePressLatched = latched; }

    // Paint requests are ignored until the start-up has finished drawing.
    void SetStartupComplete(bool complete) { m_startupComplete = complete; }

    // The view rectangle for a drawable of width x height: the largest
    // centred 4:3 rectangle in it.
    static ViewRect ComputeViewRect(int width, int height);
    // Window pixels (from the top left of the client) to the packed position
    // handed to the menu engine: pixels inside the view rectangle, clamped to it,
    // x in the low 16 bits and y in the high 16 bits.
    std::int32_t PackMousePosition(int windowX, int windowY) const;
    // A window coordinate in drawable pixels (they differ on a high-density
    // display): scaled by drawable size / window size.
    static int ScaleToDrawable(int windowCoordinate, int windowSize, int drawableSize);

private:
    // A quit signal is handled as the quit event.
    int QuitOnSignal();
    // Hands on the keyboard and mouse events at the head of the queue, up to
    // the first event of the window's own. pressed tells whether a mouse
    // button went down in this pass, and is set when one does; false when
    // the pass ends at the release of that button.
    bool HandInputEvents(bool& pressed);
    void HandleMouseMotion(const SDL_Event& event);
    void Expose();
    void Send(const WindowEvent& event) const;
    // Sets the pacer to the refresh of the display the window is on.
    void TakeRefreshRate();
    void SetWindowIcon();
    // The cursor of the game folder, or the system's arrow.
    void MakeGameCursor();

    // The back buffer as it was when a box opened.
    struct UnderBox {
        std::vector<unsigned char> pixels; // RGBA rows from the bottom
        int width = 0;
        int height = 0;
        bool held = false;
        int cursorShown = 1;
        SDL_Cursor* cursor = nullptr;
    };
    // Draws RGBA pixels of the drawable's size into the back buffer, leaving
    // every GL state of the game's as it was.
    void DrawHeldPixels(const std::vector<unsigned char>& pixels) const;

    static inline bool s_framePacing = true;
    static inline RendererSource s_rendererSource = nullptr;

    WindowEventHandler m_handler;
    FramePacer m_pacer;
    bool m_mouseButtonDown = false;
    bool m_mousePressLatched = false;
    SDL_GLContext m_context = nullptr;
    SDL_Cursor* m_gameCursor = nullptr;
    bool m_cursorFromFile = false;
    bool m_iconSet = false;
    SDL_Window* m_window = nullptr;
    int m_width = 0;
    int m_height = 0;
    ViewRect m_view;
    unsigned char m_fullscreen = 0;
    unsigned char m_released = 0;
    bool m_videoStarted = false;
    bool m_quit = false;
    bool m_startupComplete = false;
    // The last event handled was a key press whose text may follow.
    bool m_pressAwaitsText = false;
    bool m_wantFullscreen = false;
    UnderBox m_underBox;
};
