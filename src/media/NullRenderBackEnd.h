#pragma once
// A back-end that draws nothing: for running the game where no picture is
// wanted (replays, checks of the simulation). The renderer builds no quads
// for it.
#include "media/RenderBackEnd.h"

class NullRenderBackEnd : public RenderBackEnd {
public:
    bool Draws() const override { return false; }
    int SendRun(const QuadBatch::State&, float*, float*, float*, int count) override { return count; }
    void SetState(const QuadBatch::State&, const float*, const float*, bool) override {}
    void ForgetState() override {}
    void ForgetBinding() override {}
    void SetScissoring(bool) override {}
    void SetScissorBox(int, int, int, int) override {}
    void Clear(float, float, float, float) override {}
    void SetProjection(double, double) override {}
    void DrawLineLoop(const Draw2D::Point*, int, float) override {}
    void Flush() override {}
    void Finish() override {}
    void DrawPixels(const PixelCopy&, PixelCount&) override {}
};
