#pragma once
// The small set of 2D drawing calls the game, the menus and the start-up
// make besides drawing sprites and text: clearing, flat and shaded quads,
// textured quads, the scissor box, the projection and flushing. Everything
// is in the coordinates of the current projection, origin at the lower left.
// The frame is shown by the window's SwapBuffers.
//
// A Draw2D is a handle on a renderer (Renderer), copied freely: the quads and the state
// they are drawn with go through its quad batch (QuadBatch), where quads wait
// and go to its back-end in runs; the state the calls leave is in the GL
// after Flush or Finish.
class GlTexture;
class Renderer;

class Draw2D {
public:
    struct Colour {
        float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    };
    struct Point {
        double x = 0.0, y = 0.0;
    };
    struct TexturedPoint {
        double x = 0.0, y = 0.0; // position
        double s = 0.0, t = 0.0; // texture coordinates
    };

    explicit Draw2D(Renderer& renderer) : m_renderer(&renderer) {}

    Renderer& GetRenderer() const { return *m_renderer; }

    void SetTexturing(bool on) const;
    void SetBlending(bool on) const;
    // Blending on, with source alpha over one minus source alpha.
    void SetAlphaBlending() const;
    void SetScissoring(bool on) const;
    // The scissor box in window pixels (from the drawable's lower left).
    void SetScissorPixels(int x, int y, int width, int height) const;

    void SetColour(float r, float g, float b, float a) const;
    void SetColour(const Colour& colour) const;
    Colour GetColour() const;

    // Fills the whole drawable (black bars included).
    void Clear(float r, float g, float b, float a) const;

    // A rectangle in the current colour, texturing left as it is.
    void FillRect(double x0, double y0, double x1, double y1) const;
    // Several rectangles in one batch: corners holds two opposite corners
    // (lower left, upper right) for each.
    void FillRects(const Point* corners, int count) const;
    // A closed line through the points in the current colour, width in
    // pixels.
    void DrawLineLoop(const Point* points, int count, float width) const;
    // A quad with a colour at each corner, shaded between them.
    void FillShadedQuad(const Point corners[4], const Colour colours[4]) const;
    // A quad textured with the given texture, in the current colour
    // (modulated); texturing is on afterwards.
    void DrawTexturedQuad(const GlTexture& texture, const TexturedPoint corners[4]) const;

    // Orthographic projection with (0, 0) at the lower left and (width,
    // height) at the upper right.
    void SetProjection(double width, double height) const;

    void Flush() const;
    void Finish() const;

    // Names the part of the picture the next draws belong to, for the pixel
    // count (PixelCount); gives back the name before it. Costs one store
    // when counting is off.
    const char* BeginPixelSection(const char* name) const;

private:
    Renderer* m_renderer;
};
