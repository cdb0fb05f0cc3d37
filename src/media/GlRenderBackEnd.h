#pragma once
// The back-end that draws: runs go to the GL as vertex arrays or
// glBegin/glEnd, the state they want is set only where it differs from what
// the GL holds, and quads wholly outside the view and scissor box are left
// out of runs long enough to pay for the queries.
#include "media/RenderBackEnd.h"

class GlRenderBackEnd : public RenderBackEnd {
public:
    int SendRun(const QuadBatch::State& state, float* positions, float* texCoords, float* colours,
                int count) override;
    void SetState(const QuadBatch::State& state, const float colour[4], const float texCoord[2],
                  bool current) override;
    void ForgetState() override;
    void ForgetBinding() override { m_haveKnown = false; }

    void SetScissoring(bool on) override;
    void SetScissorBox(int x, int y, int width, int height) override;
    void Clear(float r, float g, float b, float a) override;
    void SetProjection(double width, double height) override;
    void DrawLineLoop(const Draw2D::Point* points, int count, float width) override;
    void Flush() override;
    void Finish() override;
    void DrawPixels(const PixelCopy& copy, PixelCount& count) override;

private:
    void Apply(const QuadBatch::State& state);
    static int Cull(float* positions, float* texCoords, float* colours, int count);

    QuadBatch::State m_have; // what the GL holds, when m_haveKnown
    bool m_haveKnown = false;
    const float* m_arrays = nullptr; // the positions the GL's array pointers were set to, null when off
};
