#pragma once
// Every quad the media layer draws (flat, shaded and textured rectangles,
// sprite quads, text glyphs) goes through a renderer's batch: the GL state
// they are drawn with is kept as wanted, and quads drawn one after another
// with the same texture, blending and texture environment go to the back-end
// together, as one run; the GL's back-end (GlRenderBackEnd) sends a run as
// one draw of GL_QUADS with a colour at each corner and sets only the state
// that differs from what the GL holds.
//
// A quad may go out before quads that came before it: it joins the last
// waiting run of its state, and so goes out ahead of the quads waiting in
// the runs started after that one, when it covers none of them (their boxes
// do not meet) or when it and each of them it covers add to what lies under
// them (blending GL_ONE or GL_SRC_ALPHA onto GL_ONE: glows, explosions,
// auras), and it would pass no more than 64 of them; otherwise it starts a
// run of its own (a bomb's sight and the bomb, the next bomb's sight and
// bomb: two runs, not four). Quads whose boxes meet keep their order unless
// both add.
//
// The waiting runs are sent, in the order they were started, before the
// matrices change (the caller sends them), before anything that reads or
// sets GL state outside the batch (Sync), when the frame is shown (through
// PendingDraws), and when the batch holds as many quads or runs as it can. A
// change of state alone sends nothing (a sprite's "blending off when done"
// costs no run). The quads keep their corners, texture coordinates and
// colours, so the picture is the one that one glBegin/glEnd per quad would
// draw in the order they go out. That is not always the picture drawn in
// the order they came: when quads began to move, the stored scene pictures
// changed by one level at 15 to 21 pixels each.
//
// The runs go to a back-end (RenderBackEnd): the GL, a recorder or nothing;
// for one that draws nothing, no quad is built, only the current colour and
// texture coordinate kept.
//
// GL state the batch does not own (scissor, viewport, matrices, pixel
// transfer) is set by its owners through the back-end after Submit or Sync.
#include <cstdint>
#include <memory>

class PixelCount;
class RenderBackEnd;

class QuadBatch {
public:
    static constexpr int kMaxQuads = 1024;

    // The state a run is drawn with.
    struct State {
        bool blending = false;
        unsigned int blendSource = 0x0302;      // GL_SRC_ALPHA
        unsigned int blendDestination = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
        bool texturing = false;
        unsigned int texture = 0;
        int textureMode = 0x2100; // GL_MODULATE
    };

    // Quads sent run by run to the back-end, with their pixel counts going
    // to count.
    QuadBatch(PixelCount& count, RenderBackEnd& backEnd);
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    // Where the runs go from now on; the quads waiting go to the one before.
    void SetBackEnd(RenderBackEnd& backEnd);
    RenderBackEnd& BackEnd() const { return *m_backEnd; }
    // The back-end draws (asked once, when it is set).
    bool Draws() const { return m_draws; }

    // The wanted state, for the quads added from now on; the quads waiting
    // keep theirs, and go out when a quad wanting other state comes.
    void SetBlending(bool on);
    void SetBlendFunction(unsigned int source, unsigned int destination);
    void SetTexturing(bool on);
    void BindTexture(unsigned int texture);
    void SetTextureMode(int mode);
    // The current colour and texture coordinate, as glColor and glTexCoord
    // set them: a quad given without them takes them at each corner.
    void SetColour(float r, float g, float b, float a);
    void GetColour(float rgba[4]) const;
    const State& Wanted() const { return m_want; }

    // A quad in the current matrices: four corners (x, y), and optionally
    // their texture coordinates (s, t) and colours (r, g, b, a). The last
    // corner's texture coordinate and colour become the current ones, as
    // immediate mode leaves them.
    void AddQuad(const double x[4], const double y[4], const double* s = nullptr, const double* t = nullptr,
                 const float (*colours)[4] = nullptr);

