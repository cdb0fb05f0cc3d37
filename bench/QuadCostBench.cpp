// What a run and what a quad cost the main thread: 256 small textured,
// blended quads a frame in the 800 x 600 window, sent as M runs of K quads
// (M x K = 256) with the state changing between runs as the game's sprites
// change it, to another sheet or another blend function. cpu_main is the
// main thread's CPU a frame (the driver's state checks and vertex work),
// cpu_all that of every thread (with the renderer's fill); the pixels are
// the same whatever the split, so the differences between splits are the
// runs' cost.
#include "BenchWorld.h"
#include "app/GlobalObjects.h"
#include "media/GlTexture.h"
#include "media/QuadBatch.h"
#include "media/Renderer.h"
#include "support/TestProgram.h"

#include <SDL_opengl.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

constexpr int kQuads = 256;

// What changes between one run and the next.
enum class Change { Texture, BlendFunction };

// Two 32 x 32 half-transparent textures, the size of a small sprite frame.
const GlTexture& SmallTexture(int which)
{
    static GlTexture textures[2];
    GlTexture& texture = textures[which];
    if (texture.Name() == 0) {
        constexpr int kSize = 32;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                unsigned char* p = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
                p[0] = static_cast<unsigned char>(x * 8);
                p[1] = static_cast<unsigned char>(y * 8);
                p[2] = static_cast<unsigned char>(which * 200);
                p[3] = static_cast<unsigned char>(128 + (x + y) % 64);
            }
        texture.UploadPicture(Objects().renderer, pixels.data(), kSize, kSize, true);
        Objects().renderer.Batch().ForgetBinding();
    }
    return texture;
}

void QuadCost(benchmark::State& state, Change change)
{
    if (!BenchWorldReady(state))
        return;
    const int runs = static_cast<int>(state.range(0));
    const int perRun = kQuads / runs;
    const unsigned int names[2] = {SmallTexture(0).Name(), SmallTexture(1).Name()};
    Renderer& renderer = Objects().renderer;
    QuadBatch& batch = renderer.Batch();
    const double s[4] = {0.0, 1.0, 1.0, 0.0};
    const double t[4] = {0.0, 0.0, 1.0, 1.0};
    const double processStart = ProcessCpuSeconds();
    const double threadStart = ThreadCpuSeconds();
    for (auto _ : state) {
        renderer.BackEnd().Clear(0.0f, 0.0f, 0.0f, 1.0f);
        batch.SetBlending(true);
        batch.SetTexturing(true);
        batch.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        for (int r = 0; r < runs; ++r) {
            if (change == Change::Texture) {
                batch.BindTexture(names[r % 2]);
                batch.SetBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                batch.BindTexture(names[0]);
                if (r % 2 == 0)
                    batch.SetBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                else
                    batch.SetBlendFunction(GL_SRC_ALPHA, GL_ONE);
            }
            for (int k = 0; k < perRun; ++k) {
                // 24 x 24 quads on a grid of 16 x 16 cells over the 640 x
                // 480 projection.
                const int q = r * perRun + k;
                const double x0 = (q % 16) * 40.0 + 8.0, y0 = (q / 16) * 30.0 + 3.0;
                const double x[4] = {x0, x0 + 24.0, x0 + 24.0, x0};
                const double y[4] = {y0, y0, y0 + 24.0, y0 + 24.0};
                renderer.AddQuad(x, y, s, t);
            }
        }
        batch.SyncAndForget();
        renderer.BackEnd().Flush();
        g_Window.SwapBuffers();
        glFinish();
    }
    const double process = ProcessCpuSeconds() - processStart;
    const double thread = ThreadCpuSeconds() - threadStart;
    state.counters["cpu_all"] = benchmark::Counter(process * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["cpu_main"] = benchmark::Counter(thread * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["runs"] = runs;
    state.counters["quads_a_run"] = perRun;
}

void BM_QuadCostTextureChanges800x600(benchmark::State& state) { QuadCost(state, Change::Texture); }
BENCHMARK(BM_QuadCostTextureChanges800x600)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(16)->Arg(256);
void BM_QuadCostBlendChanges800x600(benchmark::State& state) { QuadCost(state, Change::BlendFunction); }
BENCHMARK(BM_QuadCostBlendChanges800x600)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(16)->Arg(256);

} // namespace
