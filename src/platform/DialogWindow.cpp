/*
 * Runs a small OpenGL window with Dear ImGui on it, either alone or modal over an owner window.
 * Open sets up video, window, GL context and ImGui in that order, and Close undoes whatever part
 * of it was reached, so failed opens end there too. In between, the caller repeats PumpEvents,
 * BeginFrame, its own drawing and EndFrame. PumpEvents turns queued events into an Input and ImGui
 * input, and notes the mouse position that BeginFrame later puts into the frame.
 */
#include "platform/DialogWindow.h"
#include "platform/PlatformGlobals.h"
#include "platform/QuitSignal.h"
#include "platform/StartVideo.h"
#include "platform/XServerErrors.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "backends/imgui_impl_opengl2.h"
#include "backends/imgui_impl_sdl.h"
#include "imgui.h"

namespace {
// How long PumpEvents waits for an event, and how long it sleeps between looks.
constexpr int kWaitMs = 50;
constexpr int kPollSleepMs = 10;

// The window an event belongs to; 0 for the events of no window.
Uint32 EventWindowId(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTEDITING:
        return event.edit.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
        return event.drop.windowID;
    default:
        // SDL numbers its windows from 1, so 0 never equals a real window's id.
        return 0;
    }
}

// Filter for SDL_FilterEvents, which removes an event on 0 and keeps it on 1.
int DropEventsOfWindow(void* windowId, SDL_Event* event)
{
    return EventWindowId(*event) == *static_cast<Uint32*>(windowId) ? 0 : 1;
}
} // namespace

bool DialogWindow::Open(const char* title, int width, int height, SDL_Window* owner)
{
    // Opening again first takes down an earlier window, so nothing it held is overwritten and
    // lost.
    Close();
    if (!StartVideo())
        return false;
    // Set before the first step that can fail, so that Close also ends the video start on the
    // early returns below.
    m_videoStarted = true;
    m_owner = owner;
    // Noted before SDL_GL_CreateContext, which makes the new context current; Close could not find
    // the old one afterwards.
    m_previousGlWindow = SDL_GL_GetCurrentWindow();
    m_previousGlContext = SDL_GL_GetCurrentContext();
    m_previousImgui = ImGui::GetCurrentContext();
    // GL attributes are global to SDL and apply to windows made later, so those set for another
    // window are cleared before this one is created.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!m_window) {
        Close();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context || SDL_GL_MakeCurrent(m_window, m_context) != 0) {
        Close();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_RaiseWindow(m_window);
    if (m_owner) {
        SDL_SetWindowModalFor(m_window, m_owner);
        // Where no window manager hands the focus on, the box takes it itself.
        SDL_SetWindowInputFocus(m_window);
    }

    IMGUI_CHECKVERSION();
    m_imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the dialog is stored
    io.LogFilename = nullptr;
    ImGui::StyleColorsClassic();
    ImGui_ImplSDL2_InitForOpenGL(m_window, m_context);
    ImGui_ImplOpenGL2_Init();
    return true;
}

