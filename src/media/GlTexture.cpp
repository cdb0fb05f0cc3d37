#include "media/GlTexture.h"

#include <SDL.h>
#include <SDL_opengl.h>

unsigned int GlTexture::Generate()
{
    Release();
    if (SDL_GL_GetCurrentContext() == nullptr)
        return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    m_name = name;
    return m_name;
}

void GlTexture::Release()
{
    if (m_name != 0 && SDL_GL_GetCurrentContext() != nullptr) {
        GLuint name = m_name;
        glDeleteTextures(1, &name);
    }
    m_name = 0;
}
