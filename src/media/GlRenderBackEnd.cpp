#include "media/GlRenderBackEnd.h"

#include "media/PixelCount.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstddef>

namespace {
// Culling a run pays for its queries from this many quads on.
constexpr int kCullFrom = 4;
// Short runs (a sprite's quad in its own matrix) go out as one vertex-array
// draw; longer ones (a line of text, rectangle lists) through glBegin/glEnd
// from the same arrays: llvmpipe copies client arrays into fresh memory at
// every draw, which costs more than the corners themselves from about five
// quads on (the title with hundreds of flying texts spent a third of its
// time there at 16). Both draw the same quads, so the pixels are the same.
constexpr int kArrayRunMost = 4;
constexpr std::size_t kImmediateQuads = 64;
} // namespace

int GlRenderBackEnd::SendRun(const QuadBatch::State& state, float* positions, float* texCoords, float* colours,
                             int count)
{
    const int total = count;
    const int kept = total >= kCullFrom ? Cull(positions, texCoords, colours, count) : total;
    // A run wholly outside the view draws nothing: the GL is not even given
    // its state (a change of state costs a software renderer more than a
    // small draw).
    if (kept > 0)
        Apply(state);
    if (kept > 0 && kept <= kArrayRunMost) {
        if (m_arrays != positions) {
            if (!m_arrays) {
                glEnableClientState(GL_VERTEX_ARRAY);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glEnableClientState(GL_COLOR_ARRAY);
            }
            glVertexPointer(2, GL_FLOAT, 0, positions);
            glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
            glColorPointer(4, GL_FLOAT, 0, colours);
            m_arrays = positions;
        }
        glDrawArrays(GL_QUADS, 0, kept * 4);
    } else if (kept > 0) {
        // The same quads from the same arrays, one corner at a time; a run
        // in one colour (text) sets it once, which halves what each corner
        // carries.
        const std::size_t corners = static_cast<std::size_t>(kept) * 4;
        std::size_t v = 1;
        while (v < corners && std::equal(&colours[v * 4], &colours[v * 4 + 4], &colours[0]))
            ++v;
        const bool oneColour = v == corners;
        if (oneColour)
            glColor4fv(&colours[0]);
        // In pieces of kImmediateQuads: a long glBegin/glEnd outgrows the
        // GL's vertex store, which then copies it.
        for (std::size_t first = 0; first < corners; first += kImmediateQuads * 4) {
            const std::size_t last = std::min(corners, first + kImmediateQuads * 4);
            glBegin(GL_QUADS);
            for (v = first; v < last; ++v) {
                if (!oneColour)
                    glColor4fv(&colours[v * 4]);
                glTexCoord2fv(&texCoords[v * 2]);
                glVertex2fv(&positions[v * 2]);
            }
            glEnd();
        }
    }
    return kept;
}

void GlRenderBackEnd::SetState(const QuadBatch::State& state, const float colour[4], const float texCoord[2],
                               bool current)
{
    Apply(state);
    if (current) {
        glColor4f(colour[0], colour[1], colour[2], colour[3]);
        glTexCoord2f(texCoord[0], texCoord[1]);
    }
}

void GlRenderBackEnd::ForgetState()
{
    if (m_arrays) {
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
    }
    m_arrays = nullptr;
    m_haveKnown = false;
}

