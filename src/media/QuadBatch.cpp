#include "media/QuadBatch.h"

#include "media/PixelCount.h"
#include "platform/PendingDraws.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <array>

QuadBatch::State QuadBatch::s_want{};
QuadBatch::State QuadBatch::s_have{};
QuadBatch::State QuadBatch::s_run{};
bool QuadBatch::s_haveKnown = false;
bool QuadBatch::s_arraysReady = false;
bool QuadBatch::s_currentDirty = true;
bool QuadBatch::s_installed = false;
bool QuadBatch::s_submitEachQuad = false;
float QuadBatch::s_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
float QuadBatch::s_texCoord[2] = {0.0f, 0.0f};
int QuadBatch::s_count = 0;
std::uint64_t QuadBatch::s_runsSubmitted = 0;
std::uint64_t QuadBatch::s_quadsCulled = 0;

namespace {
// The waiting quads; the arrays stay where they are, so the GL's pointers to
// them are set once.
std::array<float, QuadBatch::kMaxQuads * 8> s_positions;
std::array<float, QuadBatch::kMaxQuads * 8> s_texCoords;
std::array<float, QuadBatch::kMaxQuads * 16> s_colours;
QuadBatch::SubmitObserver s_observer;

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

void QuadBatch::SetSubmitObserver(const SubmitObserver& observer)
{
    s_observer = observer;
}

bool QuadBatch::SameForQuads(const State& a, const State& b)
{
    // What a disabled stage holds does not change a pixel.
    if (a.blending != b.blending || a.texturing != b.texturing)
        return false;
    if (a.blending && (a.blendSource != b.blendSource || a.blendDestination != b.blendDestination))
        return false;
    if (a.texturing && (a.texture != b.texture || a.textureMode != b.textureMode))
        return false;
    return true;
}

void QuadBatch::SetBlending(bool on)
{
    s_want.blending = on;
}

void QuadBatch::SetBlendFunction(unsigned int source, unsigned int destination)
{
    s_want.blendSource = source;
    s_want.blendDestination = destination;
}

void QuadBatch::SetTexturing(bool on)
{
    s_want.texturing = on;
}

void QuadBatch::BindTexture(unsigned int texture)
{
    s_want.texture = texture;
}

void QuadBatch::SetTextureMode(int mode)
{
    s_want.textureMode = mode;
}

void QuadBatch::SetColour(float r, float g, float b, float a)
{
    s_colour[0] = r;
    s_colour[1] = g;
    s_colour[2] = b;
    s_colour[3] = a;
    s_currentDirty = true;
}

void QuadBatch::GetColour(float rgba[4])
{
    for (int i = 0; i < 4; ++i)
        rgba[i] = s_colour[i];
}

void QuadBatch::AddQuad(const double x[4], const double y[4], const double* s, const double* t,
                        const float (*colours)[4])
{
    if (!s_installed) {
        PendingDraws::SetFlusher(&QuadBatch::SyncAndForget);
        s_installed = true;
    }
    // A quad wanting other state than the waiting ones ends their run.
    if (s_count == kMaxQuads || (s_count > 0 && !SameForQuads(s_want, s_run)))
        Submit();
    if (s_count == 0)
        s_run = s_want;
    const std::size_t at = static_cast<std::size_t>(s_count);
    float* p = &s_positions[at * 8];
    float* st = &s_texCoords[at * 8];
    float* c = &s_colours[at * 16];
    for (int i = 0; i < 4; ++i) {
        // The same conversions glVertex2d, glTexCoord2d and glColor make.
        p[2 * i] = static_cast<float>(x[i]);
        p[2 * i + 1] = static_cast<float>(y[i]);
        if (s && t) {
            s_texCoord[0] = static_cast<float>(s[i]);
            s_texCoord[1] = static_cast<float>(t[i]);
        }
        st[2 * i] = s_texCoord[0];
        st[2 * i + 1] = s_texCoord[1];
        if (colours)
            for (int k = 0; k < 4; ++k)
                s_colour[k] = colours[i][k];
        for (int k = 0; k < 4; ++k)
            c[4 * i + k] = s_colour[k];
    }
    s_currentDirty = true;
    ++s_count;
    if (s_submitEachQuad)
        Submit();
}

void QuadBatch::Apply(const State& state)
{
    if (!s_haveKnown || state.blending != s_have.blending) {
        if (state.blending)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    if (!s_haveKnown || state.blendSource != s_have.blendSource ||
        state.blendDestination != s_have.blendDestination)
        glBlendFunc(state.blendSource, state.blendDestination);
    if (!s_haveKnown || state.texturing != s_have.texturing) {
        if (state.texturing)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
    }
    if (!s_haveKnown || state.texture != s_have.texture)
        glBindTexture(GL_TEXTURE_2D, state.texture);
    if (!s_haveKnown || state.textureMode != s_have.textureMode)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, state.textureMode);
    s_have = state;
    s_haveKnown = true;
}

// Leaves out the quads whose corners all lie beyond one edge of the box
// fragments can land in (the viewport, cut by the scissor box), by a pixel
// to spare, and the quads of no area: such a quad covers no pixel centre.
// Gives the quads kept.
int QuadBatch::Cull()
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
        return s_count;
    const double w = static_cast<double>(projection[15]) * model[15];
    if (!(w > 0.0))
        return s_count;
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
    for (int q = 0; q < s_count; ++q) {
        const float* p = &s_positions[static_cast<std::size_t>(q) * 8];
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
            std::copy_n(&s_positions[from * 8], 8, &s_positions[to * 8]);
            std::copy_n(&s_texCoords[from * 8], 8, &s_texCoords[to * 8]);
            std::copy_n(&s_colours[from * 16], 16, &s_colours[to * 16]);
        }
        ++kept;
    }
    return kept;
}

