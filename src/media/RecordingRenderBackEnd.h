#pragma once
// A back-end that records what the renderer sends, for tests: every run
// (its state, the quads sent and left out, their corners, texture
// coordinates and colours) and every sprite quad (image, frame, centre,
// angle). Given a back-end to pass everything on to (the GL's), the picture
// is drawn as well and the runs are recorded as that back-end sent them;
// without one nothing is drawn and no quad is left out.
#include "media/RenderBackEnd.h"

#include <cstdint>
#include <vector>

class RecordingRenderBackEnd : public RenderBackEnd {
public:
    struct Run {
        QuadBatch::State state;
        int quads = 0;  // quads sent
        int culled = 0; // quads left out: wholly outside the view and scissor box, or of no area
        std::vector<float> positions, texCoords, colours;
    };
    struct SpriteDraw {
        const SpriteImage* image = nullptr;
        std::uint16_t frame = 0;
        double x = 0.0;
        double y = 0.0;
        double angle = 0.0;
    };

    explicit RecordingRenderBackEnd(RenderBackEnd* passOn = nullptr) : m_passOn(passOn) {}

    std::vector<Run> runs;
    std::vector<SpriteDraw> sprites;
    // What is kept: a test that follows only one of them spares the other.
    bool recordRuns = true;
    bool recordSprites = true;

    // The runs' quads in order, as one stream of each array.
    Run Joined() const;
    // The sprite draws since the last call, then a fresh start.
    std::vector<SpriteDraw> TakeSprites();

    int SendRun(const QuadBatch::State& state, float* positions, float* texCoords, float* colours,
                int count) override;
    void SetState(const QuadBatch::State& state, const float colour[4], const float texCoord[2],
                  bool current) override;
    void ForgetState() override;
    void ForgetBinding() override;
    void SetScissoring(bool on) override;
    void SetScissorBox(int x, int y, int width, int height) override;
    void Clear(float r, float g, float b, float a) override;
    void SetProjection(double width, double height) override;
    void DrawLineLoop(const Draw2D::Point* points, int count, float width) override;
    void Flush() override;
    void Finish() override;
    void DrawPixels(const PixelCopy& copy, PixelCount& count) override;
    bool NotesSprites() const override { return true; }
    void NoteSprite(const SpriteImage& image, std::uint16_t frame, double x, double y, double angle) override;

private:
    RenderBackEnd* m_passOn;
};
