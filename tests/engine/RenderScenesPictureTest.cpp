// The three render scenes of the benchmarks (tests/support/RenderScenes.h:
// ordinary flight with Jen talking, the boss with its projectiles, the time
// sifter firing), each rendered at 800 x 600 and compared pixel by pixel with
// its stored picture in tests/data/pictures ("flight.zpic", "boss.zpic",
// "time-sifter.zpic"; the format is in tests/support/PictureFile.h).
//
// To rewrite the stored pictures after a change that is meant to alter the
// picture, run this test with ZX_WRITE_REFERENCE_PICTURES=1, look at the new
// pictures and commit them:
//   ZX_WRITE_REFERENCE_PICTURES=1 xvfb-run -a ./zx_tests_engine --gtest_filter='*RenderScenesPicture*'
// A picture that differs is written, with a map of the differing pixels, as
// PPM files into picture-test/ in the build folder.
//
// The comparison is exact. Rendered in the RelWithDebInfo build and in the
// Debug build with the address and undefined-behaviour sanitizers, with
// LP_NUM_THREADS=0, 1 and 4, every scene came out the same to the last bit:
// llvmpipe's rounding does not vary between those runs, and the game's own
// arithmetic is built with -ffp-contract=off so the optimizer cannot change
// it either. kTolerance (per channel) and kDifferingPixelsAllowed (pixels
// off by more than that) are there to widen should a Mesa update ever round
// differently; the test prints the differences it saw on every run.
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "platform/ErrorBox.h"
#include "support/GameWorld.h"
#include "support/GlTestContext.h"
#include "support/PictureFile.h"
#include "support/PlatformState.h"
#include "support/RenderScenes.h"
#include "support/TempDir.h"

#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using RenderScenes::Scene;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTolerance = 0;
constexpr int kDifferingPixelsAllowed = 0;

std::string FileStem(Scene scene)
{
    switch (scene) {
    case Scene::Flight: return "flight";
    case Scene::Boss: return "boss";
    default: return "time-sifter";
    }
}

std::filesystem::path ReferencePath(Scene scene)
{
    return std::filesystem::path(ZX_SOURCE_DIR) / "tests" / "data" / "pictures" / (FileStem(scene) + ".zpic");
}

Picture ReadBackBuffer()
{
    Picture p;
    p.width = kWidth;
    p.height = kHeight;
    p.rgb.assign(static_cast<std::size_t>(kWidth) * kHeight * 3u, 0);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    return p;
}

struct Comparison {
    int maxDifference = 0;  // the largest channel difference anywhere
    int beyondTolerance = 0; // pixels with a channel off by more than kTolerance
    int differing = 0;       // pixels that differ at all
};

Comparison Compare(const Picture& a, const Picture& b, Picture* map)
{
    Comparison c;
    if (map) {
        map->width = a.width;
        map->height = a.height;
        map->rgb.assign(a.rgb.size(), 0);
    }
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(int(a.rgb[i + k]) - int(b.rgb[i + k])));
        c.maxDifference = std::max(c.maxDifference, worst);
        if (worst > 0)
            ++c.differing;
        if (worst > kTolerance)
            ++c.beyondTolerance;
        if (map && worst > 0) {
            map->rgb[i] = 255;
            map->rgb[i + 1] = static_cast<std::uint8_t>(worst > kTolerance ? 0 : 255);
        }
    }
    return c;
}

bool WritingReferences()
{
    const char* v = std::getenv("ZX_WRITE_REFERENCE_PICTURES");
    return v && std::strcmp(v, "1") == 0;
}

class RenderScenesPictureTest : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        TestGame::PrepareFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        // The hidden context's window is 800 x 600, all picture, no bars.
        g_Window.ResizeWindow(kWidth, kHeight);
        ASSERT_TRUE(TestGame::StartGlobals());
    }
    void TearDown() override
    {
        RenderScenes::End();
        Engine().GetJournal().DiscardRecording();
        g_LogFile.Close();
    }

    // The scene's frame as the benchmark draws it.
    static Picture Render(Scene scene)
    {
        RenderScenes::SetUp(scene);
        Engine().RenderFrame();
        Picture p = ReadBackBuffer();
        RenderScenes::End();
        return p;
    }

    SavedPlatformState platform; // seed, timer, window size, view, stop flag
    TempDir dir;
    GlTestContext gl{kWidth, kHeight};
    TestGame::TestProgram program;
};

TEST_P(RenderScenesPictureTest, TheSceneLooksAsItsStoredPicture)
{
    const Scene scene = GetParam();
    const Picture actual = Render(scene);
    ASSERT_EQ(actual.rgb.size(), static_cast<std::size_t>(kWidth) * kHeight * 3u);

    if (WritingReferences()) {
        ASSERT_TRUE(PictureFile::Save(ReferencePath(scene), actual)) << ReferencePath(scene);
        std::printf("wrote %s\n", ReferencePath(scene).c_str());
        return;
    }
    Picture expected;
    ASSERT_TRUE(PictureFile::Load(ReferencePath(scene), expected))
        << "no stored picture at " << ReferencePath(scene)
        << " (ZX_WRITE_REFERENCE_PICTURES=1 writes it)";
    ASSERT_EQ(expected.width, kWidth);
    ASSERT_EQ(expected.height, kHeight);

    Picture map;
    const Comparison c = Compare(actual, expected, &map);
    std::printf("%s: %d pixels differ, %d by more than %d, largest channel difference %d\n",
                RenderScenes::Name(scene), c.differing, c.beyondTolerance, kTolerance, c.maxDifference);
    if (c.beyondTolerance > kDifferingPixelsAllowed) {
        const std::filesystem::path out = std::filesystem::path(ZX_BINARY_DIR) / "picture-test";
        PictureFile::SavePpm(out / (FileStem(scene) + "-actual.ppm"), actual);
        PictureFile::SavePpm(out / (FileStem(scene) + "-expected.ppm"), expected);
        PictureFile::SavePpm(out / (FileStem(scene) + "-differences.ppm"), map);
    }
    EXPECT_LE(c.beyondTolerance, kDifferingPixelsAllowed)
        << c.beyondTolerance << " pixels differ by more than " << kTolerance << " (largest " << c.maxDifference
        << "); the pictures are in " << (std::filesystem::path(ZX_BINARY_DIR) / "picture-test");
}

// The same scene twice in one run is the same picture: nothing in it
// follows the wall clock or what was drawn before.
TEST_P(RenderScenesPictureTest, TheSceneIsTheSamePictureWhenBuiltAgain)
{
    const Scene scene = GetParam();
    const Picture first = Render(scene);
    ASSERT_TRUE(TestGame::StartGlobals());
    const Picture second = Render(scene);
    const Comparison c = Compare(first, second, nullptr);
    EXPECT_EQ(c.differing, 0) << "largest channel difference " << c.maxDifference;
}

INSTANTIATE_TEST_SUITE_P(Scenes, RenderScenesPictureTest,
                         ::testing::Values(Scene::Flight, Scene::Boss, Scene::TimeSifter),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             switch (info.param) {
                             case Scene::Flight: return std::string("Flight");
                             case Scene::Boss: return std::string("Boss");
                             default: return std::string("TimeSifter");
                             }
                         });

} // namespace
