// The game's hot paths on a real window and the generated data: one game
// step and one render pass of the hardest level, and the start-up of every
// game object. Run under an X server (xvfb-run -a); without one they skip.
// The render and menu frames count their pixels (media/PixelCount.h) in the
// last timed frame of each run: the totals, in multiples of the window's
// area, are counters, and the table of each benchmark's last run goes to
// stderr when the program ends. Beside the main thread's CPU (the CPU
// column) they report the CPU of all the process's threads (cpu_all, ms a
// frame), for the software renderer fills on threads of its own.
//
// BM_FillLimit800x600/N is the renderer's own limit in the same run: N
// full-window quads, blended and textured with linear filtering as the
// game's sprites are, and for N = 0 a bare clear and swap. A scene of L
// layers (its "layers" counter) is at the limit when it costs
// T(0) + L * (T(N) - T(0)) / N.
#include "BenchWorld.h"
#include "world/combat/CollisionChecks.h"
#include "app/GlobalObjects.h"
#include "app/ProgramEntry.h"
#include "support/TestProgram.h"
#include "menus/CMenuEngine.h"
#include "menus/MenuObjects.h"
#include "platform/ErrorBox.h"
#include "platform/WorldGeometry.h"
#include "media/Draw2D.h"
#include "media/GlTexture.h"
#include "media/PixelCount.h"
#include "media/QuadBatch.h"
#include "media/Renderer.h"
#include "media/SpriteImage.h"
#include "support/RenderScenes.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace RenderScenes;

// Steps before a level is built afresh, so the benchmark never runs into the
// level's end (fuel, time limit) and measures ordinary flight.
constexpr int kStepsPerLevel = 3000;

// The start-up seeds the generators from the clock, so every run would fly
// another world: the benchmarks seed them with the render scenes' fixed seed
// instead, once the start-up is done and at every level they build, so that
// two runs of one build do the same work.

// The last level at the hardest difficulty, built from the fixed seed.
void StartBenchLevel()
{
    CGlobals::SeedGenerators(kSeed);
    StartLevel(kLastLevel, kDiabolical);
}

// A copy of the game folder as the working folder, an 800 x 600 window with
// its GL context, the sound device on the dummy driver, and the full start-up.
class BenchWorld {
public:
    static BenchWorld& Get()
    {
        static BenchWorld world;
        return world;
    }
    bool Ok() const { return m_ok; }
    const std::string& Why() const { return m_why; }

private:
    BenchWorld()
    {
        if (!std::getenv("DISPLAY")) {
            m_why = "needs an X server (run under xvfb-run -a)";
            return;
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        char pattern[] = "/tmp/zx_bench_XXXXXX";
        if (!::mkdtemp(pattern)) {
            m_why = "no temporary folder";
            return;
        }
        m_dir = pattern;
        const fs::path game = ZX_GAME_DIR;
        std::error_code ec;
        for (const char* d : {"Graphics", "graphics", "sounds", "Music"})
            if (fs::exists(game / d))
                fs::create_directory_symlink(game / d, m_dir / d, ec);
        fs::copy(game / "zephyrix", m_dir / "zephyrix", fs::copy_options::recursive, ec);
        fs::current_path(m_dir, ec);
        g_LogFile.Open((m_dir / "LogFile.txt").c_str());
        // A frame costs what it draws: the game holds its frames to the
        // display's refresh, which would make every frame here take 1/60 s.
        CWindow::SetFramePacing(false);
        if (!g_Window.Init(800, 600, 32, 0)) {
            m_why = "no window or GL context";
            return;
        }
        g_Window.PumpMessages();
        if (!g_DirectInput.Init() || !g_DirectSound.Init(2, 22250, 8)) {
            m_why = "no input or sound device";
            return;
        }
        // The benchmarks time the program's own objects (the menus reach
        // them by name).
        TestGame::ProgramInUse::Current() = {&g_Objects, &g_Globals, &g_GameEngine};
        Globals().SetMenuObjects(&g_MenuObjects);
        if (!Globals().Init()) {
            m_why = "the game objects' start-up failed";
            return;
        }
        CGlobals::SeedGenerators(kSeed);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, 640.0, 0.0, 480.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_ok = true;
    }
    ~BenchWorld()
    {
        Engine().SetGameInProgress(false);
        Globals().Release();
        Globals().SetMenuObjects(nullptr);
        g_DirectSound.Release();
        g_DirectInput.Release();
        g_Window.Release();
        g_LogFile.Close();
        std::error_code ec;
        fs::current_path("/tmp", ec);
        if (!m_dir.empty())
            fs::remove_all(m_dir, ec);
    }

    fs::path m_dir;
    bool m_ok = false;
    std::string m_why;
};

bool Ready(benchmark::State& state)
{
    return BenchWorldReady(state);
}

} // namespace

