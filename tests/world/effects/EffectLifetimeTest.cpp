// Lifetimes, motion and animation of particles and the other effects on the
// fixed 0.01 s game step.
#include "game/WorldHash.h"
#include "support/DrawRecorder.h"
#include "world/effects/EffectTestWorld.h"
#include "world/WorldTestSupport.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <cmath>

using worldtest::EffectWorld;
using worldtest::MakeEffectWorld;
using worldtest::Steps;

namespace {

// Steps particles, explosions, splashes, debris, sparks and auras through game time and checks
// when each starts, where it goes, what it shows and when it ends. A test moves the timer first
// and then calls Update, which works from the timer's time, so one Update may cover several steps.
// Effects taken from MakeEffectWorld share its timer, images and pools, and debris or sparks that
// come down add splashes and particles to those pools. Tests that load their own sprite sheet use
// the fixture declared here, because loading needs its renderer. The debris and spark tests also
// depend on the shared random seed, which their fixtures save.
class EffectGlTest : public worldtest::WorldGlTest {};

} // namespace

TEST(ParticleTest, DelayedParticleWaitsInvisibleThenComesToRestAtHalfSpeedTimesLife)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    Particle p;
    ASSERT_TRUE(p.Initialize(&world->general, &world->timer, &world->particleImages[0]));
    // Heading 0 is +y.
    p.Start(&world->particleImages[0], 4, 10.0, 20.0, 40.0, 0.0, -40.0 / 1.0, 0.0, 0.0, 0.3, 1.0);
    // 29 steps make 0.29 s, one short of the 0.3 s delay, so the particle must not have moved at
    // all.
    for (int i = 0; i < 29; ++i) {
        world->timer.Update();
        p.Update();
        ASSERT_DOUBLE_EQ(p.GetY(), 20.0) << i;
    }
    // These 99 steps bring the clock to 1.28 s, which is 0.98 s into the particle's 1 s of life.
    // With speed 40 and deceleration 40 it has gone 40 * 0.98 - 20 * 0.98 * 0.98 = 19.992 units,
    // so the full stopping distance of 20 is met within the 0.01 allowed below.
    for (int i = 0; i < 99; ++i) {
        world->timer.Update();
        p.Update();
    }
    ASSERT_TRUE(p.IsActive());
    EXPECT_NEAR(p.GetX(), 10.0, 1e-6);
    EXPECT_NEAR(p.GetY(), 20.0 + 40.0 * 1.0 / 2.0, 0.01);
    // Five more steps reach 1.33 s, past the end at 0.3 + 1.0 s. Life is counted from the end of
    // the delay, not from Start.
    Steps(world->timer, 5);
    p.Update();
    EXPECT_FALSE(p.IsActive());
}

TEST(ParticleTest, StartAndMotionWrapIntoTheWorld)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    Particle p;
    ASSERT_TRUE(p.Initialize(&world->general, &world->timer, &world->particleImages[0]));
    // The world is 2048 units across and centred on 0, so both start coordinates lie 6 units
    // beyond an edge at 1024 and come back in on the opposite side: 1030 becomes -1018 and -1030
    // becomes 1018.
    p.Start(&world->particleImages[0], 4, 1030.0, -1030.0, 100.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0);
    EXPECT_DOUBLE_EQ(p.GetStartX(), 1030.0 - 2048.0);
    EXPECT_DOUBLE_EQ(p.GetStartY(), -1030.0 + 2048.0);
    Steps(world->timer, 10); // 1 unit a step along +y from 1018
    p.Update();
    EXPECT_NEAR(p.GetY(), 1018.0 + 10.0 - 2048.0, 1e-6);
    // Starting without an image must leave the particle inactive, even though its 2 s life from
    // the start above has hardly begun.
    p.Start(nullptr, 4, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    EXPECT_FALSE(p.IsActive());
}

