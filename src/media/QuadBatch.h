#pragma once
// Every quad the media layer draws (flat, shaded and textured rectangles,
// sprite quads, text glyphs) goes through here: the GL state they are drawn
// with is kept as wanted and set only where it differs from what the GL
// holds, and quads drawn one after another with the same texture, blending
// and texture environment go to the GL together, as one vertex-array draw of
// GL_QUADS with a colour at each corner.
//
// A run is sent when a quad comes that wants other state (a change of state
// alone sends nothing: a sprite's "blending off when done" costs no run),
// before the matrices change
// (the caller sends it), before anything that reads or sets GL state outside
// the batch (Sync), and when the frame is shown (through PendingDraws). The
// quads keep their order, corners, texture coordinates and colours, so the
// picture is the one that one glBegin/glEnd per quad would draw.
//
// GL state the batch does not own (scissor, viewport, matrices, pixel
// transfer) is set directly by its owners after Submit or Sync.
#include <cstdint>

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

    // What a run sent to the GL, for tests that check what the batch submits.
    struct Run {
        State state;
        int quads = 0;          // quads sent (after the ones outside the view)
        int culled = 0;         // quads left out: wholly outside the view and scissor box, or of no area
        const float* positions; // 8 a quad: x, y of each corner
        const float* texCoords; // 8 a quad: s, t of each corner
        const float* colours;   // 16 a quad: r, g, b, a of each corner
    };
    struct SubmitObserver {
        void (*onSubmit)(void* context, const Run& run) = nullptr;
        void* context = nullptr;
    };
    static void SetSubmitObserver(const SubmitObserver& observer);

    QuadBatch() = delete;

    // The wanted state, for the quads added from now on; the quads waiting
    // keep theirs, and go out when a quad wanting other state comes.
    static void SetBlending(bool on);
    static void SetBlendFunction(unsigned int source, unsigned int destination);
    static void SetTexturing(bool on);
    static void BindTexture(unsigned int texture);
    static void SetTextureMode(int mode);
    // The current colour and texture coordinate, as glColor and glTexCoord
    // set them: a quad given without them takes them at each corner.
    static void SetColour(float r, float g, float b, float a);
    static void GetColour(float rgba[4]);
    static const State& Wanted() { return s_want; }

    // A quad in the current matrices: four corners (x, y), and optionally
    // their texture coordinates (s, t) and colours (r, g, b, a). The last
    // corner's texture coordinate and colour become the current ones, as
    // immediate mode leaves them.
    static void AddQuad(const double x[4], const double y[4], const double* s = nullptr,
                        const double* t = nullptr, const float (*colours)[4] = nullptr);

    // Sends the waiting quads with the wanted state.
    static void Submit();
    // Submit, then the whole wanted state, current colour and texture
    // coordinate set in the GL: for anything that reads GL state or draws
    // with it outside the batch.
    static void Sync();
    // Sync, then nothing is assumed of the GL's state: the next run sets all
    // of it. For the end of a frame and before code outside the media layer
    // uses GL.
    static void SyncAndForget();
    // After the GL's texture binding changed outside the batch (an upload).
    static void ForgetBinding();

    // Tests: every quad sent on its own (same state, same order), to compare
    // the batched picture with the unbatched one.
    static void SetSubmitEachQuad(bool on) { s_submitEachQuad = on; }
    // Runs sent and quads culled since the program started.
    static std::uint64_t RunsSubmitted() { return s_runsSubmitted; }
    static std::uint64_t QuadsCulled() { return s_quadsCulled; }
    // Quads added and not sent yet.
    static int WaitingQuads() { return s_count; }

private:
    static bool SameForQuads(const State& a, const State& b);
    static void Apply(const State& state);
    static int Cull();

    static State s_want; // what the next quad is drawn with
    static State s_run;  // what the waiting quads are drawn with
    static State s_have; // what the GL holds, when s_haveKnown
    static bool s_haveKnown;
    static bool s_arraysReady;
    static bool s_currentDirty; // GL's current colour / texture coordinate may differ from ours
    static bool s_installed;
    static bool s_submitEachQuad;
    static float s_colour[4];
    static float s_texCoord[2];
    static int s_count;
    static std::uint64_t s_runsSubmitted;
    static std::uint64_t s_quadsCulled;
};
