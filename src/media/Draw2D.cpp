/*
 * Passes 2D drawing calls to a renderer, whose batch gathers quads and whose back end acts
 * directly. Colour, texturing, blending and texture binding go through the batch; scissor, clear,
 * projection and line calls go to the back end once the batch has been submitted or synced, so
 * that earlier quads keep their place in the order.
 */
#include "media/Draw2D.h"

#include "media/GlTexture.h"
#include "media/RenderBackEnd.h"
#include "media/Renderer.h"

#include <SDL_opengl.h>

void Draw2D::SetTexturing(bool on) const
{
    m_renderer->Batch().SetTexturing(on);
}

void Draw2D::SetBlending(bool on) const
{
    m_renderer->Batch().SetBlending(on);
}

// Also sets the blend function, which SetBlending leaves as it is. An alpha of 0.25 keeps three
// quarters of what is already there.
void Draw2D::SetAlphaBlending() const
{
    m_renderer->Batch().SetBlending(true);
    m_renderer->Batch().SetBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Draw2D::SetScissoring(bool on) const
{
    // Quads gathered so far must be drawn under the old scissor setting.
    m_renderer->Batch().Submit();
    m_renderer->BackEnd().SetScissoring(on);
}

void Draw2D::SetScissorPixels(int x, int y, int width, int height) const
{
    m_renderer->Batch().Submit();
    // OpenGL rejects a negative size, so it becomes an empty box.
    m_renderer->BackEnd().SetScissorBox(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void Draw2D::SetColour(float r, float g, float b, float a) const
{
    m_renderer->Batch().SetColour(r, g, b, a);
}

void Draw2D::SetColour(const Colour& colour) const
{
    m_renderer->Batch().SetColour(colour.r, colour.g, colour.b, colour.a);
}

Draw2D::Colour Draw2D::GetColour() const
{
    float c[4];
    m_renderer->Batch().GetColour(c);
    return Colour{c[0], c[1], c[2], c[3]};
}

void Draw2D::Clear(float r, float g, float b, float a) const
{
    m_renderer->Batch().Submit();
    m_renderer->BackEnd().Clear(r, g, b, a);
}

// Passes no texture coordinates, so callers switch texturing off first, as Radar::Draw does.
void Draw2D::FillRect(double x0, double y0, double x1, double y1) const
{
    const double x[4] = {x0, x1, x1, x0};
    const double y[4] = {y0, y0, y1, y1};
    m_renderer->AddQuad(x, y);
}

void Draw2D::DrawLineLoop(const Point* points, int count, float width) const
{
    if (!points || count < 2)
        return;
    // The line is given no colour of its own and relies on the state set through the batch.
    m_renderer->Batch().Sync();
    m_renderer->BackEnd().DrawLineLoop(points, count, width);
}

// Count is in rectangles, each from two opposite corners: rectangle 1 uses points 2 and 3.
void Draw2D::FillRects(const Point* corners, int count) const
{
    for (int i = 0; i < count; ++i) {
        const Point& a = corners[2 * i];
        const Point& b = corners[2 * i + 1];
        const double x[4] = {a.x, b.x, b.x, a.x};
        const double y[4] = {a.y, a.y, b.y, b.y};
            m_renderer->AddQuad(x, y);
    }
}

void Draw2D::FillShadedQuad(const Point corners[4], const Colour colours[4]) const
{
    const double x[4] = {corners[0].x, corners[1].x, corners[2].x, corners[3].x};
    const double y[4] = {corners[0].y, corners[1].y, corners[2].y, corners[3].y};
    float rgba[4][4];
    for (int i = 0; i < 4; ++i) {
        rgba[i][0] = colours[i].r;
        rgba[i][1] = colours[i].g;
        rgba[i][2] = colours[i].b;
        rgba[i][3] = colours[i].a;
    }
    m_renderer->AddQuad(x, y, nullptr, nullptr, rgba);
}

// Leaves texturing on and no texture bound, so a plain fill afterwards must switch it off.
void Draw2D::DrawTexturedQuad(const GlTexture& texture, const TexturedPoint corners[4]) const
{
    m_renderer->Batch().SetTexturing(true);
    const double x[4] = {corners[0].x, corners[1].x, corners[2].x, corners[3].x};
    const double y[4] = {corners[0].y, corners[1].y, corners[2].y, corners[3].y};
    const double s[4] = {corners[0].s, corners[1].s, corners[2].s, corners[3].s};
    const double t[4] = {corners[0].t, corners[1].t, corners[2].t, corners[3].t};
    m_renderer->Batch().BindTexture(texture.Name());
    m_renderer->AddQuad(x, y, s, t);
    m_renderer->Batch().BindTexture(0);
}

void Draw2D::SetProjection(double width, double height) const
{
    // Waiting quads were placed for the old projection.
    m_renderer->Batch().Submit();
    m_renderer->BackEnd().SetProjection(width, height);
}

void Draw2D::Flush() const
{
    m_renderer->Batch().SyncAndForget();
    m_renderer->BackEnd().Flush();
}

void Draw2D::Finish() const
{
    m_renderer->Batch().SyncAndForget();
    m_renderer->BackEnd().Finish();
}

const char* Draw2D::BeginPixelSection(const char* name) const
{
    return m_renderer->BeginPixelSection(name);
}