TEST_F(EffectGlTest, ParticleFramesPlayOnceOverItsLife)
{
    SpriteImage sheet;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), sheet, 19004, 8, 8, 4));
    VideoTimer timer = worldtest::FixedTimer();
    General general;
    Particle p;
    ASSERT_TRUE(p.Initialize(&general, &timer, &sheet));
    p.Start(&sheet, 4, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    // step counts from the particle's start, not from the previous row, so rows have to be in
    // rising order.
    struct Case {
        int step;
        int frame;
    };
    // Four frames over a life of 1 s last 0.25 s each. The rows look a step either side of the
    // changes at 25 and 75, and at 50 exactly. At step 100 the division would give frame 4, which
    // the sheet does not have, so the last frame, 3, must hold.
    const Case cases[] = {{1, 0}, {24, 0}, {26, 1}, {50, 2}, {74, 2}, {76, 3}, {100, 3}};
    int at = 0;
    for (const Case& c : cases) {
        Steps(timer, c.step - at);
        at = c.step;
        p.Update();
        EXPECT_EQ(p.GetFrame(), c.frame) << c.step;
    }
    p.Draw(); // draws within the sheet
}

TEST_F(EffectGlTest, ExplosionPlaysOnceAtEighteenFramesPerSecondAfterItsDelay)
{
    SpriteImage sheet;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), sheet, 5000, 8, 8, 4));
    VideoTimer timer = worldtest::FixedTimer();
    Explosion now;
    Explosion later;
    ASSERT_TRUE(now.Initialize(&timer, &sheet));
    ASSERT_TRUE(later.Initialize(&timer, &sheet));
    EXPECT_FALSE(now.IsActive());
    now.Start(&sheet, 0.0, 0.0, 0.0, 18.0, 0.0, 0.0);
    later.Start(&sheet, 0.0, 0.0, 0.0, 18.0, 0.5, 0.0);
    EXPECT_EQ(now.GetState(), Explosion::Playing);
    EXPECT_EQ(later.GetState(), Explosion::Waiting);
    // 4 frames at 18 per second: the position passes 4 in the 23rd step.
    for (int step = 1; step <= 23; ++step) {
        timer.Update();
        now.Update();
        later.Update();
        // After 22 steps the position is 0.22 * 18 = 3.96, still within the last frame; after 23
        // it is 4.14 and the explosion is over.
        EXPECT_EQ(now.IsActive(), step < 23) << step;
    }
    EXPECT_EQ(now.GetState(), Explosion::Done);
    Steps(timer, 22); // 0.45 s
    later.Update();
    EXPECT_EQ(later.GetState(), Explosion::Waiting);
    // The clock now stands at 51 steps, a step beyond the 0.5 s delay, so rounding in the summed
    // time cannot decide the result.
    Steps(timer, 6);
    later.Update();
    EXPECT_EQ(later.GetState(), Explosion::Playing);
    EXPECT_TRUE(later.IsActive());
}

TEST_F(EffectGlTest, SplashPlaysOnceAndANullImageLeavesItInactive)
{
    SpriteImage sheet;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), sheet, 12000, 8, 8, 2));
    VideoTimer timer = worldtest::FixedTimer();
    Splash splash;
    ASSERT_TRUE(splash.Initialize(&timer, &sheet));
    splash.Start(nullptr, 0.0, 0.0, 0.0, 20.0);
    EXPECT_FALSE(splash.IsActive());
    splash.Start(&sheet, 0.0, 0.0, 0.0, 20.0);
    EXPECT_TRUE(splash.IsActive());
    // 2 frames at 20 per second: done after 0.1 s.
    for (int step = 1; step <= 9; ++step) {
        timer.Update();
        splash.Update();
        EXPECT_TRUE(splash.IsActive()) << step;
    }
    // This goes straight to step 11, at 2.2 frames, and leaves out step 10, where the time falls
    // exactly on the end and rounding could tip it either way.
    Steps(timer, 2);
    splash.Update();
    splash.Update();
    EXPECT_FALSE(splash.IsActive());
}

// Each test puts the shared seed back as it found it.
class DebrisTest : public ::testing::Test {
protected:
    SavedPlatformState platform;
};

