// The game's hot paths on a real window and the generated data: one game
// step and one render pass of the hardest level, and the start-up of every
// game object. Run under an X server (xvfb-run -a); without one they skip.
// The render and menu frames then draw one frame more with the pixel count
// on (media/PixelCount.h): its table goes to stderr, once a benchmark, and
// its totals, in multiples of the window's area, are the counters.
#include "world/combat/CollisionChecks.h"
#include "app/GlobalObjects.h"
#include "app/ProgramEntry.h"
#include "support/TestProgram.h"
#include "menus/CMenuEngine.h"
#include "menus/MenuObjects.h"
#include "platform/ErrorBox.h"
#include "platform/WorldGeometry.h"
#include "media/PixelCount.h"
#include "support/RenderScenes.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace RenderScenes;

// Steps before a level is built afresh, so the benchmark never runs into the
// level's end (fuel, time limit) and measures ordinary flight.
constexpr int kStepsPerLevel = 3000;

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
    BenchWorld& world = BenchWorld::Get();
    if (!world.Ok())
        state.SkipWithError(world.Why().c_str());
    return world.Ok();
}

// One game step of the last level at the hardest difficulty, nobody at the
// controls (the aircraft takes off and flies on), with the weapon pools full.
void BM_GameStepLevel29Diabolical(benchmark::State& state)
{
    if (!Ready(state))
        return;
    g_DirectInput.KeyboardState.fill(0);
    StartLevel(kLastLevel, kDiabolical);
    int steps = 0;
    for (auto _ : state) {
        if (++steps == kStepsPerLevel || !Engine().IsGameInProgress()) {
            state.PauseTiming();
            StartLevel(kLastLevel, kDiabolical);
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
    StartLevel(kLastLevel, kDiabolical);
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++steps == kStepsPerLevel || !Engine().IsGameInProgress()) {
            StartLevel(kLastLevel, kDiabolical);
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
    for (auto _ : state)
        Globals().InitializeNewLevel();
}
BENCHMARK(BM_BuildLevel29Diabolical)->Unit(benchmark::kMillisecond)->Iterations(10);

// One more frame after the timed ones with the pixel count on: the table of
// the covered pixels on stderr, and the frame's totals as counters, in
// multiples of the window's area.
template <class DrawFrame>
void CountPixels(benchmark::State& state, const std::string& title, DrawFrame drawFrame)
{
    const double frame = static_cast<double>(g_Window.GetClientWidth()) * g_Window.GetClientHeight();
    PixelCount::SetCounting(true);
    drawFrame();
    glFinish();
    PixelCount::SetCounting(false);
    // The library runs a benchmark more than once to size it: one table each.
    static std::set<std::string> printed;
    if (printed.insert(title).second)
        PixelCount::Print(stderr, title.c_str(), frame);
    const PixelCount::Section total = PixelCount::Total();
    state.counters["layers"] = total.total / frame;
    state.counters["blended"] = total.blended / frame;
    state.counters["textured"] = total.textured / frame;
}

// One whole frame of the same level in the 800 x 600 window, presented, with
// the radar and Jen speaking in the corner.
void BM_RenderPass800x600(benchmark::State& state)
{
    if (!Ready(state))
        return;
    SetUp(Scene::Flight);
    for (auto _ : state) {
        Engine().RenderFrame();
        glFinish();
    }
    state.counters["talking"] = Objects().hudDisplay.GetState() == HudDisplay::JenTalking;
    CountPixels(state, "BM_RenderPass800x600", [] { Engine().RenderFrame(); });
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
    StartLevel(kLastLevel, kDiabolical);
    int steps = 0;
    for (auto _ : state) {
        if (++steps == kStepsPerLevel || !Engine().IsGameInProgress()) {
            state.PauseTiming();
            StartLevel(kLastLevel, kDiabolical);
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
    for (auto _ : state) {
        Engine().RenderFrame();
        glFinish();
    }
    CountPixels(state, craft == BigCraft::Boss ? "BM_RenderPassBoss800x600" : "BM_RenderPassTimeSifter800x600",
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
    StartLevel(kLastLevel, kDiabolical);
    for (int i = 0; i < 600; ++i)
        Engine().UpdateTick();
    for (int i = 0; i < 1000 && !Objects().hudDisplay.Say(9, 0.0); ++i)
        Engine().UpdateTick();
    for (auto _ : state) {
        Objects().hudDisplay.Draw();
        Objects().radar.Draw();
        glFinish();
    }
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
    for (auto _ : state) {
        menu->DrawScreen();
        glFinish();
    }
    CountPixels(state, std::string(screenType == CMenuEngine::ScreenGameInterface ? "menu title" : "menu pause") +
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
    for (auto _ : state) {
        menu->DrawScreen();
        glFinish();
    }
    CountPixels(state, "BM_MainMenuFrame800x600", [&menu] { menu->DrawScreen(); });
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
        for (auto _ : state) {
            menu->DrawScreen();
            glFinish();
        }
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