    // Sends the waiting quads with the wanted state.
    void Submit();
    // Submit, then the whole wanted state, current colour and texture
    // coordinate set in the GL: for anything that reads GL state or draws
    // with it outside the batch.
    void Sync();
    // Sync, then nothing is assumed of the GL's state: the next run sets all
    // of it. For the end of a frame and before code outside the media layer
    // uses GL.
    void SyncAndForget();
    // After the GL's texture binding changed outside the batch (an upload).
    void ForgetBinding();

    // Tests: every quad sent on its own (same state, same order), to compare
    // the batched picture with the unbatched one.
    void SetSubmitEachQuad(bool on) { m_submitEachQuad = on; }
    // Runs sent and quads culled since the batch was made.
    std::uint64_t RunsSubmitted() const { return m_runsSubmitted; }
    std::uint64_t QuadsCulled() const { return m_quadsCulled; }
    // Quads added and not sent yet.
    int WaitingQuads() const { return m_waiting + m_count; }

    // Adding quads of that state gives the same pixels in any order.
    static bool AddsInAnyOrder(const State& state);

private:
    // Runs waiting at once; the quads a quad may be moved before.
    static constexpr int kMaxRuns = 16;
    static constexpr int kMostPassed = 64;

    struct Box {
        float left, bottom, right, top;
    };

    static bool SameForQuads(const State& a, const State& b);
    // One quad's corners at p, st and c, as glVertex2d, glTexCoord2d and
    // glColor would make them from the current colour and texture coordinate.
    void WriteQuad(float* p, float* st, float* c, const double x[4], const double y[4], const double* s,
                   const double* t, const float (*colours)[4]);
    // The waiting run a quad of the wanted state in that box joins, or -1.
    int RunToJoin(const Box& box) const;
    // The waiting runs to the back-end, in the order they were started.
    void SendWaiting();
    // The quads gathered in the arrays, as one run of m_run's state.
    void SendGathered();
    // Quads in those arrays, as one run of m_run's state.
    void SendRun(float* positions, float* texCoords, float* colours, int count);
    static void FlushPending(void* batch);
    // Makes this batch the one the window's pending draws go to. Drawing
    // takes over; setting state or a binding outside the batch takes over
    // only from another batch (until the first quad, nothing is pending).
    void TakeOver();
    bool AnotherIsInstalled() const;

    PixelCount* m_pixels;
    RenderBackEnd* m_backEnd;
    bool m_draws = true;      // the back-end draws: quads are built
    bool m_installed = false; // the window's pending draws come here
    State m_want; // what the next quad is drawn with
    State m_run;  // what the gathered quads are drawn with
    bool m_currentDirty = true; // the back-end's current colour / texture coordinate may differ from ours
    bool m_submitEachQuad = false;
    float m_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_texCoord[2] = {0.0f, 0.0f};
    int m_count = 0;
    std::uint64_t m_runsSubmitted = 0;
    std::uint64_t m_quadsCulled = 0;
    // A run's quads gathered for the back-end; the arrays stay where they
    // are, so the GL's pointers to them are set once.
    std::unique_ptr<float[]> m_positions; // 8 a quad: x, y of each corner
    std::unique_ptr<float[]> m_texCoords; // 8 a quad: s, t of each corner
    std::unique_ptr<float[]> m_colours;   // 16 a quad: r, g, b, a of each corner
    // The quads waiting, in the order they came, each with its box and run;
    // a run's quads are chained in their order.
    std::unique_ptr<float[]> m_waitPositions;
    std::unique_ptr<float[]> m_waitTexCoords;
    std::unique_ptr<float[]> m_waitColours;
    std::unique_ptr<Box[]> m_waitBox;
    std::unique_ptr<std::int16_t[]> m_waitNext;
    std::unique_ptr<std::uint8_t[]> m_waitRun;
    int m_waiting = 0;
    State m_runState[kMaxRuns];
    int m_runFirst[kMaxRuns] = {};
    int m_runLast[kMaxRuns] = {};
    int m_runStart[kMaxRuns] = {}; // where its first quad came
    int m_runCount = 0;
};