TEST_F(DebrisTest, TravelStopsAtOneAndAQuarterTimesTheLaunchVelocity)
{
    // The expected values fit t - 0.2 * t * t up to 2.5 s: 1 - 0.2 = 0.8 and 2.5 - 1.25 = 1.25.
    // The slope of that curve is 0 at 2.5 s, and from there the factor has to stay put; carried on
    // to 40 s, the curve would turn negative and pull the piece backwards.
    EXPECT_DOUBLE_EQ(Debris::TravelFactor(0.0), 0.0);
    EXPECT_DOUBLE_EQ(Debris::TravelFactor(1.0), 0.8);
    EXPECT_DOUBLE_EQ(Debris::TravelFactor(2.5), 1.25);
    EXPECT_DOUBLE_EQ(Debris::TravelFactor(40.0), 1.25);
}

TEST_F(DebrisTest, PieceLandsWithinRangeAndLeavesASplashSprayAndTheSoundDraw)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    Debris* piece = world->debris.AddObject();
    ASSERT_NE(piece, nullptr);
    // Steep launch from a height: a long flight, yet at most 125 units away.
    piece->Start(&world->debrisImages[0], 0.0, 0.0, 100.0, 0.0, 0.0, 64.0, 1.2, 20.0);
    ASSERT_TRUE(piece->IsActive());
    int steps = 0;
    // Created after Start, so the draws of the launch are not counted.
    DrawRecorder recorder(55);
    // The cap of 2000 steps, 20 s of game time, ends the loop if the piece never lands; the
    // assertion after the loop then reports it.
    while (piece->IsActive() && steps < 2000) {
        world->timer.Update();
        piece->Update();
        ++steps;
        // The bound is the launch speed of 100 times the largest travel factor, 1.25.
        ASSERT_LE(piece->GetX(), 125.0 + 1e-9);
        // Restarting after each step in the air leaves only the draws of the landing step in the
        // recorder when the loop ends.
        if (piece->IsActive())
            recorder.Restart();
    }
    ASSERT_FALSE(piece->IsActive());
    EXPECT_GT(steps, 250) << "the piece should still be in the air after 2.5 s";
    // Landing: one splash (dx, dy, rate), a 3-drop spray, two bits for the sound.
    EXPECT_EQ(recorder.Count(), 3 + (1 + 3 * 9) + 2);
    EXPECT_EQ(world->splashes.GetNumberObjects(), 1);
    auto* splash = world->splashes.GetHead();
    ASSERT_NE(splash, nullptr);
    // The timer has not moved since the landing, so the current time is still the landing time,
    // and the splash is due 0.2 s after it.
    EXPECT_NEAR(splash->element.GetStartTime(), world->timer.GetCurrentTime() + 0.2, 1e-9);
    EXPECT_EQ(world->particles.GetNumberObjects(), 3);
}

TEST_F(DebrisTest, FlatLaunchStillGetsAnUpwardSpeed)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    Debris* piece = world->debris.AddObject();
    ASSERT_NE(piece, nullptr);
    piece->Start(&world->debrisImages[0], 0.0, 0.0, 50.0, 0.0, 0.0, 10.0, 0.0, 20.0);
    // A level launch has no upward part of its own, so the vertical speed comes from a small floor
    // of 0.01 instead of being 0.
    EXPECT_DOUBLE_EQ(piece->GetLaunchVerticalSpeed(), 0.01);
    EXPECT_TRUE(piece->IsFalling());
    piece->Start(nullptr, 0.0, 0.0, 50.0, 0.0, 0.0, 10.0, 0.0, 20.0);
    EXPECT_FALSE(piece->IsActive());
}

// Each test puts the shared seed back as it found it.
class SparkTest : public ::testing::Test {
protected:
    SavedPlatformState platform;
};

TEST_F(SparkTest, SparkSpinsAndBurstsIntoTenDropsOnTheSea)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    Spark* spark = world->sparks.AddObject();
    ASSERT_NE(spark, nullptr);
    // Set up before Start, unlike in the debris test, because here the draw made by the launch is
    // what gets counted.
    DrawRecorder recorder(8);
    spark->Start(&world->sparkImages[0], 0.0, 0.0, 0.0, 150.0, 20.0, 0.1, 7.0);
    EXPECT_EQ(recorder.Take(), 1) << "the launch angle is drawn";
    world->timer.Update();
    spark->Update();
    // The spin rate of 7 radians per second over one step of 0.01 s gives 0.07.
    EXPECT_NEAR(spark->GetSpinAngle(), 0.07, 1e-12);
    EXPECT_DOUBLE_EQ(spark->GetAngle(), spark->GetSpinAngle());
    int steps = 0;
    while (spark->IsActive() && steps < 2000) {
        world->timer.Update();
        spark->Update();
        ++steps;
    }
    ASSERT_FALSE(spark->IsActive());
    EXPECT_EQ(world->particles.GetNumberObjects(), 10);
    EXPECT_EQ(world->splashes.GetNumberObjects(), 1);
}

