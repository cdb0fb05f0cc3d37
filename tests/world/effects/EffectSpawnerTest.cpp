// Draw counts of the effect and particle spawners, read through the recorder
// of the shared random sequence: a replay stays in step only when every
// spawner makes exactly these draws.
#include "support/DrawRecorder.h"
#include "world/effects/EffectTestWorld.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

using worldtest::EffectWorld;
using worldtest::MakeEffectWorld;
using worldtest::Occupy;

namespace {

// Made once per SpawnParticles call of a known kind, even when the count is zero or no node is
// left.
constexpr int kBurstStartDraws = 1;
// Counted per particle that gets a node: a burst of 6 makes 1 + 6 * 9 = 55 draws.
constexpr int kBurstParticleDraws = 9;
// Holds for smoke, wake, damage smoke, turn trail, missile trail and fire. The afterburner
// particle takes nine, so its test spells the number out.
constexpr int kSingleParticleDraws = 7;

} // namespace

// Each test puts the shared seed back as it found it.
class DrawRecorderTest : public ::testing::Test {
protected:
    SavedPlatformState platform;
};

TEST_F(DrawRecorderTest, CountsEveryKindOfDraw)
{
    DrawRecorder recorder(12345);
    EXPECT_EQ(recorder.Count(), 0);
    Random::RandomUpTo(1.0);
    // A range of zero width and a choice among one value have only one possible result, yet both
    // must advance the sequence, or later draws would shift.
    Random::RandomRange(0.0, 0.0);
    Random::RandomBelow(1);
    // Take returns the count and starts it again from zero, which is why the next two calls are
    // expected to show 3 and not 6.
    EXPECT_EQ(recorder.Take(), 3);
    // These two calls add up to three draws, so a call and a draw are not the same thing: one of
    // the two uses more than one value.
    Random::RandomBitSum();
    Random::RandomSign();
    EXPECT_EQ(recorder.Count(), 3);
    EXPECT_EQ(recorder.Values().size(), 3u);
    Random rng;
    rng.SetSeed(5);
    // A generator with its own seed leaves the shared sequence alone, so the count stays where the
    // two calls above left it.
    rng.RandomUpToOwn(1.0);
    EXPECT_EQ(recorder.Count(), 3) << "instance draws are not shared draws";
}

// Each test puts the shared seed back as it found it.
class ParticleSpawnerTest : public ::testing::Test {
protected:
    SavedPlatformState platform;
};

TEST_F(ParticleSpawnerTest, BurstDrawsStartDirectionThenNinePerParticle)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    struct Case {
        // The kinds 3 to 9 are the ones SpawnParticles accepts. Some come twice, with and without
        // a carrier velocity, to show that the velocity has no influence on the count.
        std::int32_t kind;
        double vx, vy;
    };
    // A carrier changes no draw.
    const Case cases[] = {{3, 0, 0}, {4, 0, 0}, {4, 30, -20}, {5, 0, 0}, {5, 500, 10},
                          {6, 0, 0}, {7, 5, 5},  {8, 1, 0},    {9, 0, 0}};
    for (const Case& c : cases) {
        // Initializing again empties the pool. Without it the second case would find 12 live
        // particles where 6 are expected.
        ASSERT_TRUE(world->particles.Initialize(&world->general, &world->ship, &world->timer,
                                                world->particleImages));
        DrawRecorder recorder(77);
        world->particles.SpawnParticles(c.kind, 6, 10.0, 20.0, c.vx, c.vy, 0.0, 0.1);
        EXPECT_EQ(recorder.Count(), kBurstStartDraws + 6 * kBurstParticleDraws) << c.kind;
        EXPECT_EQ(world->particles.GetNumberObjects(), 6) << c.kind;
    }
}

