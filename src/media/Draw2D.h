#pragma once
// The small set of 2D drawing calls the game, the menus and the start-up
// make besides drawing sprites and text: clearing, flat and shaded quads,
// textured quads, the scissor box, the projection and flushing. Everything
// is in the coordinates of the current projection, origin at the lower left.
// The frame is shown by the window's SwapBuffers.
//
// The quads and the state they are drawn with go through the quad batch
// (QuadBatch): quads wait there and go to the GL in runs; the state the
// calls leave is in the GL after Flush or Finish.
class GlTexture;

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

    Draw2D() = delete;

    static void SetTexturing(bool on);
    static void SetBlending(bool on);
    // Blending on, with source alpha over one minus source alpha.
    static void SetAlphaBlending();
    static void SetScissoring(bool on);
    // The scissor box in window pixels (from the drawable's lower left).
    static void SetScissorPixels(int x, int y, int width, int height);

    static void SetColour(float r, float g, float b, float a);
    static void SetColour(const Colour& colour);
    static Colour GetColour();

    // Fills the whole drawable (black bars included).
    static void Clear(float r, float g, float b, float a);

    // A rectangle in the current colour, texturing left as it is.
    static void FillRect(double x0, double y0, double x1, double y1);
    // Several rectangles in one batch: corners holds two opposite corners
    // (lower left, upper right) for each.
    static void FillRects(const Point* corners, int count);
    // A closed line through the points in the current colour, width in
    // pixels.
    static void DrawLineLoop(const Point* points, int count, float width);
    // A quad with a colour at each corner, shaded between them.
    static void FillShadedQuad(const Point corners[4], const Colour colours[4]);
    // A quad textured with the given texture, in the current colour
    // (modulated); texturing is on afterwards.
    static void DrawTexturedQuad(const GlTexture& texture, const TexturedPoint corners[4]);

    // Orthographic projection with (0, 0) at the lower left and (width,
    // height) at the upper right.
    static void SetProjection(double width, double height);

    static void Flush();
    static void Finish();

    // Names the part of the picture the next draws belong to, for the pixel
    // count (PixelCount); gives back the name before it. Costs one store
    // when counting is off.
    static const char* BeginPixelSection(const char* name);
};
