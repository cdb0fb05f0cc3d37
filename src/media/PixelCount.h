#pragma once
// A count of the window pixels the 2D draws cover, for finding where the
// fill goes: every quad that Draw2D, the sprite images and the text submit
// adds its area, clipped to the viewport and to the scissor box when
// scissoring is on, to the current section. A section is a name the caller
// sets (a step of the render pass, the panel, the radar, ...); areas are also
// split into blended and opaque, and textured and untextured.
//
// Counting is off unless a benchmark or a test turns it on; when off, a draw
// pays one test of a flag and a section change one store.
#include <array>
#include <cstdint>
#include <cstdio>

class PixelCount {
public:
    static constexpr int kMaxSections = 64;

    struct Section {
        const char* name = nullptr;
        std::uint32_t quads = 0;
        std::uint32_t empty = 0; // quads that cover no pixel (outside the view or the scissor box)
        std::uint32_t runs = 0;  // draws the quad batch sent to the GL
        double total = 0.0;
        // The length of the quads' outlines inside the drawable box, in
        // pixels: a software renderer fills the blocks its edges cut through
        // whole, so what a quad costs beyond its area grows with its outline.
        double edges = 0.0;
        double blended = 0.0;    // drawn with blending on
        double textured = 0.0;   // drawn with texturing on
    };

    PixelCount() = default;
    PixelCount(const PixelCount&) = delete;
    PixelCount& operator=(const PixelCount&) = delete;

    bool IsCounting() const { return m_counting; }
    // Turns counting on (with empty sections) or off (the counts stay).
    void SetCounting(bool on);
    // Empties every section.
    void Reset();

    // Makes name (a string that outlives the count, such as a literal) the
    // section later quads add to, and gives back the one before it, so a
    // nested part can put its caller's section back. While counting, the
    // caller sends the quads waiting in the batch first, so each run counts
    // in the section that drew it (Renderer::BeginPixelSection).
    const char* BeginSection(const char* name)
    {
        const char* previous = m_current;
        m_current = name;
        return previous;
    }
    const char* CurrentSection() const { return m_current; }

    // Adds a quad given by its four corners in the coordinates of the
    // current modelview and projection, with the blending and texturing the
    // quad is drawn with (the batch's wanted state, QuadBatch).
    void AddQuad(const double x[4], const double y[4], bool blended, bool textured);
    // The quad batch sent a run to the GL.
    void AddRun();
    // Adds a rectangle already in window pixels (a pixel copy).
    void AddWindowRect(double x0, double y0, double x1, double y1, bool blended, bool textured);

    int SectionCount() const { return m_sectionCount; }
    const Section& GetSection(int i) const { return m_sections[static_cast<std::size_t>(i)]; }
    // The section of that name, or nullptr when nothing was counted in it.
    const Section* FindSection(const char* name) const;
    // All sections together.
    Section Total() const;

    // The area of the part of a convex polygon inside the rectangle
    // [left, right) x [bottom, top), in the same units.
    static double ClippedArea(const double x[], const double y[], int count, double left, double bottom,
                              double right, double top);

    // The length of that part's outline (0 when it has no area).
    static double ClippedOutline(const double x[], const double y[], int count, double left, double bottom,
                                 double right, double top);

    // The table of sections, as pixels and as multiples of frameArea.
    void Print(std::FILE* out, const char* title, double frameArea) const;

private:
    void Add(double area, double outline, bool blended, bool textured);
    // Adds a quad in window pixels, clipped to the drawable box.
    void AddClipped(const double x[4], const double y[4], bool blended, bool textured);
    Section& Current();

    bool m_counting = false;
    const char* m_current = nullptr;
    int m_sectionCount = 0;
    std::array<Section, kMaxSections> m_sections{};
};