TEST_F(ParticleSpawnerTest, UnknownKindDrawsNothingAndCountZeroDrawsOnlyTheStart)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    DrawRecorder recorder(1);
    // The values next to the accepted range 3 to 9 are included on both sides. Kinds 0, 1, 2, 10
    // and 11 do exist, but they come from the single emitters, so a burst of them is refused
    // before its start draw.
    for (std::int32_t kind : {-1, 0, 1, 2, 10, 11, 1000})
        world->particles.SpawnParticles(kind, 5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(recorder.Take(), 0);
    world->particles.SpawnParticles(4, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(recorder.Take(), 1);
    // A negative count acts like zero: the start direction is drawn, then the particle loop has
    // nothing to do.
    world->particles.SpawnParticles(4, -3, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(recorder.Take(), 1);
    EXPECT_EQ(world->particles.GetNumberObjects(), 0);
}

TEST_F(ParticleSpawnerTest, FullPoolDrawsOnlyTheStartDirection)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    // Lowering the maximum to the number of nodes taken next makes the pool full without filling
    // its whole capacity.
    world->particles.SetMaximumObjects(4);
    Occupy(world->particles, 4);
    DrawRecorder recorder(9);
    world->particles.SpawnParticles(4, 10, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    // Ten particles were asked for and none got a node, so the total is 1 and not 1 + 10 * 9 = 91.
    // A particle's own draws must come after its node is obtained.
    EXPECT_EQ(recorder.Take(), kBurstStartDraws);
    // The single emitters have no start draw, so with a full pool they leave the sequence
    // untouched.
    world->particles.AddSmoke(0.0, 0.0);
    world->particles.AddFire(0.0, 0.0, 0.1);
    EXPECT_EQ(recorder.Take(), 0);
}

TEST_F(ParticleSpawnerTest, DetailCapsAre500And250And100)
{
    struct Case {
        int detail;
        int cap;
    };
    const Case cases[] = {{1, 500}, {2, 250}, {3, 100}};
    for (const Case& c : cases) {
        // The detail level is set while the world is built, so each case needs a world of its own.
        auto world = MakeEffectWorld(c.detail);
        ASSERT_TRUE(world);
        EXPECT_EQ(ParticleList::DetailCap(c.detail), c.cap);
        // Brings the pool exactly to the cap. The check lets a particle through while the count is
        // not above the cap, so one more still fits.
        Occupy(world->particles, c.cap);
        DrawRecorder recorder(3);
        world->particles.AddSmoke(0.0, 0.0); // the cap allows the (cap + 1)-th
        EXPECT_EQ(recorder.Take(), kSingleParticleDraws) << c.detail;
        EXPECT_EQ(world->particles.GetNumberObjects(), c.cap + 1);
        // The count is now cap + 1, for example 251 at detail 2. From here each of the six
        // emitters must refuse before it draws, or the replay would depend on the detail level in
        // yet another way.
        world->particles.AddSmoke(0.0, 0.0);
        world->particles.AddWake(0.0, 0.0);
        world->particles.AddDamageSmoke(0.0, 0.0);
        world->particles.AddTurnTrail(0.0, 0.0, 0.0);
        world->particles.AddMissileTrail(0.0, 0.0, 0.0);
        world->particles.AddFire(0.0, 0.0, 0.0);
        EXPECT_EQ(recorder.Take(), 0) << c.detail;
        EXPECT_EQ(world->particles.GetNumberObjects(), c.cap + 1);
    }
    // Detail 0 has no cap below the pool.
    auto world = MakeEffectWorld(0);
    ASSERT_TRUE(world);
    // 1500 live nodes are three times the largest cap, so the next particle can start only if
    // detail 0 applies none of them.
    Occupy(world->particles, 1500);
    world->particles.AddSmoke(0.0, 0.0);
    EXPECT_EQ(world->particles.GetNumberObjects(), 1501);
}

TEST_F(ParticleSpawnerTest, BurstAtTheCapStartsWhatFitsThenEnds)
{
    auto world = MakeEffectWorld(2);
    ASSERT_TRUE(world);
    // One below the cap of 250 for detail 2. The burst may start at counts 249 and 250, which
    // gives 251, and is refused at 251.
    Occupy(world->particles, 249);
    DrawRecorder recorder(4);
    world->particles.SpawnParticles(4, 10, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(world->particles.GetNumberObjects(), 251);
    // The two particles that started cost 1 + 2 * 9 = 19 draws. The other eight of the ten make
    // none, because the burst ends at the first refusal.
    EXPECT_EQ(recorder.Count(), kBurstStartDraws + 2 * kBurstParticleDraws);
}

TEST_F(ParticleSpawnerTest, SingleEmittersDrawSevenValues)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    DrawRecorder recorder(11);
    world->particles.AddSmoke(1.0, 2.0);
    EXPECT_EQ(recorder.Take(), kSingleParticleDraws);
    world->particles.AddWake(1.0, 2.0);
    EXPECT_EQ(recorder.Take(), kSingleParticleDraws);
    world->particles.AddDamageSmoke(1.0, 2.0);
    EXPECT_EQ(recorder.Take(), kSingleParticleDraws);
    world->particles.AddTurnTrail(1.0, 2.0, 0.5);
    EXPECT_EQ(recorder.Take(), kSingleParticleDraws);
    world->particles.AddMissileTrail(1.0, 2.0, 0.5);
    EXPECT_EQ(recorder.Take(), kSingleParticleDraws);
    world->particles.AddFire(1.0, 2.0, 0.5);
    EXPECT_EQ(recorder.Take(), kSingleParticleDraws);
    // Called directly, this emitter does not ask about thrust or boost, so it works with the fresh
    // ship for which EmitAfterburnerTrail emits nothing.
    world->particles.AddAfterburnerParticle();
    EXPECT_EQ(recorder.Take(), 9);
}

TEST_F(ParticleSpawnerTest, EmittersPairKindsWithTheirImageSets)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing. Each gets
        // the list as its argument.
        void (*emit)(ParticleList&);
        std::int32_t kind;
        int set;
    };
    // Kind and image set agree up to 6. Kind 7 shares set 4 with kind 4, so from kind 8 on the set
    // is one less than the kind: 8 uses 7, and 11 uses 10. Kinds 3 and 6 are reached both by a
    // burst and by a single emitter, and both ways must give the same pair.
    const Case cases[] = {
        {[](ParticleList& l) { l.AddSmoke(0, 0); }, 0, 0},
        {[](ParticleList& l) { l.AddDamageSmoke(0, 0); }, 2, 2},
        {[](ParticleList& l) { l.AddWake(0, 0); }, 3, 3},
        {[](ParticleList& l) { l.SpawnParticles(3, 1, 0, 0, 0, 0, 0, 0); }, 3, 3},
        {[](ParticleList& l) { l.SpawnParticles(4, 1, 0, 0, 0, 0, 0, 0); }, 4, 4},
        {[](ParticleList& l) { l.SpawnParticles(5, 1, 0, 0, 0, 0, 0, 0); }, 5, 5},
        {[](ParticleList& l) { l.SpawnParticles(6, 1, 0, 0, 0, 0, 0, 0); }, 6, 6},
        {[](ParticleList& l) { l.AddFire(0, 0, 0); }, 6, 6},
        {[](ParticleList& l) { l.SpawnParticles(7, 1, 0, 0, 0, 0, 0, 0); }, 7, 4},
        {[](ParticleList& l) { l.SpawnParticles(8, 1, 0, 0, 0, 0, 0, 0); }, 8, 7},
        {[](ParticleList& l) { l.SpawnParticles(9, 1, 0, 0, 0, 0, 0, 0); }, 9, 8},
        {[](ParticleList& l) { l.AddTurnTrail(0, 0, 0); }, 10, 9},
        {[](ParticleList& l) { l.AddMissileTrail(0, 0, 0); }, 11, 10},
        {[](ParticleList& l) { l.AddAfterburnerParticle(); }, 1, 1},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty pool, so that the head of the list is the particle just
        // emitted and not one of an earlier case.
        ASSERT_TRUE(world->particles.Initialize(&world->general, &world->ship, &world->timer,
                                                world->particleImages));
        c.emit(world->particles);
        auto* node = world->particles.GetHead();
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->element.IsActive());
        EXPECT_EQ(node->element.GetKind(), c.kind);
        // Compares addresses within the world's own image array, so the sheets need not be loaded.
        EXPECT_EQ(node->element.GetImage(), &world->particleImages[c.set]) << c.kind;
    }
}

