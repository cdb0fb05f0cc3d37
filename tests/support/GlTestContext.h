#pragma once
// A hidden SDL window with an OpenGL compatibility context and a renderer of
// its own (GetRenderer), for tests that draw and read pixels back. Tests run
// under xvfb-run (scripts/test).
#include "media/Renderer.h"
#include "platform/PendingDraws.h"
#include "platform/StartVideo.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <gtest/gtest.h>

class GlTestContext {
public:
    explicit GlTestContext(int width = 640, int height = 480)
    {
        if (!StartVideo(VideoUse::Hidden)) {
            ADD_FAILURE() << "SDL video: " << SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        m_window = SDL_CreateWindow("zx test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_window) {
            ADD_FAILURE() << "SDL window: " << SDL_GetError();
            return;
        }
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) {
            ADD_FAILURE() << "GL context: " << SDL_GetError();
            return;
        }
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 640, 0, 480, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~GlTestContext()
    {
        if (m_context) {
            // What waits in a renderer's batch goes into this context; the
            // batch then assumes nothing of the GL, so the next context gets
            // all of its state set afresh.
            PendingDraws::Flush();
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window)
            SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool Ok() const { return m_context != nullptr; }
    // The renderer for this context's textures and draws.
    Renderer& GetRenderer() { return m_renderer; }

    // The colour of one pixel of the back buffer (window pixels, origin lower
    // left), once the quads still waiting in a renderer's batch are drawn.
    static void ReadPixel(int x, int y, unsigned char rgba[4])
    {
        PendingDraws::Flush();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }

private:
    Renderer m_renderer;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
};
