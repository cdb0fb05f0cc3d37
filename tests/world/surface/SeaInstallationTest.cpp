/*
 * Checks how a sea installation is destroyed and drawn, in a world with its base, turret and wave
 * sheets loaded. One test destroys an installation and compares the splashes in the effects pool
 * with offsets drawn beforehand from the same seed, then steps the world until the platform goes.
 * The other records the images drawn before and after a hit, with no step between them.
 */
#include "world/surface/SeaInstallationList.h"

#include "support/PlatformState.h"
#include "support/SpriteDrawRecorder.h"
#include "world/surface/SurfaceTestWorld.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class SeaInstallationTest : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed the chain draws from
    void SetUp() override
    {
        if (!gl.Ok())
            GTEST_SKIP() << "no GL context";
        Random::SetSharedSeed(6060);
        world = worldtest::MakeSurfaceWorld();
        ASSERT_TRUE(world);
        ASSERT_TRUE(worldtest::LoadSheet(gl.GetRenderer(), world->seaBase[0], 13500, 20, 10, 1));
        ASSERT_TRUE(worldtest::LoadSheet(gl.GetRenderer(), world->seaTop[0], 13504, 8, 8, 1));
        ASSERT_TRUE(worldtest::LoadSheet(gl.GetRenderer(), world->waves, 13508, 32, 32, 4));
        ASSERT_TRUE(world->InitSea());
    }

    TempDir dir;
    GlTestContext gl;
    std::unique_ptr<worldtest::SurfaceWorld> world;
};

TEST_F(SeaInstallationTest, TheDestructionChainSpreadsFourteenSplashesOverTwoSeconds)
{
    ASSERT_TRUE(world->sea.StartInstallation(0, 0, 100.0, -200.0));
    world->sea.RecountObjects();
    SeaInstallation& p = *world->sea.GetAllocatedObject(0);
    for (int i = 0; i < 30; ++i)
        world->timer().Update();
    const double now = world->timer().GetCurrentTime();

    // The offsets the chain will draw: y before x, growing by a tenth of
    // the base's size a splash.
    const std::int32_t seed = Random::GetSharedSeed();
    // The first splash sits on the centre and takes no draw; a draw for it would shift the later
    // offsets.
    std::vector<std::pair<double, double>> expected{{0.0, 0.0}};
    for (int k = 1; k < 14; ++k) {
        // The base is 20 x 10, so splash k = 3 lies within 3 of the centre in y and within 6 in x.
        const double dy = Random::RandomRange(-0.1 * k * 10.0, 0.1 * k * 10.0);
        const double dx = Random::RandomRange(-0.1 * k * 20.0, 0.1 * k * 20.0);
        expected.emplace_back(dx, dy);
    }
    Random::SetSharedSeed(seed);

    // Damage equal to the shields leaves the platform standing; it takes a further 0.5 to destroy
    // it.
    ASSERT_FALSE(p.TakeDamage(p.GetShields()));
    ASSERT_TRUE(p.TakeDamage(0.5));
    EXPECT_EQ(p.GetDestroyedAt(), now);
    int k = 0;
    for (auto* node = world->effects.splashes.GetHead(); node; node = node->next, ++k) {
        ASSERT_LT(k, 14);
        const Splash& s = node->element;
        EXPECT_TRUE(s.IsActive());
        EXPECT_DOUBLE_EQ(s.GetX(), 100.0 + expected[static_cast<std::size_t>(k)].first) << k;
        EXPECT_DOUBLE_EQ(s.GetY(), -200.0 + expected[static_cast<std::size_t>(k)].second) << k;
        EXPECT_LE(std::fabs(s.GetX() - 100.0), 0.1 * k * 20.0);
        EXPECT_LE(std::fabs(s.GetY() + 200.0), 0.1 * k * 10.0);
        // The splashes start 0.1 s apart, from 0.7 s after the hit for k = 0 to 2.0 s for k = 13.
        EXPECT_NEAR(s.GetStartTime(), now + 0.7 + 0.1 * k, 1e-9) << k;
        EXPECT_EQ(s.GetFramesPerSecond(), 24.0);
    }
    EXPECT_EQ(k, 14);

    // The platform goes half a second after the hit; the chain goes on.
    for (int i = 0; i < 100 && p.IsActive(); ++i)
        world->Step();
    EXPECT_FALSE(p.IsActive());
    // The platform goes on a step just past half a second, so the window from 0.499 to 0.511
    // leaves room for that step's length.
    EXPECT_NEAR(world->timer().GetCurrentTime() - now, 0.505, 0.006);
    // The first splash is due at 0.7 s, so at about 0.5 s all 14 are still active.
    int waiting = 0;
    for (auto* node = world->effects.splashes.GetHead(); node; node = node->next)
        waiting += node->element.IsActive() ? 1 : 0;
    EXPECT_EQ(waiting, 14);
}

TEST_F(SeaInstallationTest, ThePlatformDrawsItsWaveRingAndLosesItsTurretWhenHit)
{
    ASSERT_TRUE(world->sea.StartInstallation(0, 0, 0.0, 0.0));
    world->sea.RecountObjects();
    SeaInstallation& p = *world->sea.GetAllocatedObject(0);
    auto images = [](const std::vector<SpriteDrawRecorder::Draw>& draws) {
        std::vector<const SpriteImage*> v;
        for (const auto& d : draws)
            v.push_back(d.image);
        return v;
    };
    SpriteDrawRecorder recorder(gl.GetRenderer());
    world->sea.Draw();
    const std::vector<const SpriteImage*> standing = images(recorder.Take());
    // The clock does not move between the hit and the drawing, so the platform is still there,
    // with its waves and base but no turret.
    p.TakeDamage(100.0);
    world->sea.Draw();
    const std::vector<const SpriteImage*> drawn = images(recorder.Take());
    const std::vector<const SpriteImage*> wholeOrder = {&world->waves, &world->seaBase[0], &world->seaTop[0]};
    EXPECT_EQ(standing, wholeOrder);
    const std::vector<const SpriteImage*> hitOrder = {&world->waves, &world->seaBase[0]};
    EXPECT_EQ(drawn, hitOrder);
}

} // namespace
