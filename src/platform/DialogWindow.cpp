#include "platform/DialogWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "backends/imgui_impl_opengl2.h"
#include "backends/imgui_impl_sdl.h"
#include "imgui.h"

bool DialogWindow::Open(const char* title, int width, int height)
{
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    m_videoStarted = true;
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

DialogWindow::Input DialogWindow::PumpEvents(bool popupOpen)
{
    Input input;
    if (!m_window)
        return input;
    const Uint32 windowId = SDL_GetWindowID(m_window);
    auto decided = [&input] { return input.closed || input.returnPressed || input.escapePressed; };
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, 50))
        return input;
    do {
        bool consumed = false;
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
    return input;
}

void DialogWindow::BeginFrame()
{
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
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

void DialogWindow::Close()
{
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
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoStarted) {
        // Let the dialog's last events go with it.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
}
