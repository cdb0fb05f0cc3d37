#pragma once
// A small window of its own with a GL context and Dear ImGui set up on it,
// for the start-up settings dialog. The caller draws with ImGui between
// BeginFrame and EndFrame; nothing of the window is stored (no imgui.ini).
struct SDL_Window;
struct ImGuiContext;
typedef void* SDL_GLContext;

class DialogWindow {
public:
    // What the dialog acts on from one batch of events.
    struct Input {
        bool closed = false;        // the close box or the quit request
        bool returnPressed = false; // Return or keypad Enter
        bool escapePressed = false;
    };

    DialogWindow() = default;
    ~DialogWindow() { Close(); }
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Opens the window centred, with the classic ImGui colours. False when no
    // window or context could be made (nothing is left open then).
    bool Open(const char* title, int width, int height);
    // Waits up to 50 ms for events and hands them to ImGui. Return and Escape
    // are the dialog's own unless a pop-up is open (then ImGui gets them).
    // Stops at the first event the dialog has to act on.
    Input PumpEvents(bool popupOpen);
    void BeginFrame();
    // Renders the frame over black and shows it.
    void EndFrame();
    // Takes everything down, with any events still waiting for the window.
    void Close();

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    ImGuiContext* m_imgui = nullptr;
    bool m_videoStarted = false;
};