bool BenchWorldReady(benchmark::State& state)
{
    BenchWorld& world = BenchWorld::Get();
    if (!world.Ok())
        state.SkipWithError(world.Why().c_str());
    return world.Ok();
}

// The CPU all the process's threads have used, in seconds.
double ProcessCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The CPU the calling thread has used, in seconds.
double ThreadCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

namespace {

// The memory a level holds at its peak: the start-up (every constant graphic,
// the sounds, the first level), then the last level at the hardest
// difficulty built and 300 frames of it drawn in the 800 x 600 window. The
// counters are the process's peak and current resident size, the resident
// size once the level is built (before its first frame: what the frames add
// is the driver's, its shaders and command lists), and the sprite sheets'
// file pixels still held after upload, in megabytes. The peak is the
// whole process's: run it alone (--benchmark_filter=PeakMemory) for a
// level's, as the other benchmarks here add their own.
double StatusMegabytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0.0;
    char line[256];
    double kilobytes = 0.0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kilobytes = std::atof(line + length + 1);
    std::fclose(status);
    return kilobytes / 1024.0;
}

void BM_PeakMemoryLevel800x600(benchmark::State& state)
{
    if (!Ready(state))
        return;
    double built = 0.0;
    for (auto _ : state) {
        SetUp(Scene::Flight);
        built = StatusMegabytes("VmRSS");
        for (int i = 0; i < 300; ++i) {
            Engine().UpdateTick();
            Engine().RenderFrame();
        }
        glFinish();
        End();
    }
    state.counters["peak_MB"] = StatusMegabytes("VmHWM");
    state.counters["rss_MB"] = StatusMegabytes("VmRSS");
    state.counters["built_MB"] = built;
    state.counters["sprite_files_MB"] = static_cast<double>(Objects().renderer.FileBytesHeld()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PeakMemoryLevel800x600)->Unit(benchmark::kMillisecond)->Iterations(1);

// One game step of the last level at the hardest difficulty, nobody at the
// controls (the aircraft takes off and flies on), with the weapon pools full.
void BM_GameStepLevel29Diabolical(benchmark::State& state)
{
    if (!Ready(state))
        return;
    g_DirectInput.KeyboardState.fill(0);
    StartBenchLevel();
    int steps = 0;
    for (auto _ : state) {
        if (++steps == kStepsPerLevel || !Engine().IsGameInProgress()) {
            state.PauseTiming();
            StartBenchLevel();
            steps = 0;
            state.ResumeTiming();
        }
        FillWeapons();
        Engine().UpdateTick();
    }
    Engine().SetGameInProgress(false);
}
BENCHMARK(BM_GameStepLevel29Diabolical);

// The collision passes alone on that scene: every step is run untimed, then
// the passes once more on the grid the step left (the grid is cleared only
// at the start of the next step).
void BM_CheckCollisions(benchmark::State& state)
{
    if (!Ready(state))
        return;
    g_DirectInput.KeyboardState.fill(0);
    StartBenchLevel();
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++steps == kStepsPerLevel || !Engine().IsGameInProgress()) {
            StartBenchLevel();
            steps = 0;
        }
        FillWeapons();
        Engine().UpdateTick();
        FillWeapons();
        state.ResumeTiming();
        CheckCollisions(Objects().world);
    }
    Engine().SetGameInProgress(false);
}
BENCHMARK(BM_CheckCollisions);