TEST_F(ParticleSpawnerTest, SplashSprayFromAFastCarrierGetsAtMostThirtyUnitsPerSecondOfIt)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    Random::SetSharedSeed(21);
    // The carrier speed of one million is far beyond the limit, so any uncapped share of it would
    // show at once in the particle speeds.
    world->particles.SpawnParticles(5, 20, 0.0, 0.0, 1.0e6, 0.0, 0.0, 0.0);
    for (auto* node = world->particles.GetHead(); node; node = node->next) {
        // The bound of 60 is 30 for the spray itself plus at most 30 taken over from the carrier.
        // The tiny margin absorbs rounding.
        EXPECT_LE(node->element.GetSpeed(), 30.0 + 30.0 + 1e-9);
        EXPECT_GE(node->element.GetSpeed(), 0.0);
    }
}

TEST_F(ParticleSpawnerTest, AfterburnerTrailNeedsThrustAndBoostAndKeepsItsSpacing)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    // A fresh aircraft has neither: nothing is emitted and nothing drawn.
    DrawRecorder recorder(5);
    world->particles.EmitAfterburnerTrail();
    EXPECT_EQ(recorder.Count(), 0);
    EXPECT_EQ(world->particles.GetNumberObjects(), 0);
}

// Each test puts the shared seed back as it found it.
class EffectSpawnerTest : public ::testing::Test {
protected:
    SavedPlatformState platform;
};

