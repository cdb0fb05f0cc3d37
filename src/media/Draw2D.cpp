#include "media/Draw2D.h"

#include "media/GlTexture.h"
#include "media/PixelCount.h"
#include "media/QuadBatch.h"

#include <SDL_opengl.h>

void Draw2D::SetTexturing(bool on)
{
    QuadBatch::SetTexturing(on);
}

void Draw2D::SetBlending(bool on)
{
    QuadBatch::SetBlending(on);
}

void Draw2D::SetAlphaBlending()
{
    QuadBatch::SetBlending(true);
    QuadBatch::SetBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Draw2D::SetScissoring(bool on)
{
    QuadBatch::Submit();
    if (on)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

void Draw2D::SetScissorPixels(int x, int y, int width, int height)
{
    QuadBatch::Submit();
    glScissor(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void Draw2D::SetColour(float r, float g, float b, float a)
{
    QuadBatch::SetColour(r, g, b, a);
}

void Draw2D::SetColour(const Colour& colour)
{
    QuadBatch::SetColour(colour.r, colour.g, colour.b, colour.a);
}

Draw2D::Colour Draw2D::GetColour()
{
    float c[4];
    QuadBatch::GetColour(c);
    return Colour{c[0], c[1], c[2], c[3]};
}

void Draw2D::Clear(float r, float g, float b, float a)
{
    QuadBatch::Submit();
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Draw2D::FillRect(double x0, double y0, double x1, double y1)
{
    const double x[4] = {x0, x1, x1, x0};
    const double y[4] = {y0, y0, y1, y1};
    if (PixelCount::IsCounting())
        PixelCount::AddQuad(x, y);
    QuadBatch::AddQuad(x, y);
}

void Draw2D::DrawLineLoop(const Point* points, int count, float width)
{
    if (!points || count < 2)
        return;
    QuadBatch::Sync();
    glLineWidth(width);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < count; ++i)
        glVertex2d(points[i].x, points[i].y);
    glEnd();
}

void Draw2D::FillRects(const Point* corners, int count)
{
    for (int i = 0; i < count; ++i) {
        const Point& a = corners[2 * i];
        const Point& b = corners[2 * i + 1];
        const double x[4] = {a.x, b.x, b.x, a.x};
        const double y[4] = {a.y, a.y, b.y, b.y};
        if (PixelCount::IsCounting())
            PixelCount::AddQuad(x, y);
        QuadBatch::AddQuad(x, y);
    }
}

void Draw2D::FillShadedQuad(const Point corners[4], const Colour colours[4])
{
    const double x[4] = {corners[0].x, corners[1].x, corners[2].x, corners[3].x};
    const double y[4] = {corners[0].y, corners[1].y, corners[2].y, corners[3].y};
    if (PixelCount::IsCounting())
        PixelCount::AddQuad(x, y);
    float rgba[4][4];
    for (int i = 0; i < 4; ++i) {
        rgba[i][0] = colours[i].r;
        rgba[i][1] = colours[i].g;
        rgba[i][2] = colours[i].b;
        rgba[i][3] = colours[i].a;
    }
    QuadBatch::AddQuad(x, y, nullptr, nullptr, rgba);
}

void Draw2D::DrawTexturedQuad(const GlTexture& texture, const TexturedPoint corners[4])
{
    QuadBatch::SetTexturing(true);
    const double x[4] = {corners[0].x, corners[1].x, corners[2].x, corners[3].x};
    const double y[4] = {corners[0].y, corners[1].y, corners[2].y, corners[3].y};
    const double s[4] = {corners[0].s, corners[1].s, corners[2].s, corners[3].s};
    const double t[4] = {corners[0].t, corners[1].t, corners[2].t, corners[3].t};
    if (PixelCount::IsCounting())
        PixelCount::AddQuad(x, y);
    QuadBatch::BindTexture(texture.Name());
    QuadBatch::AddQuad(x, y, s, t);
    QuadBatch::BindTexture(0);
}

void Draw2D::SetProjection(double width, double height)
{
    QuadBatch::Submit();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Draw2D::Flush()
{
    QuadBatch::SyncAndForget();
    glFlush();
}

void Draw2D::Finish()
{
    QuadBatch::SyncAndForget();
    glFinish();
}

const char* Draw2D::BeginPixelSection(const char* name)
{
    return PixelCount::BeginSection(name);
}
