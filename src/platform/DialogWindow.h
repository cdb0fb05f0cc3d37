#pragma once
// A small window of its own with a GL context and Dear ImGui set up on it,
// for the start-up settings dialog and the message boxes. The caller draws
// with ImGui between BeginFrame and EndFrame; nothing of the window is stored
// (no imgui.ini).
#include <functional>

struct SDL_Window;
struct ImGuiContext;
union SDL_Event;
typedef void* SDL_GLContext;

class DialogWindow {
public:
    // What the dialog acts on from one batch of events.
    struct Input {
        bool closed = false;        // the close box, a quit signal, or the quit request without elsewhere
        bool returnPressed = false; // Return or keypad Enter
        bool escapePressed = false;
    };

    DialogWindow() = default;
    ~DialogWindow() { Close(); }
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Where the events of other windows go while the window is up.
    using ElsewhereEvents = std::function<void(const SDL_Event&)>;

    // Opens the window centred, with the classic ImGui colours. False when no
    // window or context could be made (nothing is left open then).
    // With an owner the window is modal for it: it takes the input focus,
    // and Close gives the focus, the GL context and the ImGui context that
    // were current back and leaves the other windows' events queued.
    bool Open(const char* title, int width, int height, SDL_Window* owner = nullptr);
    // Waits up to 50 ms for events, looking for them every 10 ms, and hands
    // them to ImGui. Return and Escape are the dialog's own unless a pop-up is
    // open (then ImGui gets them). Stops at the first event the dialog has to
    // act on. A quit signal (QuitSignal) closes the dialog at once.
    // With elsewhere set, every event not of this window goes there instead
    // (the quit request too, which is then not the dialog's: it waits for
    // its own answer), and Return and Escape are the dialog's wherever the
    // keyboard focus is.
    Input PumpEvents(bool popupOpen, const ElsewhereEvents& elsewhere = {});
    // The mouse position of the window's own latest mouse event stands
    // wherever the system's pointer state gives none, and in the frame right
    // after the event, so a click counts where it was made.
    void BeginFrame();
    // Renders the frame over black and shows it.
    void EndFrame();
    // Gives the window a new size, centred again.
    void Resize(int width, int height);
    SDL_Window* GetWindow() const { return m_window; }
    // Takes everything down, with any events still waiting for the window.
    void Close();

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    ImGuiContext* m_imgui = nullptr;
    bool m_videoStarted = false;
    bool m_haveMouse = false;  // a mouse event of the window has come
    bool m_mouseFresh = false; // since the last frame
    float m_mouseX = 0.0f;
    float m_mouseY = 0.0f;
    // What was current before a window with an owner opened.
    SDL_Window* m_owner = nullptr;
    SDL_Window* m_previousGlWindow = nullptr;
    SDL_GLContext m_previousGlContext = nullptr;
    ImGuiContext* m_previousImgui = nullptr;
};