// The build of the last level's world at the hardest difficulty, where every
// placement and site search runs: 30 installations on the islands, 30 at sea,
// 30 boats.
void BM_BuildLevel29Diabolical(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Objects().general.SetLevel(kLastLevel);
    Objects().general.SetDifficulty(kDiabolical);
    CGlobals::SeedGenerators(kSeed);
    for (auto _ : state)
        Globals().InitializeNewLevel();
}
BENCHMARK(BM_BuildLevel29Diabolical)->Unit(benchmark::kMillisecond)->Iterations(10);

// The pixel tables of each benchmark's last run, printed when the program
// ends (the library runs a benchmark more than once to size it; the last
// run is the one it reports).
class PixelTables {
public:
    static PixelTables& Get()
    {
        static PixelTables tables;
        return tables;
    }
    void Keep(const std::string& title, double frameArea)
    {
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* out = ::open_memstream(&text, &size);
        if (!out)
            return;
        Objects().renderer.Pixels().Print(out, title.c_str(), frameArea);
        std::fclose(out);
        if (m_tables.find(title) == m_tables.end())
            m_order.push_back(title);
        m_tables[title] = std::string(text, size);
        std::free(text);
    }

private:
    PixelTables() = default;
    ~PixelTables()
    {
        for (const std::string& title : m_order)
            std::fputs(m_tables[title].c_str(), stderr);
    }
    std::vector<std::string> m_order;
    std::map<std::string, std::string> m_tables;
};

// Times drawFrame (one whole frame, presented) and finishes each frame. The
// last timed frame counts its pixels; the counters give its totals and the
// CPU a frame of the main thread and of all the process's threads.
template <class DrawFrame>
void TimeFrames(benchmark::State& state, const std::string& title, DrawFrame drawFrame)
{
    const double frame = static_cast<double>(g_Window.GetClientWidth()) * g_Window.GetClientHeight();
    const benchmark::IterationCount last = state.max_iterations - 1;
    benchmark::IterationCount done = 0;
    const double processStart = ProcessCpuSeconds();
    const double threadStart = ThreadCpuSeconds();
    for (auto _ : state) {
        const bool counting = done++ == last;
        if (counting)
            Objects().renderer.Pixels().SetCounting(true);
        drawFrame();
        glFinish();
        if (counting)
            Objects().renderer.Pixels().SetCounting(false);
    }
    const double process = ProcessCpuSeconds() - processStart;
    const double thread = ThreadCpuSeconds() - threadStart;
    state.counters["cpu_all"] = benchmark::Counter(process * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["cpu_main"] = benchmark::Counter(thread * 1e3, benchmark::Counter::kAvgIterations);
    PixelTables::Get().Keep(title, frame);
    const PixelCount::Section total = Objects().renderer.Pixels().Total();
    state.counters["layers"] = total.total / frame;
    state.counters["edges"] = total.edges;
    state.counters["blended"] = total.blended / frame;
    state.counters["textured"] = total.textured / frame;
}

// A texture of 256 x 256 half-transparent texels of varying colour, drawn
// magnified over the whole window: what a layer of the game's sprites asks
// of the renderer.
const GlTexture& FillTexture()
{
    static GlTexture texture;
    if (texture.Name() == 0) {
        constexpr int kSize = 256;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                unsigned char* p = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
                p[0] = static_cast<unsigned char>(x);
                p[1] = static_cast<unsigned char>(y);
                p[2] = static_cast<unsigned char>(x ^ y);
                p[3] = static_cast<unsigned char>(96 + (x + y) % 64);
            }
        texture.UploadPicture(Objects().renderer, pixels.data(), kSize, kSize, true);
        Objects().renderer.Batch().ForgetBinding();
    }
    return texture;
}

