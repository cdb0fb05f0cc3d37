#include "media/Draw2D.h"

#include "media/GlTexture.h"
#include "media/PixelCount.h"

#include <SDL_opengl.h>

void Draw2D::SetTexturing(bool on)
{
    if (on)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void Draw2D::SetBlending(bool on)
{
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void Draw2D::SetAlphaBlending()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Draw2D::SetScissoring(bool on)
{
    if (on)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

void Draw2D::SetScissorPixels(int x, int y, int width, int height)
{
    glScissor(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void Draw2D::SetColour(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
}

void Draw2D::SetColour(const Colour& colour)
{
    glColor4f(colour.r, colour.g, colour.b, colour.a);
}

Draw2D::Colour Draw2D::GetColour()
{
    GLfloat c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glGetFloatv(GL_CURRENT_COLOR, c);
    return Colour{c[0], c[1], c[2], c[3]};
}

void Draw2D::Clear(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Draw2D::FillRect(double x0, double y0, double x1, double y1)
{
    if (PixelCount::IsCounting()) {
        const double x[4] = {x0, x1, x1, x0};
        const double y[4] = {y0, y0, y1, y1};
        PixelCount::AddQuad(x, y);
    }
    glBegin(GL_QUADS);
    glVertex2d(x0, y0);
    glVertex2d(x1, y0);
    glVertex2d(x1, y1);
    glVertex2d(x0, y1);
    glEnd();
}

void Draw2D::DrawLineLoop(const Point* points, int count, float width)
{
    if (!points || count < 2)
        return;
    glLineWidth(width);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < count; ++i)
        glVertex2d(points[i].x, points[i].y);
    glEnd();
}

void Draw2D::FillRects(const Point* corners, int count)
{
    // Counted before the batch: the GL state cannot be read inside one.
    if (PixelCount::IsCounting())
        for (int i = 0; i < count; ++i) {
            const Point& a = corners[2 * i];
            const Point& b = corners[2 * i + 1];
            const double x[4] = {a.x, b.x, b.x, a.x};
            const double y[4] = {a.y, a.y, b.y, b.y};
            PixelCount::AddQuad(x, y);
        }
    glBegin(GL_QUADS);
    for (int i = 0; i < count; ++i) {
        const Point& a = corners[2 * i];
        const Point& b = corners[2 * i + 1];
        glVertex2d(a.x, a.y);
        glVertex2d(b.x, a.y);
        glVertex2d(b.x, b.y);
        glVertex2d(a.x, b.y);
    }
    glEnd();
}

void Draw2D::FillShadedQuad(const Point corners[4], const Colour colours[4])
{
    if (PixelCount::IsCounting()) {
        const double x[4] = {corners[0].x, corners[1].x, corners[2].x, corners[3].x};
        const double y[4] = {corners[0].y, corners[1].y, corners[2].y, corners[3].y};
        PixelCount::AddQuad(x, y);
    }
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glColor4f(colours[i].r, colours[i].g, colours[i].b, colours[i].a);
        glVertex2d(corners[i].x, corners[i].y);
    }
    glEnd();
}

void Draw2D::DrawTexturedQuad(const GlTexture& texture, const TexturedPoint corners[4])
{
    glEnable(GL_TEXTURE_2D);
    if (PixelCount::IsCounting()) {
        const double x[4] = {corners[0].x, corners[1].x, corners[2].x, corners[3].x};
        const double y[4] = {corners[0].y, corners[1].y, corners[2].y, corners[3].y};
        PixelCount::AddQuad(x, y);
    }
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2d(corners[i].s, corners[i].t);
        glVertex2d(corners[i].x, corners[i].y);
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Draw2D::SetProjection(double width, double height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Draw2D::Flush()
{
    glFlush();
}

void Draw2D::Finish()
{
    glFinish();
}

const char* Draw2D::BeginPixelSection(const char* name)
{
    return PixelCount::BeginSection(name);
}
