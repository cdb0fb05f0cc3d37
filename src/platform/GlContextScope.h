#pragma once
// Makes a window's GL context current for a while, and the one that was
// current before it again when it goes.
#include <SDL.h>

class GlContextScope {
public:
    GlContextScope(SDL_Window* window, SDL_GLContext context)
        : m_window(SDL_GL_GetCurrentWindow()), m_context(SDL_GL_GetCurrentContext())
    {
        m_switched = context && context != m_context;
        if (m_switched)
            SDL_GL_MakeCurrent(window, context);
    }
    ~GlContextScope()
    {
        if (m_switched)
            SDL_GL_MakeCurrent(m_window, m_context);
    }
    GlContextScope(const GlContextScope&) = delete;
    GlContextScope& operator=(const GlContextScope&) = delete;

private:
    SDL_Window* m_window;
    SDL_GLContext m_context;
    bool m_switched = false;
};