// The renderer's limit: a clear, N full-window blended textured quads, the
// swap.
void BM_FillLimit800x600(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const GlTexture& texture = FillTexture();
    const int layers = static_cast<int>(state.range(0));
    const Draw2D::TexturedPoint corners[4] = {
        {0.0, 0.0, 0.0, 0.0}, {640.0, 0.0, 1.0, 0.0}, {640.0, 480.0, 1.0, 1.0}, {0.0, 480.0, 0.0, 1.0}};
    const Draw2D draw(Objects().renderer);
    TimeFrames(state, "BM_FillLimit800x600/" + std::to_string(layers), [&] {
        const char* outer = draw.BeginPixelSection("fill layers");
        draw.SetScissoring(false);
        draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
        draw.SetAlphaBlending();
        draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        for (int i = 0; i < layers; ++i)
            draw.DrawTexturedQuad(texture, corners);
        draw.BeginPixelSection(outer);
        draw.Flush();
        g_Window.SwapBuffers();
    });
}
BENCHMARK(BM_FillLimit800x600)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Arg(4)->Arg(8);

// The same two layers of blended, textured pixels as small quads, the size
// of the game's sprites and particles, in one run: BM_SmallQuadFill800x600/
// S/A draws quads S units across (S x 1.25 pixels in this window), turned A
// degrees, spread evenly over the window. Against BM_FillLimit800x600 at the
// same layers it gives the renderer's own cost of drawing a layer in small
// pieces, square to the window (which the software renderer fills as
// rectangles) and turned (as triangles), whatever the game draws.
void BM_SmallQuadFill800x600(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const GlTexture& texture = FillTexture();
    const double size = static_cast<double>(state.range(0));
    const double angle = static_cast<double>(state.range(1)) * 3.14159265358979 / 180.0;
    constexpr double kLayers = 2.0;
    const int count = static_cast<int>(kLayers * 640.0 * 480.0 / (size * size) + 0.5);
    // The corners about each centre, and the texture's middle half on them.
    const double c = std::cos(angle) * size / 2.0;
    const double sn = std::sin(angle) * size / 2.0;
    const double dx[4] = {-c + sn, c + sn, c - sn, -c - sn};
    const double dy[4] = {-sn - c, sn - c, sn + c, -sn + c};
    const double s[4] = {0.25, 0.75, 0.75, 0.25};
    const double t[4] = {0.25, 0.25, 0.75, 0.75};
    Renderer& renderer = Objects().renderer;
    const Draw2D draw(renderer);
    const auto frame = [&] {
        const char* outer = draw.BeginPixelSection("small quads");
        draw.SetScissoring(false);
        draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
        draw.SetAlphaBlending();
        draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        renderer.Batch().SetTexturing(true);
        renderer.Batch().BindTexture(texture.Name());
        for (int i = 0; i < count; ++i) {
            // A lattice of golden-ratio steps: every part of the window gets
            // its share and none piles up.
            const double cx = std::fmod(i * 0.6180339887, 1.0) * 640.0;
            const double cy = (i + 0.5) / count * 480.0;
            const double x[4] = {cx + dx[0], cx + dx[1], cx + dx[2], cx + dx[3]};
            const double y[4] = {cy + dy[0], cy + dy[1], cy + dy[2], cy + dy[3]};
            renderer.AddQuad(x, y, s, t);
        }
        draw.BeginPixelSection(outer);
        draw.Flush();
        g_Window.SwapBuffers();
    };
    TimeFrames(state, "BM_SmallQuadFill800x600/" + std::to_string(state.range(0)) + "/" + std::to_string(state.range(1)),
               frame);
    state.counters["quads"] = count;
}
BENCHMARK(BM_SmallQuadFill800x600)
    ->Unit(benchmark::kMillisecond)
    ->Args({16, 0})
    ->Args({16, 30})
    ->Args({32, 0})
    ->Args({32, 30})
    ->Args({64, 0})
    ->Args({64, 30});

