/*
 * Makes, fills and deletes one OpenGL texture while keeping the renderer's quad batch in step. The
 * GL calls here bypass the batch, so it is told to forget its binding before a name is deleted or
 * bound.
 */
#include "media/GlTexture.h"

#include "media/Renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

unsigned int GlTexture::Generate(Renderer& renderer)
{
    Release();
    if (SDL_GL_GetCurrentContext() == nullptr)
        return 0;
    m_renderer = &renderer;
    GLuint name = 0;
    glGenTextures(1, &name);
    m_name = name;
    return m_name;
}

void GlTexture::Release()
{
    if (m_name != 0 && SDL_GL_GetCurrentContext() != nullptr) {
        // Quads waiting for this texture go out first; a bound name that is
        // deleted leaves texture 0 bound.
        m_renderer->Batch().ForgetBinding();
        GLuint name = m_name;
        glDeleteTextures(1, &name);
    }
    // Cleared even when no context was current, so a second Release does nothing and m_renderer is
    // not used again.
    m_name = 0;
}

bool GlTexture::UploadPicture(Renderer& renderer, const unsigned char* pixels, int width, int height,
                              bool hasAlpha)
{
    if (Generate(renderer) == 0)
        return false;
    renderer.Batch().ForgetBinding();
    // Rows are tightly packed: three RGB pixels take 9 bytes, where GL's default alignment of 4
    // would step 12 to the next row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLenum format = hasAlpha ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}