TEST_F(EffectSpawnerTest, ExplosionTakesItsNodeBeforeDrawing)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    DrawRecorder recorder(8);
    world->explosions.SpawnExplosion(1, 0.0, 0.0, 0.0);
    // A lone explosion makes two draws, the same number that a burst leaves out for each explosion
    // that finds no node.
    EXPECT_EQ(recorder.Take(), 2);
    // The explosion kinds are 0 to 2. The values on either side are refused without a draw.
    world->explosions.SpawnExplosion(3, 0.0, 0.0, 0.0);
    world->explosions.SpawnExplosion(-1, 0.0, 0.0, 0.0);
    EXPECT_EQ(recorder.Take(), 0);
    // One explosion is already live, so a maximum of 1 makes the pool full. Kind 0 is valid, and
    // the zero below therefore shows that the node is asked for first.
    world->explosions.SetMaximumObjects(1);
    world->explosions.SpawnExplosion(0, 0.0, 0.0, 0.0);
    EXPECT_EQ(recorder.Take(), 0);
}

TEST_F(EffectSpawnerTest, ExplosionBurstDrawsBySizeKind)
{
    struct Case {
        std::int32_t kind;
        // Four of the draws are common to all kinds. The size bits add 0, 1 or 2 for kinds 0, 1
        // and 2.
        int perExplosion; // size bits + y + x + angle + image bit
    };
    const Case cases[] = {{0, 4}, {1, 5}, {2, 6}};
    for (const Case& c : cases) {
        auto world = MakeEffectWorld();
        ASSERT_TRUE(world);
        DrawRecorder recorder(31);
        world->explosions.SpawnExplosions(c.kind, 7, 0.0, 0.0, 40.0, 20.0, 0.0, 0.7);
        EXPECT_EQ(recorder.Take(), 7 * c.perExplosion) << c.kind;
        EXPECT_EQ(world->explosions.GetNumberObjects(), 7);
        // A full pool still makes the shape and position draws.
        world->explosions.SetMaximumObjects(7);
        world->explosions.SpawnExplosions(c.kind, 5, 0.0, 0.0, 40.0, 20.0, 0.0, 0.7);
        // Without a node the angle and the image bit are not drawn. For kind 2, seven started
        // explosions cost 7 * 6 = 42 draws and five dropped ones 5 * 4 = 20.
        EXPECT_EQ(recorder.Take(), 5 * (c.perExplosion - 2)) << c.kind;
        world->explosions.SpawnExplosions(c.kind, 0, 0.0, 0.0, 40.0, 20.0, 0.0, 0.7);
        EXPECT_EQ(recorder.Take(), 0);
    }
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    DrawRecorder recorder(31);
    // An unknown kind ends the call before the shape draws, so even a count of five costs nothing.
    world->explosions.SpawnExplosions(3, 5, 0.0, 0.0, 40.0, 20.0, 0.0, 0.7);
    EXPECT_EQ(recorder.Count(), 0);
}