// One whole frame of the same level in the 800 x 600 window, presented, with
// the radar and Jen speaking in the corner.
void BM_RenderPass800x600(benchmark::State& state)
{
    if (!Ready(state))
        return;
    SetUp(Scene::Flight);
    TimeFrames(state, "BM_RenderPass800x600", [] { Engine().RenderFrame(); });
    state.counters["talking"] = Objects().hudDisplay.GetState() == HudDisplay::JenTalking;
    End();
    state.counters["width"] = g_Window.GetClientWidth();
    state.counters["height"] = g_Window.GetClientHeight();
}
BENCHMARK(BM_RenderPass800x600)->Unit(benchmark::kMillisecond);

void BigCraftSteps(benchmark::State& state, BigCraft craft)
{
    if (!Ready(state))
        return;
    g_DirectInput.KeyboardState.fill(0);
    StartBenchLevel();
    int steps = 0;
    for (auto _ : state) {
        if (++steps == kStepsPerLevel || !Engine().IsGameInProgress()) {
            state.PauseTiming();
            StartBenchLevel();
            steps = 0;
            state.ResumeTiming();
        }
        FillWeapons();
        HoldBigCraft(craft);
        Engine().UpdateTick();
    }
    Engine().SetGameInProgress(false);
}

void BigCraftRender(benchmark::State& state, BigCraft craft)
{
    if (!Ready(state))
        return;
    SetUp(craft == BigCraft::Boss ? Scene::Boss : Scene::TimeSifter);
    TimeFrames(state, craft == BigCraft::Boss ? "BM_RenderPassBoss800x600" : "BM_RenderPassTimeSifter800x600",
               [] { Engine().RenderFrame(); });
    End();
}

void BM_GameStepBossFullProjectiles(benchmark::State& state) { BigCraftSteps(state, BigCraft::Boss); }
BENCHMARK(BM_GameStepBossFullProjectiles);
void BM_GameStepTimeSifterFiring(benchmark::State& state) { BigCraftSteps(state, BigCraft::TimeSifter); }
BENCHMARK(BM_GameStepTimeSifterFiring);
void BM_RenderPassBoss800x600(benchmark::State& state) { BigCraftRender(state, BigCraft::Boss); }
BENCHMARK(BM_RenderPassBoss800x600)->Unit(benchmark::kMillisecond);
void BM_RenderPassTimeSifter800x600(benchmark::State& state) { BigCraftRender(state, BigCraft::TimeSifter); }
BENCHMARK(BM_RenderPassTimeSifter800x600)->Unit(benchmark::kMillisecond);

// The radar and the face alone, as the render pass draws them, finished.
void BM_RadarAndFaceDraw(benchmark::State& state)
{
    if (!Ready(state))
        return;
    g_DirectInput.KeyboardState.fill(0);
    StartBenchLevel();
    for (int i = 0; i < 600; ++i)
        Engine().UpdateTick();
    for (int i = 0; i < 1000 && !Objects().hudDisplay.Say(9, 0.0); ++i)
        Engine().UpdateTick();
    TimeFrames(state, "BM_RadarAndFaceDraw", [] {
        Objects().hudDisplay.Draw();
        Objects().radar.Draw();
    });
    Engine().SetGameInProgress(false);
}
BENCHMARK(BM_RadarAndFaceDraw)->Unit(benchmark::kMicrosecond);

// One menu frame in the 800 x 600 window, presented: 57 buttons and 400
// flying texts (the argument) on the title (with its characters) or over the animated
// background of 70 items (the pause's routine).
void MenuFrame(benchmark::State& state, std::int32_t screenType)
{
    if (!Ready(state))
        return;
    auto menu = std::make_unique<CMenuEngine>(g_Objects, g_MenuObjects, g_Globals, g_GameEngine);
    g_VideoTimer.Init(VideoTimer::RealTime);
    Globals().InitializeFlyingItems();
    for (int i = 0; i < CMenuEngine::kButtonCount; ++i) {
        MenuButton& b = menu->Button(i);
        b.SetKind(i % 3 == 0 ? MenuButtonPush : (i % 3 == 1 ? MenuButtonRadio : MenuButtonBar0 + i % 11));
        b.SetRect(10 * (i % 60), 10 * (i % 60) + 9, 300, 330);
        b.SetLabel("Label");
    }
    for (int i = 0; i < state.range(0); ++i)
        g_MenuObjects.flyingTexts.AddText("Flying text", 320, 240 - i % 200, 1, 1, 1, 1, 1, 0, 1, 0, 0);
    menu->SeedBackground();
    menu->SetScreenType(screenType);
    menu->DrawScreen();
    TimeFrames(state,
               std::string(screenType == CMenuEngine::ScreenGameInterface ? "menu title" : "menu pause") +
                   " frame, " + std::to_string(state.range(0)) + " flying texts",
               [&menu] { menu->DrawScreen(); });
    Globals().InitializeFlyingItems();
}

