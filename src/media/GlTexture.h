#pragma once
// Owns one OpenGL texture name. The name is given back only while a GL
// context is current: a global image may be destroyed after the window and
// its context are gone, and then there is nothing left to delete. The
// texture keeps the renderer of the context it was made in.
class Renderer;

class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture() { Release(); }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    GlTexture(GlTexture&& other) noexcept : m_name(other.m_name), m_renderer(other.m_renderer)
    {
        other.m_name = 0;
    }
    GlTexture& operator=(GlTexture&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_name = other.m_name;
            m_renderer = other.m_renderer;
            other.m_name = 0;
        }
        return *this;
    }

    // Releases any held name, then asks GL for a new one in the renderer's
    // context. The name stays 0 when there is no context or GL gives none.
    unsigned int Generate(Renderer& renderer);
    void Release();
    unsigned int Name() const { return m_name; }

    // Generates a name and uploads a picture to it (RGB or RGBA bytes, rows
    // tightly packed), smoothed and clamped to its edge texels so
    // neighbouring tiles meet without seams. False without a context.
    bool UploadPicture(Renderer& renderer, const unsigned char* pixels, int width, int height, bool hasAlpha);

private:
    unsigned int m_name = 0;
    Renderer* m_renderer = nullptr;
};
