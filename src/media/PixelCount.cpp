/*
 * Measures how many window pixels each quad covers and sums the figures by section. AddQuad
 * carries the corners through the GL's current matrices to window pixels, while AddWindowRect
 * takes them as they are; both then go through AddClipped, which cuts the shape to the drawable
 * box, and Add, which books area and outline in the row that Current finds or creates. AddRun
 * tests the counting flag, but the other two add whether or not it is set. The GL is read during
 * the call, so its matrices, viewport and scissor box must already be those of the draw.
 */
#include "media/PixelCount.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const char* const kUnnamed = "(no section)";

bool SameName(const char* a, const char* b)
{
    return a == b || (a && b && std::strcmp(a, b) == 0);
}
} // namespace

void PixelCount::SetCounting(bool on)
{
    // Turning counting on while it is already on also empties the table. The current section's
    // name is kept.
    if (on)
        Reset();
    m_counting = on;
}

void PixelCount::Reset()
{
    m_sections.fill(Section{});
    m_sectionCount = 0;
}

// A null name finds nothing, since quads added without a section are stored under kUnnamed.
const PixelCount::Section* PixelCount::FindSection(const char* name) const
{
    for (int i = 0; i < m_sectionCount; ++i)
        if (SameName(m_sections[static_cast<std::size_t>(i)].name, name))
            return &m_sections[static_cast<std::size_t>(i)];
    return nullptr;
}

PixelCount::Section PixelCount::Total() const
{
    Section t;
    t.name = "total";
    for (int i = 0; i < m_sectionCount; ++i) {
        const Section& s = m_sections[static_cast<std::size_t>(i)];
        t.quads += s.quads;
        t.empty += s.empty;
        t.runs += s.runs;
        t.total += s.total;
        t.edges += s.edges;
        t.blended += s.blended;
        t.textured += s.textured;
    }
    return t;
}

PixelCount::Section& PixelCount::Current()
{
    // Rows stand in the order in which sections first count something. They are searched before
    // the limit is tested, so a known name keeps its own row even in a full table.
    const char* name = m_current ? m_current : kUnnamed;
    for (int i = 0; i < m_sectionCount; ++i)
        if (SameName(m_sections[static_cast<std::size_t>(i)].name, name))
            return m_sections[static_cast<std::size_t>(i)];
    // A full table adds the rest to its last row.
    if (m_sectionCount >= kMaxSections)
        return m_sections[kMaxSections - 1];
    Section& section = m_sections[static_cast<std::size_t>(m_sectionCount++)];
    section.name = name;
    return section;
}

void PixelCount::AddRun()
{
    if (m_counting)
        Current().runs += 1;
}

// Opaque and untextured areas are not stored: Print gets them by subtracting from the total. A
// quad clipped away still counts in quads as well as in empty.
void PixelCount::Add(double area, double outline, bool blended, bool textured)
{
    Section* section = &Current();
    section->quads += 1;
    if (!(area > 0.0))
        section->empty += 1;
    section->total += area;
    section->edges += outline;
    if (blended)
        section->blended += area;
    if (textured)
        section->textured += area;
}

namespace {
// The rectangle fragments can land in: the viewport, cut by the scissor box
// when scissoring is on.
void DrawableBox(double& left, double& bottom, double& right, double& top)
{
    GLint view[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, view);
    left = view[0];
    bottom = view[1];
    right = view[0] + view[2];
    top = view[1] + view[3];
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        // A scissor box outside the viewport leaves left above right: with a viewport from 0 to
        // 640 and a box starting at 700, left is 700 and right at most 640, which ClipToBox treats
        // as an empty rectangle.
        left = std::max(left, static_cast<double>(box[0]));
        bottom = std::max(bottom, static_cast<double>(box[1]));
        right = std::min(right, static_cast<double>(box[0] + box[2]));
        top = std::min(top, static_cast<double>(box[1] + box[3]));
    }
}

// The part of a convex polygon inside the rectangle [left, right) x [bottom,
// top), by Sutherland-Hodgman against its four edges: its corners go to ox,
// oy (room for 16), their count is returned. A convex polygon of n corners
// gains at most one corner per edge.
int ClipToBox(const double x[], const double y[], int count, double left, double bottom, double right, double top,
              double ox[16], double oy[16])
{
    if (count < 3 || !(right > left) || !(top > bottom))
        return 0;
    constexpr int kMax = 16;
    double* ax = ox;
    double* ay = oy;
    double bx[kMax], by[kMax];
    // At most 12 corners are taken, so that one extra per edge still fits in 16.
    int n = std::min(count, kMax - 4);
    for (int i = 0; i < n; ++i) {
        ax[i] = x[i];
        ay[i] = y[i];
    }
    // Each pass cuts against one edge and feeds its result to the next. It writes to bx and by
    // because one corner can become two, which in place would overwrite corners not yet read.
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        auto inside = [edge, left, bottom, right, top](double px, double py) {
            switch (edge) {
            case 0: return px >= left;
            case 1: return px <= right;
            case 2: return py >= bottom;
            default: return py <= top;
            }
        };
        auto cross = [edge, left, bottom, right, top](double px, double py, double qx, double qy, double& cx,
                                                      double& cy) {
            const double bound = edge == 0 ? left : edge == 1 ? right : edge == 2 ? bottom : top;
            if (edge < 2) {
                // The divisor cannot be zero: cross is called only when one end is inside and the
                // other is not, so the ends differ in this coordinate. From (0, 0) to (10, 5) with
                // left at 4, t is 0.4 and the crossing is (4, 2).
                const double t = (bound - px) / (qx - px);
                cx = bound;
                cy = py + t * (qy - py);
            } else {
                const double t = (bound - py) / (qy - py);
                cx = px + t * (qx - px);
                cy = bound;
            }
        };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const bool inI = inside(ax[i], ay[i]);
            const bool inJ = inside(ax[j], ay[j]);
            if (inI) {
                bx[m] = ax[i];
                by[m] = ay[i];
                ++m;
            }
            if (inI != inJ) {
                cross(ax[i], ay[i], ax[j], ay[j], bx[m], by[m]);
                ++m;
            }
        }
        n = m;
        for (int i = 0; i < n; ++i) {
            ax[i] = bx[i];
            ay[i] = by[i];
        }
    }
    return n;
}