DialogWindow::Input DialogWindow::PumpEvents(bool popupOpen, const ElsewhereEvents& elsewhere)
{
    Input input;
    if (!m_window)
        return input;
    const Uint32 windowId = SDL_GetWindowID(m_window);
    // Any one of these ends the batch; the events behind it stay queued for a later call.
    auto decided = [&input] { return input.closed || input.returnPressed || input.escapePressed; };
    // The log is on disk while a dialog waits, as it is a frame behind the game.
    g_LogFile.FlushIfDirty();
    SDL_Event event;
    // The wait looks for events with short sleeps between. SDL's own wait
    // (SDL_WaitEvent*) would make this window the one that SDL's X wake-up
    // message goes to, sent by a second display connection whenever an
    // event is pushed meanwhile, and such a message can reach the X server
    // after the window has gone (BadWindow).
    for (int slept = 0;; slept += kPollSleepMs) {
        // Looked at before each poll, so a signal that comes during the wait is noticed after one
        // short sleep at most.
        if (QuitSignal::Take()) {
            input.closed = true;
            return input;
        }
        if (SDL_PollEvent(&event))
            break;
        // With 50 and 10 the queue is looked at six times, at 0, 10, 20, 30, 40 and 50 ms of
        // sleep, before an empty Input goes back and the caller can draw again.
        if (slept >= kWaitMs)
            return input;
        SDL_Delay(static_cast<Uint32>(kPollSleepMs));
    }
    do {
        bool consumed = false;
        const bool anyWindowsKeys = static_cast<bool>(elsewhere);
        const bool mine = EventWindowId(event) == windowId ||
                          (anyWindowsKeys && (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP));
        // The quit request has window id 0 and so takes this way as well. The continue jumps to
        // the loop's condition, which fetches the next event.
        if (elsewhere && !mine) {
            elsewhere(event);
            continue;
        }
        if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
            const bool motion = event.type == SDL_MOUSEMOTION;
            // Motion and button events keep their coordinates in different members of the
            // SDL_Event union, so the type picks the one to read.
            m_mouseX = static_cast<float>(motion ? event.motion.x : event.button.x);
            m_mouseY = static_cast<float>(motion ? event.motion.y : event.button.y);
            m_haveMouse = m_mouseFresh = true;
        }
        if (event.type == SDL_QUIT) {
            input.closed = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId &&
                   event.window.event == SDL_WINDOWEVENT_CLOSE) {
            input.closed = true;
        } else if (event.type == SDL_KEYDOWN && !popupOpen) {
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                input.returnPressed = true;
                consumed = true;
            } else if (key == SDLK_ESCAPE) {
                input.escapePressed = true;
                consumed = true;
            }
        }
        if (!consumed)
            ImGui_ImplSDL2_ProcessEvent(&event);
    } while (!decided() && SDL_PollEvent(&event));
    // Catches a signal that came while the batch was being handled, without waiting for the next
    // call.
    if (QuitSignal::Take())
        input.closed = true;
    return input;
}

void DialogWindow::BeginFrame()
{
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // This has to stand between the two NewFrame calls: the SDL backend writes its own MousePos
    // just before, and ImGui::NewFrame reads it just after.
    if (m_haveMouse && (m_mouseFresh || !ImGui::IsMousePosValid(&io.MousePos)))
        io.MousePos = ImVec2(m_mouseX, m_mouseY);
    // The event's position overrides the backend for one frame only; later it serves just where
    // the backend has no valid position.
    m_mouseFresh = false;
    ImGui::NewFrame();
}

void DialogWindow::EndFrame()
{
    ImGui::Render();
    ImGuiIO& io = ImGui::GetIO();
    glViewport(0, 0, static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(m_window);
}

void DialogWindow::Resize(int width, int height)
{
    if (!m_window)
        return;
    SDL_SetWindowSize(m_window, width, height);
    // A new size alone would leave the window off centre.
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void DialogWindow::Close()
{
    // Remembered because m_imgui is cleared here, while the previous ImGui context is put back
    // only at the end.
    const bool hadImgui = m_imgui != nullptr;
    // The backends go first: they free GL objects and need the GL context and the window still in
    // place.
    if (m_imgui) {
        ImGui_ImplOpenGL2_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(m_imgui);
        m_imgui = nullptr;
    }
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    Uint32 windowId = 0;
    if (m_window) {
        // The id is read while the window exists; the event filter below needs it after the window
        // is destroyed, when events posted by the destruction can be dropped too.
        windowId = SDL_GetWindowID(m_window);
        XServerErrors::NoteDestroying(m_window);
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_owner) {
        // Only the box's own events go with it; the owner's wait for its pump.
        SDL_FilterEvents(&DropEventsOfWindow, &windowId);
        // A hidden owner is not given the focus.
        if (SDL_GetWindowFlags(m_owner) & SDL_WINDOW_SHOWN)
            SDL_SetWindowInputFocus(m_owner);
        if (m_previousGlContext)
            SDL_GL_MakeCurrent(m_previousGlWindow, m_previousGlContext);
    } else if (m_videoStarted) {
        // Let the dialog's last events go with it.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Comes after the window and context are gone. SDL counts the starts of a subsystem, so this
    // gives back one and leaves an owner's own start in force.
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
    // When Open failed before ImGui was set up, the current ImGui context was not touched and is
    // left alone.
    if (hadImgui)
        ImGui::SetCurrentContext(m_previousImgui);
    // With all fields back at their initial state, a second Close, such as the destructor's, finds
    // nothing to do.
    m_haveMouse = m_mouseFresh = false;
    m_owner = nullptr;
    m_previousGlWindow = nullptr;
    m_previousGlContext = nullptr;
    m_previousImgui = nullptr;
}