void QuadBatch::Submit()
{
    if (s_count == 0)
        return;
    const int total = s_count;
    const int kept = total >= kCullFrom ? Cull() : total;
    // A run wholly outside the view draws nothing: the GL is not even given
    // its state (a change of state costs a software renderer more than a
    // small draw).
    if (kept > 0)
        Apply(s_run);
    if (kept > 0 && kept <= kArrayRunMost) {
        if (!s_arraysReady) {
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glEnableClientState(GL_COLOR_ARRAY);
            glVertexPointer(2, GL_FLOAT, 0, s_positions.data());
            glTexCoordPointer(2, GL_FLOAT, 0, s_texCoords.data());
            glColorPointer(4, GL_FLOAT, 0, s_colours.data());
            s_arraysReady = true;
        }
        glDrawArrays(GL_QUADS, 0, kept * 4);
    } else if (kept > 0) {
        // The same quads from the same arrays, one corner at a time; a run
        // in one colour (text) sets it once, which halves what each corner
        // carries.
        const std::size_t corners = static_cast<std::size_t>(kept) * 4;
        std::size_t v = 1;
        while (v < corners && std::equal(&s_colours[v * 4], &s_colours[v * 4 + 4], &s_colours[0]))
            ++v;
        const bool oneColour = v == corners;
        if (oneColour)
            glColor4fv(&s_colours[0]);
        // In pieces of kImmediateQuads: a long glBegin/glEnd outgrows the
        // GL's vertex store, which then copies it.
        for (std::size_t first = 0; first < corners; first += kImmediateQuads * 4) {
            const std::size_t last = std::min(corners, first + kImmediateQuads * 4);
            glBegin(GL_QUADS);
            for (v = first; v < last; ++v) {
                if (!oneColour)
                    glColor4fv(&s_colours[v * 4]);
                glTexCoord2fv(&s_texCoords[v * 2]);
                glVertex2fv(&s_positions[v * 2]);
            }
            glEnd();
        }
    }
    // Either way the current colour and texture coordinate are no longer ours.
    if (kept > 0)
        s_currentDirty = true;
    ++s_runsSubmitted;
    if (kept > 0 && PixelCount::IsCounting())
        PixelCount::AddRun();
    s_quadsCulled += static_cast<std::uint64_t>(total - kept);
    if (s_observer.onSubmit) {
        Run run;
        run.state = s_run;
        run.quads = kept;
        run.culled = total - kept;
        run.positions = s_positions.data();
        run.texCoords = s_texCoords.data();
        run.colours = s_colours.data();
        s_observer.onSubmit(s_observer.context, run);
    }
    s_count = 0;
}

void QuadBatch::Sync()
{
    Submit();
    Apply(s_want);
    if (s_currentDirty) {
        glColor4f(s_colour[0], s_colour[1], s_colour[2], s_colour[3]);
        glTexCoord2f(s_texCoord[0], s_texCoord[1]);
        s_currentDirty = false;
    }
}

void QuadBatch::SyncAndForget()
{
    Sync();
    if (s_arraysReady) {
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
    }
    s_arraysReady = false;
    s_haveKnown = false;
    s_currentDirty = true;
}

void QuadBatch::ForgetBinding()
{
    Submit();
    s_haveKnown = false;
}