void GlRenderBackEnd::SetScissoring(bool on)
{
    if (on)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackEnd::SetScissorBox(int x, int y, int width, int height)
{
    glScissor(x, y, width, height);
}

void GlRenderBackEnd::Clear(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderBackEnd::SetProjection(double width, double height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlRenderBackEnd::DrawLineLoop(const Draw2D::Point* points, int count, float width)
{
    glLineWidth(width);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < count; ++i)
        glVertex2d(points[i].x, points[i].y);
    glEnd();
}

void GlRenderBackEnd::Flush()
{
    glFlush();
}

void GlRenderBackEnd::Finish()
{
    glFinish();
}

void GlRenderBackEnd::DrawPixels(const PixelCopy& copy, PixelCount& count)
{
    glRasterPos2d(copy.x, copy.y);
    glPixelZoom(copy.zoomX, copy.zoomY);
    if (count.IsCounting()) {
        // The copy is a picture's pixels, which the GL samples like a texture.
        GLint valid = 0;
        glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
        GLdouble at[4] = {0.0, 0.0, 0.0, 0.0};
        glGetDoublev(GL_CURRENT_RASTER_POSITION, at);
        if (valid)
            count.AddWindowRect(at[0], at[1], at[0] + copy.width * copy.zoomX, at[1] + copy.height * copy.zoomY,
                                copy.blended, true);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Copied pixels would be textured like any fragment: keep the last bound
    // sprite texture out of the picture.
    if (copy.textured)
        glDisable(GL_TEXTURE_2D);
    glDrawPixels(copy.width, copy.height, copy.format, GL_UNSIGNED_BYTE, copy.pixels);
    if (copy.textured)
        glEnable(GL_TEXTURE_2D);
    glPixelZoom(1.0f, 1.0f);
}

void GlRenderBackEnd::Apply(const QuadBatch::State& state)
{
    if (!m_haveKnown || state.blending != m_have.blending) {
        if (state.blending)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    if (!m_haveKnown || state.blendSource != m_have.blendSource ||
        state.blendDestination != m_have.blendDestination)
        glBlendFunc(state.blendSource, state.blendDestination);
    if (!m_haveKnown || state.texturing != m_have.texturing) {
        if (state.texturing)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
    }
    if (!m_haveKnown || state.texture != m_have.texture)
        glBindTexture(GL_TEXTURE_2D, state.texture);
    if (!m_haveKnown || state.textureMode != m_have.textureMode)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, state.textureMode);
    m_have = state;
    m_haveKnown = true;
}

// Leaves out the quads whose corners all lie beyond one edge of the box
// fragments can land in (the viewport, cut by the scissor box), by a pixel
// to spare, and the quads of no area: such a quad covers no pixel centre.
// Gives the quads kept.
int GlRenderBackEnd::Cull(float* positions, float* texCoords, float* colours, int count)
{
    GLfloat model[16], projection[16];
    GLint view[4] = {0, 0, 0, 0};
    glGetFloatv(GL_MODELVIEW_MATRIX, model);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, view);
    double left = view[0], bottom = view[1], right = view[0] + view[2], top = view[1] + view[3];
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        left = std::max(left, static_cast<double>(box[0]));
        bottom = std::max(bottom, static_cast<double>(box[1]));
        right = std::min(right, static_cast<double>(box[0] + box[2]));
        top = std::min(top, static_cast<double>(box[1] + box[3]));
    }
    left -= 1.0;
    bottom -= 1.0;
    right += 1.0;
    top += 1.0;
    // Only flat 2D matrices (no w from x or y) are culled; anything else is
    // sent whole.
    if (model[3] != 0.0f || model[7] != 0.0f || projection[3] != 0.0f || projection[7] != 0.0f ||
        projection[11] != 0.0f)
        return count;
    const double w = static_cast<double>(projection[15]) * model[15];
    if (!(w > 0.0))
        return count;
    // Window x = view x + (ndc + 1) / 2 * width, ndc = clip / w.
    auto windowX = [&](double x, double y) {
        const double ex = model[0] * x + model[4] * y + model[12];
        const double ey = model[1] * x + model[5] * y + model[13];
        const double ez = model[2] * x + model[6] * y + model[14];
        const double cx = projection[0] * ex + projection[4] * ey + projection[8] * ez +
                          projection[12] * model[15];
        return view[0] + (cx / w + 1.0) * 0.5 * view[2];
    };
    auto windowY = [&](double x, double y) {
        const double ex = model[0] * x + model[4] * y + model[12];
        const double ey = model[1] * x + model[5] * y + model[13];
        const double ez = model[2] * x + model[6] * y + model[14];
        const double cy = projection[1] * ex + projection[5] * ey + projection[9] * ez +
                          projection[13] * model[15];
        return view[1] + (cy / w + 1.0) * 0.5 * view[3];
    };
    int kept = 0;
    for (int q = 0; q < count; ++q) {
        const float* p = &positions[static_cast<std::size_t>(q) * 8];
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (int i = 0; i < 4; ++i) {
            const double wx = windowX(p[2 * i], p[2 * i + 1]);
            const double wy = windowY(p[2 * i], p[2 * i + 1]);
            minX = std::min(minX, wx);
            maxX = std::max(maxX, wx);
            minY = std::min(minY, wy);
            maxY = std::max(maxY, wy);
        }
        // NaN corners fail every comparison: such a quad is kept. A quad
        // whose corners share one x or one y (drawn at scale 0) has no area
        // and covers nothing either.
        const bool outside =
            maxX < left || minX > right || maxY < bottom || minY > top || maxX == minX || maxY == minY;
        if (outside)
            continue;
        if (kept != q) {
            const std::size_t from = static_cast<std::size_t>(q), to = static_cast<std::size_t>(kept);
            std::copy_n(&positions[from * 8], 8, &positions[to * 8]);
            std::copy_n(&texCoords[from * 8], 8, &texCoords[to * 8]);
            std::copy_n(&colours[from * 16], 16, &colours[to * 16]);
        }
        ++kept;
    }
    return kept;
}

