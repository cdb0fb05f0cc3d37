#pragma once
// The renderer of one GL context: the quad batch every 2D draw, sprite and
// glyph goes through (QuadBatch), the pixel count (PixelCount), and the
// back-end the batch and the 2D calls send to: the GL's own by default, or
// one a test sets (RecordingRenderBackEnd, NullRenderBackEnd). Made with the
// window and its context and handed down to what draws; the textures made
// through it (SpriteImage, GlTexture) keep it, since they belong to its
// context. The 2D calls are Draw2D's, on a renderer.
#include "media/GlRenderBackEnd.h"
#include "media/PixelCount.h"
#include "media/QuadBatch.h"

#include <cstddef>
#include <cstdint>

class SpriteImage;

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Where the draws go from now on (null: the GL); the quads waiting go to
    // the back-end before it. The back-end must outlive its use.
    void SetBackEnd(RenderBackEnd* backEnd);
    RenderBackEnd& BackEnd() const { return m_batch.BackEnd(); }
    // The GL's back-end, for a recorder to pass its draws on to.
    RenderBackEnd& GlBackEnd() { return m_gl; }
    // False when the back-end draws nothing: what only draws may be left out.
    bool Draws() const { return m_batch.Draws(); }

    QuadBatch& Batch() { return m_batch; }
    PixelCount& Pixels() { return m_pixels; }
    const PixelCount& Pixels() const { return m_pixels; }

    // A quad to the batch (QuadBatch::AddQuad), its area counted first in
    // the wanted state when counting.
    void AddQuad(const double x[4], const double y[4], const double* s = nullptr, const double* t = nullptr,
                 const float (*colours)[4] = nullptr)
    {
        if (m_pixels.IsCounting())
            m_pixels.AddQuad(x, y, m_batch.Wanted().blending, m_batch.Wanted().texturing);
        m_batch.AddQuad(x, y, s, t, colours);
    }
    // Names the part of the picture the next draws belong to, for the pixel
    // count; gives back the name before it. While counting, the quads
    // waiting go out first, so each run counts in the section that drew it.
    const char* BeginPixelSection(const char* name)
    {
        if (m_pixels.IsCounting())
            m_batch.Submit();
        return m_pixels.BeginSection(name);
    }
    // A sprite drew a quad (for a recording back-end).
    void NoteSprite(const SpriteImage& image, std::uint16_t frame, double x, double y, double angle)
    {
        if (m_notesSprites)
            m_batch.BackEnd().NoteSprite(image, frame, x, y, angle);
    }

    // The bytes of the file images that the sprite images loaded through
    // this renderer hold.
    std::size_t FileBytesHeld() const { return m_fileBytesHeld; }
    void AddFileBytes(std::ptrdiff_t bytes) { m_fileBytesHeld += static_cast<std::size_t>(bytes); }

private:
    std::size_t m_fileBytesHeld = 0;
    bool m_notesSprites = false;
    GlRenderBackEnd m_gl;
    PixelCount m_pixels;
    QuadBatch m_batch{m_pixels, m_gl};
};