void BM_MenuFrameTitle800x600(benchmark::State& state)
{
    MenuFrame(state, CMenuEngine::ScreenGameInterface);
}
BENCHMARK(BM_MenuFrameTitle800x600)->Unit(benchmark::kMillisecond)->Arg(400)->Arg(0);

void BM_MenuFrameBackground800x600(benchmark::State& state)
{
    MenuFrame(state, CMenuEngine::ScreenPause);
}
BENCHMARK(BM_MenuFrameBackground800x600)->Unit(benchmark::kMillisecond)->Arg(400)->Arg(0);

// The main menu as the player sees it: the carousel turning, the title's
// clouds drifting, the Christmas greeting and both sub-menus open (12
// buttons), in the 800 x 600 window.
void BM_MainMenuFrame800x600(benchmark::State& state)
{
    if (!Ready(state))
        return;
    auto menu = std::make_unique<CMenuEngine>(g_Objects, g_MenuObjects, g_Globals, g_GameEngine);
    menu->SetDateSource([](int& month, int& day) {
        month = 12;
        day = 25;
    });
    menu->SetRunning(false); // sets the title up, fades in and returns
    menu->GameInterfaceScreen();
    menu->SetRunning(true);
    menu->OpenOptionsMenu();
    menu->OpenSettingsMenu();
    g_MenuObjects.titleCharacters.Rotate();
    TimeFrames(state, "BM_MainMenuFrame800x600", [&menu] { menu->DrawScreen(); });
    Globals().InitializeFlyingItems();
}
BENCHMARK(BM_MainMenuFrame800x600)->Unit(benchmark::kMillisecond);

// The volume screen (57 buttons: five rows of eleven bars and two push
// buttons), measured from inside the screen's own loop once it has faded in.
void BM_VolumesFrame800x600(benchmark::State& state)
{
    if (!Ready(state))
        return;
    auto menu = std::make_unique<CMenuEngine>(g_Objects, g_MenuObjects, g_Globals, g_GameEngine);
    bool measuring = false;
    menu->SetFrameHook([&] {
        if (measuring || menu->IsFadingIn() || menu->GetScreenType() != CMenuEngine::ScreenVolumes)
            return;
        measuring = true;
        TimeFrames(state, "BM_VolumesFrame800x600", [&menu] { menu->DrawScreen(); });
        menu->SetRunning(false);
    });
    menu->VolumesScreen();
    menu->SetFrameHook(nullptr);
    Globals().InitializeFlyingItems();
}
BENCHMARK(BM_VolumesFrame800x600)->Unit(benchmark::kMillisecond);

// The game objects' start-up from the sound device to the title loop: score
// files, sounds, list allocation, aircraft, world, every constant graphic,
// the first level and the preferences, on a fresh start-up object.
void BM_StartUpGameObjects(benchmark::State& state)
{
    if (!Ready(state))
        return;
    // The sound device holds one game's sound sets: the running instance
    // gives its own back first (this benchmark runs last).
    Engine().SetGameInProgress(false);
    Globals().Release();
    for (auto _ : state) {
        auto globals = TestGame::MakeGlobals();
        auto menus = std::make_unique<MenuObjects>(globals->objects);
        globals->SetMenuObjects(menus.get());
        bool ok = globals->Init();
        state.PauseTiming();
        globals->Release();
        globals.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("start-up failed");
            break;
        }
    }
}
BENCHMARK(BM_StartUpGameObjects)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