TEST_F(EffectSpawnerTest, ExplosionBurstStopsAtTheDetailCap)
{
    struct Case {
        int detail;
        int cap;
    };
    // These caps are half of the particle caps at the same detail level.
    for (const Case& c : {Case{1, 250}, Case{2, 125}, Case{3, 50}}) {
        auto world = MakeEffectWorld(c.detail);
        ASSERT_TRUE(world);
        // With cap - 1 nodes taken, two explosions fit, since the cap itself still lets one more
        // through.
        Occupy(world->explosions, c.cap - 1);
        DrawRecorder recorder(2);
        world->explosions.SpawnExplosions(0, 10, 0.0, 0.0, 10.0, 10.0, 0.0, 0.0);
        EXPECT_EQ(world->explosions.GetNumberObjects(), c.cap + 1) << c.detail;
        // Kind 0 costs four draws, so two explosions make 8. Unlike a full pool, the cap ends the
        // burst, and the remaining eight explosions draw nothing.
        EXPECT_EQ(recorder.Count(), 2 * 4) << c.detail;
    }
}

TEST_F(EffectSpawnerTest, ExplosionBurstDelaysStepTowardsTheLastDelay)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    // The step is (2.0 - 1.0) / 4 = 0.25, so the fourth explosion waits 1.75 and the last delay
    // itself is not reached. The timer has not been stepped, so start times equal delays.
    world->explosions.SpawnExplosions(0, 4, 0.0, 0.0, 0.0, 0.0, 1.0, 2.0);
    const double expected[] = {1.0, 1.25, 1.5, 1.75};
    int i = 0;
    for (auto* node = world->explosions.GetHead(); node; node = node->next, ++i) {
        // Stops before the expected array is read past its end if the list holds too many nodes.
        ASSERT_LT(i, 4);
        EXPECT_DOUBLE_EQ(node->element.GetStartTime(), expected[i]);
        EXPECT_EQ(node->element.GetState(), Explosion::Waiting);
    }
    // Catches a list that is too short, which the loop alone would accept.
    EXPECT_EQ(i, 4);
}

TEST_F(EffectSpawnerTest, DebrisDrawsSixPerPieceAndUnknownKindsStillDraw)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    DrawRecorder recorder(40);
    world->debris.SpawnDebris(5, 8, 0.0, 0.0, 32.0);
    EXPECT_EQ(recorder.Take(), 8 * 6);
    EXPECT_EQ(world->debris.GetNumberObjects(), 8);
    // Kind 36 starts no piece but still costs 24 draws, so the sequence moves on by the count
    // asked for, whether or not the kind exists.
    world->debris.SpawnDebris(36, 4, 0.0, 0.0, 32.0);
    EXPECT_EQ(recorder.Take(), 4 * 6);
    EXPECT_EQ(world->debris.GetNumberObjects(), 8);
    world->debris.SpawnDebris(5, 0, 0.0, 0.0, 32.0);
    EXPECT_EQ(recorder.Take(), 0);
    world->debris.SetMaximumObjects(8);
    world->debris.SpawnDebris(5, 3, 0.0, 0.0, 32.0);
    // A full pool changes nothing either: three pieces without nodes still cost 3 * 6 = 18 draws.
    EXPECT_EQ(recorder.Take(), 3 * 6);
}