TEST(AuraTest, FadesInOrOutByKindAndWaitsItsDelay)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    struct Case {
        std::int32_t kind;
        double alphaAtStart;
        double alphaNearEnd;
    };
    // Kinds 0 and 2 fade out while kind 1 fades in; all three grow from scale 1 to 3.
    const Case cases[] = {{0, 1.0, 0.0}, {1, 0.0, 1.0}, {2, 1.0, 0.0}};
    for (const Case& c : cases) {
        Aura aura;
        ASSERT_TRUE(aura.Initialize(&world->general, &world->timer, world->expandingImages));
        // The timer runs on from case to case, so each aura's times are measured from its own
        // start.
        const double t0 = world->timer.GetCurrentTime();
        aura.Start(world->expandingImages, c.kind, 0.0, 0.0, 1.0, 3.0, 0.0, 0.2, 1.0);
        EXPECT_TRUE(aura.IsActive());
        EXPECT_DOUBLE_EQ(aura.GetAlpha(), c.alphaAtStart);
        Steps(world->timer, 10); // still waiting: nothing changes
        aura.Update();
        EXPECT_DOUBLE_EQ(aura.GetScale(), 1.0);
        EXPECT_DOUBLE_EQ(aura.GetAlpha(), c.alphaAtStart);
        // The target lies midway between two steps, so rounding cannot change where the loop
        // stops: at 1.19 s, which is 0.99 s into the 1 s of growth after the 0.2 s delay. A linear
        // change then has 0.01 of alpha and 0.02 of scale left, inside both tolerances.
        while (world->timer.GetCurrentTime() < t0 + 1.185)
            world->timer.Update();
        aura.Update();
        EXPECT_TRUE(aura.IsActive());
        EXPECT_NEAR(aura.GetAlpha(), c.alphaNearEnd, 0.02) << c.kind;
        EXPECT_NEAR(aura.GetScale(), 3.0, 0.05) << c.kind;
        // Two steps more make 1.21 s, past the end at 1.2 s.
        Steps(world->timer, 2);
        aura.Update();
        EXPECT_FALSE(aura.IsActive());
    }
}

