// The three render scenes of the benchmarks (tests/support/RenderScenes.h:
// ordinary flight with Jen talking, the boss with its projectiles, the time
// sifter firing), each rendered at 800 x 600 and compared pixel by pixel with
// its stored picture in tests/data/pictures ("flight.zpic", "boss.zpic",
// "time-sifter.zpic"; the format is in tests/support/PictureFile.h).
//
// To rewrite the stored pictures after a change that is meant to alter the
// picture, run this test with ZX_WRITE_REFERENCE_PICTURES=1, look at the new
// pictures and commit them:
//   ZX_WRITE_REFERENCE_PICTURES=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ./zx_tests_engine --gtest_filter='*RenderScenesPicture*'
// A picture that differs is written, with a map of the differing pixels, as
// PPM files into picture-test/ in the build folder (support/PictureCompare.h).
//
// The stored pictures were drawn while every sprite had a matrix of its own.
// Sprites now have their corners placed by the media layer in double
// precision and go to the GL in runs, which moves the rounding of a corner
// here and there: 139, 164 and 240 pixels of the three scenes differ, by at
// most 3 levels in a channel. So a channel may be off by kTolerance, no pixel
// by more (kDifferingPixelsAllowed), and no more than kPixelsDifferingAtMost
// pixels may differ at all: a sprite out of place by a pixel, a missing layer
// or a changed blend is far beyond both. Apart from that the rendering is
// exact: in the RelWithDebInfo build and in the Debug build with the address
// and undefined-behaviour sanitizers, with LP_NUM_THREADS=0, 1 and 4, every
// scene comes out the same to the last bit (llvmpipe's rounding does not vary
// between those runs, and the game's own arithmetic is built with
// -ffp-contract=off so the optimizer cannot change it either); the test
// prints the differences it saw on every run.
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "platform/ErrorBox.h"
#include "support/GameWorld.h"
#include "support/GlTestContext.h"
#include "support/PictureCompare.h"
#include "support/PlatformState.h"
#include "support/RenderScenes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using RenderScenes::Scene;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTolerance = 4;
constexpr int kDifferingPixelsAllowed = 0;
constexpr int kPixelsDifferingAtMost = 600;

std::string FileStem(Scene scene)
{
    switch (scene) {
    case Scene::Flight: return "flight";
    case Scene::Boss: return "boss";
    default: return "time-sifter";
    }
}

class RenderScenesPictureTest : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        ASSERT_NO_FATAL_FAILURE(PictureCompare::PrepareWindow(dir.Path(), kWidth, kHeight));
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
        Picture p = PictureCompare::ReadBackBuffer(kWidth, kHeight);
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
    PictureCompare::ExpectStoredPicture(FileStem(scene), RenderScenes::Name(scene), actual,
                                        {kTolerance, kDifferingPixelsAllowed, kPixelsDifferingAtMost});
}

// The same scene twice in one run is the same picture: nothing in it
// follows the wall clock or what was drawn before.
TEST_P(RenderScenesPictureTest, TheSceneIsTheSamePictureWhenBuiltAgain)
{
    const Scene scene = GetParam();
    const Picture first = Render(scene);
    ASSERT_TRUE(TestGame::StartGlobals());
    const Picture second = Render(scene);
    const PictureCompare::Comparison c = PictureCompare::Compare(first, second, kTolerance, nullptr);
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