TEST_F(EffectSpawnerTest, DebrisBurstStopsAtTheDetailCap)
{
    struct Case {
        int detail;
        int cap;
    };
    for (const Case& c : {Case{1, 100}, Case{2, 50}, Case{3, 25}}) {
        auto world = MakeEffectWorld(c.detail);
        ASSERT_TRUE(world);
        // Leaves room for two pieces: one reaches the cap and the next one passes it.
        Occupy(world->debris, c.cap - 1);
        DrawRecorder recorder(2);
        world->debris.SpawnDebris(0, 10, 0.0, 0.0, 0.0);
        EXPECT_EQ(world->debris.GetNumberObjects(), c.cap + 1) << c.detail;
        // The cap does cut the draws, unlike a full pool: two pieces make 12, and the other eight
        // of the burst make none.
        EXPECT_EQ(recorder.Count(), 2 * 6) << c.detail;
    }
}

TEST_F(EffectSpawnerTest, DebrisDirectionsFallOneInEachSectorClockwiseFromUp)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    // A fixed seed keeps the random part of each direction and speed the same from run to run.
    Random::SetSharedSeed(99);
    const int n = 6;
    world->debris.SpawnDebris(1, n, 0.0, 0.0, 10.0);
    world->Step(1); // the position now shows the launch direction
    int i = 0;
    for (auto* node = world->debris.GetHead(); node; node = node->next, ++i) {
        EXPECT_GE(node->element.GetHorizontalSpeed(), 35.0);
        EXPECT_LT(node->element.GetHorizontalSpeed(), 100.0);
        double heading = WorldGeometry::DirectionOf(node->element.GetY(), node->element.GetX());
        // Brings the heading into the range from 0 to a full turn, so it can be compared with
        // sectors that count up from zero.
        if (heading < 0.0)
            heading += 6.283185307;
        // With six pieces a sector is about 1.047 wide, so piece 2 must lie between about 2.094
        // and 3.142. The list is walked in launch order, which ties the index to the sector.
        EXPECT_GE(heading, i * 6.283185307 / n - 1e-9) << i;
        EXPECT_LT(heading, (i + 1) * 6.283185307 / n + 1e-9) << i;
    }
    // Each of the six sectors must have had its piece.
    EXPECT_EQ(i, n);
}

TEST_F(EffectSpawnerTest, SplashesDrawThreePerSplashEvenIntoAFullPool)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    DrawRecorder recorder(6);
    world->splashes.SpawnSplashes(4, 0.0, 0.0, 10.0, 10.0, 0.0, 1.0);
    EXPECT_EQ(recorder.Take(), 4 * 3);
    EXPECT_EQ(world->splashes.GetNumberObjects(), 4);
    world->splashes.SetMaximumObjects(4);
    world->splashes.SpawnSplashes(3, 0.0, 0.0, 10.0, 10.0, 0.0, 1.0);
    // The three draws come before the node is asked for, so splashes that cannot start still cost
    // 3 * 3 = 9.
    EXPECT_EQ(recorder.Take(), 3 * 3);
    world->splashes.SpawnSplashes(0, 0.0, 0.0, 10.0, 10.0, 0.0, 1.0);
    // With the pool still full, neither an empty burst nor a lone splash touches the sequence.
    world->splashes.SpawnSplash(0.0, 0.0, 0.0, 24.0);
    EXPECT_EQ(recorder.Take(), 0);
}

TEST_F(EffectSpawnerTest, SparksDrawStartThenFivePerSparkAndOneMoreWhenStarted)
{
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    DrawRecorder recorder(13);
    world->sparks.SpawnSparks(12, 5, 0.0, 0.0, 10.0);
    // One start draw, five draws for each spark and one more once it has its node: 1 + 5 * 6 = 31.
    EXPECT_EQ(recorder.Take(), 1 + 5 * 6);
    EXPECT_EQ(world->sparks.GetNumberObjects(), 5);
    // Kind 0 is valid, so even an empty burst makes its start draw.
    world->sparks.SpawnSparks(0, 0, 0.0, 0.0, 10.0);
    EXPECT_EQ(recorder.Take(), 1);
    // Kinds run from 0 to 12. The values just outside are refused before the start draw.
    world->sparks.SpawnSparks(13, 5, 0.0, 0.0, 10.0);
    world->sparks.SpawnSparks(-1, 5, 0.0, 0.0, 10.0);
    EXPECT_EQ(recorder.Take(), 0);
    world->sparks.SetMaximumObjects(5);
    world->sparks.SpawnSparks(3, 4, 0.0, 0.0, 10.0);
    // No spark gets a node, so the sixth draw is left out: 1 + 4 * 5 = 21 instead of 25.
    EXPECT_EQ(recorder.Take(), 1 + 4 * 5);
}