// The shoelace sum, made positive so that either winding will do. Corners (0, 0), (4, 0), (4, 3),
// (0, 3) sum to 24, giving 12; no corners give 0.
double Area(const double x[], const double y[], int n)
{
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        twice += x[i] * y[j] - x[j] * y[i];
    }
    return std::fabs(twice) * 0.5;
}

// The length of a polygon's outline; 0 for one with no area.
double Outline(const double x[], const double y[], int n, double area)
{
    // A shape squashed to a line would otherwise report its length there and back.
    if (n < 3 || !(area > 0.0))
        return 0.0;
    double length = 0.0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        length += std::hypot(x[j] - x[i], y[j] - y[i]);
    }
    return length;
}
} // namespace

double PixelCount::ClippedArea(const double x[], const double y[], int count, double left, double bottom,
                               double right, double top)
{
    double cx[16], cy[16];
    const int n = ClipToBox(x, y, count, left, bottom, right, top, cx, cy);
    return Area(cx, cy, n);
}

double PixelCount::ClippedOutline(const double x[], const double y[], int count, double left, double bottom,
                                  double right, double top)
{
    double cx[16], cy[16];
    const int n = ClipToBox(x, y, count, left, bottom, right, top, cx, cy);
    return Outline(cx, cy, n, Area(cx, cy, n));
}

void PixelCount::AddClipped(const double x[4], const double y[4], bool blended, bool textured)
{
    double left, bottom, right, top;
    DrawableBox(left, bottom, right, top);
    double cx[16], cy[16];
    const int n = ClipToBox(x, y, 4, left, bottom, right, top, cx, cy);
    const double area = Area(cx, cy, n);
    Add(area, Outline(cx, cy, n, area), blended, textured);
}


void PixelCount::AddQuad(const double x[4], const double y[4], bool blended, bool textured)
{
    GLdouble model[16], projection[16];
    GLint view[4] = {0, 0, 0, 0};
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, view);
    double wx[4], wy[4];
    for (int i = 0; i < 4; ++i) {
        // Column-major: eye = model * (x, y, 0, 1), clip = projection * eye.
        const double ex = model[0] * x[i] + model[4] * y[i] + model[12];
        const double ey = model[1] * x[i] + model[5] * y[i] + model[13];
        const double ez = model[2] * x[i] + model[6] * y[i] + model[14];
        const double ew = model[3] * x[i] + model[7] * y[i] + model[15];
        // Clip z is not worked out, so depth plays no part in the count.
        const double cx = projection[0] * ex + projection[4] * ey + projection[8] * ez + projection[12] * ew;
        const double cy = projection[1] * ex + projection[5] * ey + projection[9] * ez + projection[13] * ew;
        const double cw = projection[3] * ex + projection[7] * ey + projection[11] * ez + projection[15] * ew;
        const double nx = cw != 0.0 ? cx / cw : cx;
        const double ny = cw != 0.0 ? cy / cw : cy;
        // Maps -1..1 across the viewport: with view[0] at 0 and view[2] at 640, an nx of -0.5
        // gives 0.25 x 640 = 160.
        wx[i] = view[0] + (nx + 1.0) * 0.5 * view[2];
        wy[i] = view[1] + (ny + 1.0) * 0.5 * view[3];
    }
    AddClipped(wx, wy, blended, textured);
}

void PixelCount::AddWindowRect(double x0, double y0, double x1, double y1, bool blended, bool textured)
{
    // The corners must go round the rectangle; in a crossed order the two halves would cancel in
    // Area. x0 may exceed x1, as winding does not matter.
    const double x[4] = {x0, x1, x1, x0};
    const double y[4] = {y0, y0, y1, y1};
    AddClipped(x, y, blended, textured);
}

void PixelCount::Print(std::FILE* out, const char* title, double frameArea) const
{
    if (!out)
        return;
    // Keeps the divisions below from dividing by zero; the heading still shows the area as given.
    // With a frame of 307200, a total of 614400 pixels prints as 2.000 frames.
    const double frame = frameArea > 0.0 ? frameArea : 1.0;
    std::fprintf(out, "%s: pixels covered, as multiples of the %.0f-pixel frame\n", title ? title : "",
                 frameArea);
    std::fprintf(out, "  %-20s %6s %6s %6s %10s %8s %7s %7s %7s %7s %7s\n", "section", "quads", "empty", "runs",
                 "pixels", "edges", "frames", "blended", "opaque", "texture", "plain");
    auto row = [out, frame](const Section& s) {
        std::fprintf(out, "  %-20s %6u %6u %6u %10.0f %8.0f %7.3f %7.3f %7.3f %7.3f %7.3f\n",
                     s.name ? s.name : kUnnamed, s.quads, s.empty, s.runs, s.total, s.edges, s.total / frame,
                     s.blended / frame, (s.total - s.blended) / frame, s.textured / frame,
                     (s.total - s.textured) / frame);
    };
    for (int i = 0; i < m_sectionCount; ++i)
        row(m_sections[static_cast<std::size_t>(i)]);
    row(Total());
}