// Auras started with one argument apart, or one grown a step further than
// its twin, hash apart: the world hash sees where an aura is and how far it
// has grown and faded.
TEST(AuraTest, AurasThatDifferHashApart)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    struct Start {
        const char* name;
        std::int32_t kind;
        double x, y, startScale, endScale, angle, delay, duration;
    };
    const Start base = {"the same", 0, 10.0, 20.0, 0.2, 2.0, 0.5, 0.0, 0.7};
    // Each row changes a single argument of base, and name says which, for the failure message.
    // Kind 2 begins at the same alpha as kind 0, so alpha alone cannot tell that row apart.
    const Start others[] = {
        {"kind", 2, 10.0, 20.0, 0.2, 2.0, 0.5, 0.0, 0.7},    {"x", 0, 11.0, 20.0, 0.2, 2.0, 0.5, 0.0, 0.7},
        {"y", 0, 10.0, 21.0, 0.2, 2.0, 0.5, 0.0, 0.7},       {"start scale", 0, 10.0, 20.0, 0.3, 2.0, 0.5, 0.0, 0.7},
        {"end scale", 0, 10.0, 20.0, 0.2, 2.5, 0.5, 0.0, 0.7}, {"angle", 0, 10.0, 20.0, 0.2, 2.0, 0.6, 0.0, 0.7},
        {"delay", 0, 10.0, 20.0, 0.2, 2.0, 0.5, 0.05, 0.7},  {"duration", 0, 10.0, 20.0, 0.2, 2.0, 0.5, 0.0, 0.8},
    };
    // A failed ASSERT leaves only this lambda, not the test that called it.
    auto started = [&](Aura& aura, const Start& s) {
        ASSERT_TRUE(aura.Initialize(&world->general, &world->timer, world->expandingImages));
        aura.Start(world->expandingImages, s.kind, s.x, s.y, s.startScale, s.endScale, s.angle, s.delay, s.duration);
        ASSERT_TRUE(aura.IsActive());
    };
    auto hashOf = [](const Aura& aura) {
        WorldHash h;
        aura.HashInto(h);
        return h.Value();
    };
    Aura first;
    Aura twin;
    started(first, base);
    started(twin, base);
    EXPECT_EQ(hashOf(first), hashOf(twin)) << base.name;
    // The timer stands still through this loop, so a different hash comes from the changed
    // argument and not from a later start. End scale and duration have had no time to affect the
    // growth, yet they must already count.
    for (const Start& s : others) {
        Aura other;
        started(other, s);
        EXPECT_NE(hashOf(other), hashOf(first)) << s.name;
    }
    // Grown and faded a step further.
    world->timer.Update();
    first.Update();
    twin.Update();
    EXPECT_EQ(hashOf(first), hashOf(twin));
    world->timer.Update();
    // Only first is updated; twin keeps the state of the step before, although both share the
    // timer.
    first.Update();
    EXPECT_NE(hashOf(first), hashOf(twin)) << "a step apart";
}

// Each test puts the shared seed back as it found it.
class EffectListTest : public ::testing::Test {
protected:
    SavedPlatformState platform;
};

TEST_F(EffectListTest, InitializeFailsAtTheFirstMissingCollaborator)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    // Each call leaves out one collaborator and passes the others, so that null alone has to cause
    // the failure.
    EXPECT_FALSE(world->particles.Initialize(nullptr, &world->ship, &world->timer, world->particleImages));
    EXPECT_FALSE(world->particles.Initialize(&world->general, nullptr, &world->timer, world->particleImages));
    EXPECT_FALSE(world->particles.Initialize(&world->general, &world->ship, nullptr, world->particleImages));
    EXPECT_FALSE(world->particles.Initialize(&world->general, &world->ship, &world->timer, static_cast<SpriteImage*>(nullptr)));
    // The pool was ready for use when the world was made, so a refused Initialize must also
    // withdraw that earlier readiness.
    EXPECT_FALSE(world->particles.IsInitialized());
    EXPECT_FALSE(world->explosions.Initialize(&world->general, &world->timer, nullptr,
                                              world->explosionImages, world->explosionImages));
    EXPECT_FALSE(world->explosions.Initialize(&world->general, nullptr, world->explosionImages,
                                              world->explosionImages, world->explosionImages));
    EXPECT_FALSE(world->splashes.Initialize(&world->timer, nullptr));
    EXPECT_FALSE(world->debris.Initialize(&world->general, &world->ship, &world->timer,
                                          world->debrisImages, nullptr, &world->particles, 0,
                                          &world->sounds));
    EXPECT_FALSE(world->sparks.Initialize(&world->general, &world->ship, &world->timer, nullptr,
                                          &world->splashes, &world->particles, 0, &world->sounds));
    EXPECT_FALSE(world->auras.Initialize(&world->general, &world->ship, &world->timer,
                                         world->expandingImages, nullptr));
    // A list that was never allocated cannot be initialized.
    ParticleList empty;
    // All the arguments are good here, which leaves the missing allocation as the only reason to
    // fail.
    EXPECT_FALSE(empty.Initialize(&world->general, &world->ship, &world->timer, world->particleImages));
    // Initializing empties the pool.
    ASSERT_TRUE(world->Build());
    // Smoke goes in first so that the count of 0 below shows the pool being emptied, not one that
    // was empty already.
    world->particles.AddSmoke(0.0, 0.0);
    ASSERT_TRUE(world->particles.Initialize(&world->general, &world->ship, &world->timer, world->particleImages));
    EXPECT_EQ(world->particles.GetNumberObjects(), 0);
}