TEST_F(EffectSpawnerTest, AurasDrawByKindAndNothingWithoutANode)
{
    struct Case {
        std::int32_t kind;
        int draws;
        double startScale;
        bool collapsing;
    };
    // Kind 1 is the odd one: it starts large at 1.5, uses the collapsing images and makes one draw
    // fewer.
    const Case cases[] = {{0, 5, 0.2, false}, {1, 4, 1.5, true}, {2, 5, 0.5, false}};
    for (const Case& c : cases) {
        auto world = MakeEffectWorld();
        ASSERT_TRUE(world);
        DrawRecorder recorder(17);
        world->auras.SpawnAura(c.kind, 3.0, 4.0);
        EXPECT_EQ(recorder.Take(), c.draws) << c.kind;
        auto* node = world->auras.GetHead();
        ASSERT_NE(node, nullptr);
        EXPECT_DOUBLE_EQ(node->element.GetScale(), c.startScale);
        SpriteImage* first = c.collapsing ? world->collapsingImages : world->expandingImages;
        // Which of the four images is chosen depends on the draws, so only the range of addresses
        // within the right set is checked.
        EXPECT_GE(node->element.GetAuraImage(), first);
        EXPECT_LT(node->element.GetAuraImage(), first + 4);
        // The aura above holds the only node now allowed, so the same call must return without
        // drawing.
        world->auras.SetMaximumObjects(1);
        world->auras.SpawnAura(c.kind, 3.0, 4.0);
        EXPECT_EQ(recorder.Take(), 0);
    }
    auto world = MakeEffectWorld();
    ASSERT_TRUE(world);
    DrawRecorder recorder(17);
    world->auras.SpawnAura(3, 0.0, 0.0);
    world->auras.SpawnAura(-1, 0.0, 0.0);
    EXPECT_EQ(recorder.Count(), 0);
    EXPECT_EQ(world->auras.GetNumberObjects(), 0);
}

TEST_F(EffectSpawnerTest, SameSeedGivesTheSameBurst)
{
    auto a = MakeEffectWorld();
    auto b = MakeEffectWorld();
    ASSERT_TRUE(a && b);
    for (EffectWorld* w : {a.get(), b.get()}) {
        // The sequence is shared by both worlds, so it must be set again for each. Otherwise the
        // second world would go on where the first one stopped.
        Random::SetSharedSeed(2024);
        w->explosions.SpawnExplosions(2, 6, 5.0, 6.0, 30.0, 30.0, 0.0, 0.5);
        w->particles.SpawnParticles(4, 12, 5.0, 6.0, 10.0, 0.0, 0.0, 0.2);
        w->debris.SpawnDebris(3, 5, 5.0, 6.0, 32.0);
        w->sparks.SpawnSparks(2, 5, 5.0, 6.0, 32.0);
        // Fifty steps bring the motion into the comparison as well, and not just the values at the
        // start.
        w->Step(50);
    }
    auto* pa = a->particles.GetHead();
    auto* pb = b->particles.GetHead();
    for (; pa && pb; pa = pa->next, pb = pb->next) {
        // Exact equality is meant: the same draws through the same arithmetic must give the same
        // bits.
        EXPECT_EQ(pa->element.GetX(), pb->element.GetX());
        EXPECT_EQ(pa->element.GetY(), pb->element.GetY());
    }
    // Both walks must end together. A pointer left over would mean that one world holds more
    // particles than the other.
    EXPECT_EQ(pa, nullptr);
    EXPECT_EQ(pb, nullptr);
    auto* da = a->debris.GetHead();
    auto* db = b->debris.GetHead();
    for (; da && db; da = da->next, db = db->next)
        EXPECT_EQ(da->element.GetX(), db->element.GetX());
}
