/*
 * Runs the title loop and draws its frames. GameInterfaceScreen switches the shared timer to real
 * time, then alternates one message pump with one DrawScreen, which advances that timer through
 * DrawTitleBackdrop. Mouse moves are scaled from window pixels into the 640 x 480 layout.
 */
#include "ui/CMenuEngine.h"

#include "engine/GlobalObjects.h"
#include "platform/CWindow.h"
#include "platform/Trace.h"

#include <SDL_opengl.h>

bool CMenuEngine::GameInterfaceScreen()
{
    ZX_TRACE("CMenuEngine::GameInterfaceScreen");
    m_inMenu = 1;
    ResetIdleTimer();
    g_VideoTimer.Init(1);
    m_running = 1;
    while (m_running == 1) {
        if (g_Window.PumpMessages() == CWindow::QuitMessage) {
            // The loop ends only at its next test, so one more frame is drawn after the quit
            // message.
            m_running = 0;
            ZX_LOG("WM_QUIT MESSAGE");
        }
        DrawScreen();
    }
    ZX_LOG("Exiting Menu Look Without Error");
    return true;
}

void CMenuEngine::DrawScreen()
{
    DrawTitleBackdrop();
    glFlush();
    g_Window.SwapBuffers();
}

void CMenuEngine::DrawTitleBackdrop()
{
    g_VideoTimer.Update();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    // The main menu's sky: light at the bottom, deep blue at the top.
    glBegin(GL_QUADS);
    glColor4f(0.72f, 0.85f, 1.0f, 1.0f);
    glVertex2d(0.0, 0.0);
    glVertex2d(640.0, 0.0);
    glColor4f(0.06f, 0.1f, 0.65f, 1.0f);
    glVertex2d(640.0, 480.0);
    glVertex2d(0.0, 480.0);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void CMenuEngine::OnMouseMove(std::int32_t packedPosition)
{
    // The signed 16-bit cast keeps positions left of the view negative: 0xFFFF becomes -1, not
    // 65535.
    auto x = static_cast<std::int16_t>(static_cast<std::uint32_t>(packedPosition) & 0xFFFFu);
    auto y = static_cast<std::int16_t>((static_cast<std::uint32_t>(packedPosition) >> 16) & 0xFFFFu);
    // A size of zero or less counts as 1, so the divisions below stay defined.
    int width = g_Window.GetWidth() > 0 ? g_Window.GetWidth() : 1;
    int height = g_Window.GetHeight() > 0 ? g_Window.GetHeight() : 1;
    float sx = 640.0f / static_cast<float>(width);
    float sy = 480.0f / static_cast<float>(height);
    // In a window 1280 pixels wide, x = 301 is scaled by 0.5 to 150.5 and stored as 150; the cast
    // drops the fraction.
    m_mouseX = static_cast<std::int16_t>(static_cast<float>(x) * sx);
    m_mouseY = static_cast<std::int16_t>(static_cast<float>(y) * sy);
}

void CMenuEngine::ResetIdleTimer()
{
    m_lastActivityTime = std::time(nullptr);
}
