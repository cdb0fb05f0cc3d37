// Every pooled kind flies flight after flight from the same slots, and which
// slot a start takes depends on what flew before (a replay has another pool
// history). So a start must leave nothing of the slot's last flight: each row
// flies one element of a kind through a whole flight (started, stepped,
// killed or run out), then starts it again beside a never-flown element of
// the same list with the same shared draws, and the two must hash alike at
// the start and over the first steps.
#include "game/MessageTable.h"
#include "game/WorldHash.h"
#include "media/TextRenderer.h"
#include "support/PlatformState.h"
#include "world/air/AirMineList.h"
#include "world/air/BlimpList.h"
#include "world/air/EnemyFormationList.h"
#include "world/air/GoodyList.h"
#include "world/air/HelicopterList.h"
#include "world/boss/BossProjectileList.h"
#include "world/effects/MessageList.h"
#include "world/player/BombList.h"
#include "world/player/BulletList.h"
#include "world/player/MissileList.h"
#include "world/player/MissileTargets.h"
#include "world/scenery/CloudList.h"
#include "world/scenery/WaveList.h"
#include "world/effects/BurnMarkList.h"
#include "world/surface/SurfaceTestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using worldtest::SurfaceWorld;

// The surface world with every other pool of a level beside it, on unloaded
// sheets, and the aircraft in free flight far from where the rows start.
struct FlightWorld {
    // Declared first, so it is destroyed last: Build hands the lists below bare pointers to the
    // general, the ship, the timer, the effect pools and the grid that live in here.
    SurfaceWorld s;
    // The image arrays go to Initialize through data(), so a list sees a pointer and no length. An
    // array must stay at least as long as the highest index its list picks from it. The images are
    // left unloaded, since the rows compare state and draw nothing.
    std::array<SpriteImage, 4> bodyImages, rotorImages;
    std::array<SpriteImage, 2> blimpImages;
    std::array<SpriteImage, 4> mineImages;
    SpriteImage mineGlow;
    std::array<SpriteImage, 5> planeImages;
    std::array<SpriteImage, 16> goodyImages;
    std::array<SpriteImage, 8> projectileImages;
    std::array<SpriteImage, 8> playerBulletImages, droneImages, playerMissileImages;
    SpriteImage disc, bracket, bomb, marker, sight;
    SpriteImage sheet; // what the rows start their kinds with
    TextRenderer text;
    MessageTexts table{};
    MissileTargets targets;
    MessageList messages;
    HelicopterList helicopters;
    BlimpList blimps;
    AirMineList mines;
    EnemyFormationList formations;
    BulletList playerBullets;
    MissileList playerMissiles;
    BombList bombs;
    GoodyList goodies;
    BossProjectileList projectiles;
    CloudList clouds;
    WaveList waves;
    BurnMarkList burnMarks;

    VideoTimer& timer() { return s.timer(); }

    // Gives back false at the first step that fails, which ends the test at its ASSERT_TRUE before
    // a row runs. The lists are wired to one another by address, so the struct must stay where it
    // is once this has run.
    bool Build()
    {
        // Level and difficulty are set before s.Build() and before a list is given the general, so
        // that a set-up step which reads them finds the values the rows fly with.
        General& g = s.general();
        g.SetDifficulty(2);
        g.SetLevel(6);
        if (!s.Build() || !s.FlyShip() || !s.InitLand() || !s.InitSea() || !s.InitBoats())
            return false;
        // The second flights start at (2000, 2100), so the ship stands 1000 across and 900 down
        // from them, about 1345 away. The first flights that start at (1900, 2000) are about 1487
        // away. This comes after FlyShip, which could otherwise leave the ship somewhere else.
        s.ship().SetX(3000.0);
        s.ship().SetY(3000.0);
        PlayerShip* ship = &s.ship();
        VideoTimer* t = &timer();
        worldtest::EffectWorld& e = s.effects;
        // One && chain: evaluation runs left to right and stops at the first false, so a list is
        // allocated before it is initialized, and a failure leaves the later lists untouched. The
        // lists handed to others by address (messages to formations; playerBullets, playerMissiles
        // and bombs to goodies) come earlier in the chain than the lists that take them.
        return messages.Allocate(20) && messages.Initialize(t, &text, &table) && clouds.Allocate(4) &&
               clouds.Initialize() && waves.Allocate(4) && waves.Initialize() && burnMarks.Allocate(4) &&
               burnMarks.Initialize() &&
               helicopters.Allocate(HelicopterList::kCapacity) &&
               helicopters.Initialize(&g, ship, t, bodyImages.data(), rotorImages.data(), &s.bullets, &s.missiles,
                                      &e.explosions, &e.debris, &e.particles, &e.auras, &s.grid) &&
               blimps.Allocate(BlimpList::kCapacity) &&
               blimps.Initialize(&g, ship, t, blimpImages.data(), &s.bullets, &e.explosions, &e.debris,
                                 &e.particles, &e.auras, &s.grid) &&
               mines.Allocate(AirMineList::kCapacity) &&
               mines.Initialize(&g, ship, t, mineImages.data(), &mineGlow, &e.particles, &s.grid) &&
               formations.Allocate(EnemyFormationList::kCapacity) &&
               formations.Initialize(&g, ship, t, &planeImages[0], &planeImages[1], &planeImages[2],
                                     &planeImages[3], &planeImages[4], &s.bullets, &s.missiles, &messages,
                                     &e.explosions, &e.debris, &e.particles, &s.grid) &&
               playerBullets.Allocate(BulletList::kCapacity) &&
               playerBullets.Initialize(&g, ship, t, playerBulletImages.data(), droneImages.data(), &disc,
                                        &e.splashes, &e.particles, &s.grid) &&
               playerMissiles.Allocate(MissileList::kCapacity) &&
               playerMissiles.Initialize(&g, ship, t, playerMissileImages.data(), &bracket, &targets,
                                         &e.splashes, &e.particles, &text, &s.grid) &&
               bombs.Allocate(BombList::kCapacity) &&
               bombs.Initialize(&g, ship, t, &bomb, &marker, &sight, &e.explosions, &e.splashes, &e.particles,
                                &s.grid) &&
               goodies.Allocate(GoodyList::kCapacity) &&
               goodies.Initialize(&g, ship, t, goodyImages.data(), &e.debris, &e.particles, &e.auras,
                                  &playerBullets, &playerMissiles, &bombs, &s.grid) &&
               projectiles.Allocate(BossProjectileList::kCapacity) &&
               projectiles.Initialize(&g, ship, t, projectileImages.data(), &s.bullets, &s.missiles,
                                      &e.explosions, &e.splashes, &e.particles, &e.particles, &s.grid, 0,
                                      &e.sounds);
    }
};

// Starts from an empty WorldHash, so two elements give the same value when HashInto feeds the same
// data in the same order. A field that a kind leaves out of its HashInto is not compared here; a
// new field has to be added there before these rows can notice it going stale.
template <class T>
std::uint64_t HashOf(const T& element)
{
    WorldHash h;
    element.HashInto(h);
    return h.Value();
}

// The world is passed in at call time because the rows are built before a world exists; a lambda
// in a row must take its sheet, timer and pools from this argument.
template <class T>
using Action = std::function<void(FlightWorld&, T&)>;

// The default step, for kinds whose Update takes no arguments. Boat's Update takes three, so its
// row supplies a step of its own.
template <class T>
void Update(FlightWorld&, T& e)
{
    e.Update();
}

// How a row flies its kind.
template <class T>
struct Flight {
    // Runs on both elements for the flight that is compared, and on the used one for the first
    // flight too when firstStart is empty. It must pass the same arguments on every call, or the
    // two hashes would differ for a reason that has nothing to do with leftovers.
    Action<T> start;
    // Does nothing by default, which suits a kind that runs out by itself: the steps after it then
    // carry the flight to its end.
    Action<T> finish = [](FlightWorld&, T&) {};
    Action<T> step = Update<T>;
    // For a kind that keeps by design what the level armed it with: arms
    // both elements again, from the same shared draws, before the starts.
    Action<T> rearm = nullptr;
    bool leavesPlay = true; // false: it stays in play (a wreck) until the level ends
    // The first flight, when it is to be of another kind than the second
    // (what one kind sets, another may never touch).
    Action<T> firstStart = nullptr;
};

// Flies `used` through one flight (its first start, a while of steps, the
// finish, then steps until it leaves play), then starts it and the
// never-flown `fresh` alike and steps them side by side, each step from the
// same shared draws.
template <class T>
void ExpectAFreshStart(FlightWorld& w, T& used, T& fresh, const Flight<T>& f)
{
    // The element reads the clock through the pointer it was given at set-up, so moving this timer
    // on moves time for both elements at once.
    VideoTimer& timer = w.timer();
    (f.firstStart ? f.firstStart : f.start)(w, used);
    // A failed ASSERT leaves this function at once. Without this check a start that did nothing
    // would skip both loops, and the comparison would then be between two unused slots and pass
    // without proving anything.
    ASSERT_TRUE(used.IsActive()) << "the first flight did not start";
    // Up to 120 steps let the flight fill its counters, timers and positions before it is ended. A
    // short-lived element may leave play sooner, say at step 40; the loop then stops, but finish
    // is still called, so a finish must cope with an element already out of play.
    for (int i = 0; i < 120 && used.IsActive(); ++i) {
        timer.Update();
        f.step(w, used);
    }
    f.finish(w, used);
    // The cap turns a flight that does not end into a failure below instead of a hang. A kind that
    // stays in play uses up the whole cap, so it has up to 120 + 5000 = 5120 steps behind it when
    // it is started again.
    for (int i = 0; i < 5000 && used.IsActive(); ++i) {
        timer.Update();
        f.step(w, used);
    }
    // For a kind that stays in play there is no end to check, and the second start below then
    // lands on an element that is still active. Such a start must overwrite a running flight, not
    // just an ended one.
    if (f.leavesPlay) {
        ASSERT_FALSE(used.IsActive()) << "the first flight did not end";
    }
    // Moves the clock past the last step of the first flight. Neither start is preceded by another
    // update, so both read the same time, and start times kept in the elements can match.
    timer.Update();
    if (f.rearm) {
        // The seed is put back between the two calls so that both slots are armed from the same
        // draws. Without that, a mode or offset drawn here would differ between the slots and the
        // hashes with it.
        const std::int32_t seed = Random::GetSharedSeed();
        f.rearm(w, fresh);
        Random::SetSharedSeed(seed);
        f.rearm(w, used);
    }

    // Taken after any rearm, so both starts begin from the same point of the shared stream. The
    // fresh element goes first, the seed is wound back, and the used one then gets the same
    // numbers.
    const std::int32_t seed = Random::GetSharedSeed();
    f.start(w, fresh);
    const std::int32_t afterFresh = Random::GetSharedSeed();
    Random::SetSharedSeed(seed);
    f.start(w, used);
    // Equal seeds mean that both starts moved the shared stream equally far. A start that skips or
    // adds a draw because of something left in the slot is caught here, before the hashes, with a
    // message that says so.
    ASSERT_EQ(Random::GetSharedSeed(), afterFresh) << "the starts drew differently";
    // The fresh element has no such check of its own; if its start left it out of play, the hashes
    // would have to agree on that, and the loop below would not run.
    ASSERT_TRUE(used.IsActive());
    ASSERT_EQ(HashOf(used), HashOf(fresh)) << "at the start";
    // The fresh element sets the length of the comparison. If it leaves play at step 10, that step
    // is still compared and the loop ends after it, so a kind living fewer than 60 steps has its
    // ending checked as well.
    for (int i = 0; i < 60 && fresh.IsActive(); ++i) {
        timer.Update();
        // Read anew for each step, because the step before has moved the seed on. Both elements
        // fly in one world, so whatever the fresh one's step changes there, such as a shared pool,
        // is already in place when the used one steps. A kind whose hash depends on such a change
        // would need the two kept apart.
        const std::int32_t before = Random::GetSharedSeed();
        f.step(w, fresh);
        Random::SetSharedSeed(before);
        f.step(w, used);
        // An ASSERT rather than an EXPECT, so the first differing step is the one reported and
        // later steps do not repeat it. The + binds tighter than <<, so the message counts from 1.
        ASSERT_EQ(HashOf(used), HashOf(fresh)) << "after step " << i + 1;
    }
}

// Elements 0 (to be used) and 1 (never flown) of a list.
template <class List>
auto Pair(List& list)
{
    // Slot 1 counts as never flown because each test builds its own world and the row starts slot
    // 0 before anything else. The list must have been allocated with at least two elements; Fly
    // checks both pointers before using them.
    return std::make_pair(list.GetAllocatedObject(0), list.GetAllocatedObject(1));
}

// The std::function hides the element type, which lets rows of different kinds share one array.
// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct Row {
    const char* name;
    std::function<void(FlightWorld&)> run;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

// A row over a list the world holds (a member, or one the surface world holds).
template <class T, class List>
std::function<void(FlightWorld&)> Fly(List& (*list)(FlightWorld&), Flight<T> f)
{
    // Captures by value: the rows outlive this call, so a reference to f or list would dangle. The
    // list is looked up when the row runs, since the world it belongs to is made inside the test.
    return [=](FlightWorld& w) {
        auto [used, fresh] = Pair(list(w));
        ASSERT_TRUE(used && fresh);
        ExpectAFreshStart<T>(w, *used, *fresh, f);
    };
}

// Where each row's list lives.
template <class List, List FlightWorld::*member>
List& In(FlightWorld& w)
{
    // The member pointer is a template argument, so each list gets a plain function of its own
    // whose address fits the parameter of Fly.
    return w.*member;
}
// The lists from here to Auras sit inside the surface world, where a pointer to a member of
// FlightWorld cannot reach them, so they get written-out functions.
EnemyBulletList& EnemyBullets(FlightWorld& w) { return w.s.bullets; }
EnemyMissileList& EnemyMissiles(FlightWorld& w) { return w.s.missiles; }
LandInstallationList& Land(FlightWorld& w) { return w.s.land; }
SeaInstallationList& Sea(FlightWorld& w) { return w.s.sea; }
BoatList& Boats(FlightWorld& w) { return w.s.boats; }
ParticleList& Particles(FlightWorld& w) { return w.s.effects.particles; }
IslandList& Islands(FlightWorld& w) { return w.s.islands; }
ExplosionList& Explosions(FlightWorld& w) { return w.s.effects.explosions; }
DebrisList& DebrisPool(FlightWorld& w) { return w.s.effects.debris; }
SparkList& Sparks(FlightWorld& w) { return w.s.effects.sparks; }
SplashList& Splashes(FlightWorld& w) { return w.s.effects.splashes; }
AuraList& Auras(FlightWorld& w) { return w.s.effects.auras; }

// Ends a flight without going through damage, for kinds whose row should not depend on how much
// they can take.
template <class T>
void Kill(FlightWorld&, T& e)
{
    e.Kill();
}
template <class T>
void ShootDown(FlightWorld&, T& e)
{
    // The damage is far beyond the other figures in these rows, so that one hit is enough. What
    // follows a hit, a fall or a wreck, is flown by the steps after finish.
    e.TakeDamage(1e9);
}

// Rows without field names fill Flight in its declared order: start, finish, step, rearm,
// leavesPlay, firstStart. That is why a row that needs firstStart spells out Update, nullptr and
// true before it. A new field in the middle of Flight would shift these rows.
const Row kRows[] = {
    {"Helicopter", Fly<Helicopter>(&In<HelicopterList, &FlightWorld::helicopters>,
                                   {[](FlightWorld& w, Helicopter& e) {
                                        e.Start(1, &w.sheet, &w.sheet, 2000.0, 2100.0, 90.0, 0.7);
                                    },
                                    ShootDown<Helicopter>, Update<Helicopter>, nullptr, true,
                                    [](FlightWorld& w, Helicopter& e) {
                                        // The first flight passes 3 where the second passes 1, and
                                        // another place and other figures as well, so that a value
                                        // surviving from it shows up in the hash.
                                        e.Start(3, &w.sheet, &w.sheet, 1900.0, 2000.0, 120.0, 2.0);
                                    }})},
    {"Blimp", Fly<Blimp>(&In<BlimpList, &FlightWorld::blimps>,
                         {.start = [](FlightWorld& w, Blimp& e) { e.Start(1, &w.sheet, 2000.0, 2100.0, 40.0, 0.7); },
                          .finish = ShootDown<Blimp>,
                          .firstStart = [](FlightWorld& w, Blimp& e) {
                              e.Start(0, &w.sheet, 1900.0, 2000.0, 60.0, 2.0);
                          }})},
    {"AirMine", Fly<AirMine>(&In<AirMineList, &FlightWorld::mines>,
                             {[](FlightWorld& w, AirMine& e) { e.Start(1, &w.sheet, 2000.0, 2100.0); }, Kill<AirMine>})},
    // The level draws a formation slot's flight mode and chase offset and
    // clears its lead member and last split; they go on over the slot's
    // flights by design, so both slots are armed again first.
    {"EnemyFormation",
     Fly<EnemyFormation>(&In<EnemyFormationList, &FlightWorld::formations>,
                         {[](FlightWorld&, EnemyFormation& e) { e.Start(3, 2000.0, 2100.0, 0.7, 32.0); },
                          [](FlightWorld&, EnemyFormation& e) {
                              // Damage is dealt by plane index, so the formation is brought down
                              // one plane at a time. GetPlaneCount() is asked again on each turn
                              // of the loop.
                              for (int i = 0; i < e.GetPlaneCount(); ++i)
                                  e.DamagePlane(static_cast<std::int16_t>(i), 1e9);
                          },
                          Update<EnemyFormation>,
                          [](FlightWorld& w, EnemyFormation& e) {
                              worldtest::EffectWorld& x = w.s.effects;
                              const std::array<SpriteImage*, EnemyPlane::kKinds> images = {
                                  &w.planeImages[0], &w.planeImages[1], &w.planeImages[2], &w.planeImages[3],
                                  &w.planeImages[4]};
                              // The same collaborators and the same image order as in Build, so an
                              // armed slot matches what the list would have made. An ASSERT inside
                              // a lambda leaves the lambda alone: the test is marked failed, but
                              // ExpectAFreshStart carries on.
                              ASSERT_TRUE(e.Initialize(&w.s.general(), &w.s.ship(), &w.timer(), images,
                                                       &x.explosions, &x.debris, &w.s.bullets, &w.s.missiles,
                                                       &w.messages, &x.particles, &w.s.grid,
                                                       &w.formations.GetParameters(), 0));
                          }})},
    {"Goody", Fly<Goody>(&In<GoodyList, &FlightWorld::goodies>,
                         {[](FlightWorld& w, Goody& e) { e.Start(2, &w.sheet, 2000.0, 2100.0, 30.0, 0.7); },
                          [](FlightWorld&, Goody& e) { e.Collect(); }, Update<Goody>, nullptr, true,
                          [](FlightWorld& w, Goody& e) { e.Start(5, &w.sheet, 1900.0, 2000.0, 10.0, 2.0); }})},
    {"Bullet", Fly<Bullet>(&In<BulletList, &FlightWorld::playerBullets>, {[](FlightWorld& w, Bullet& e) {
                               // No finish is given, so the bullet has to run out within the step
                               // limit by itself. Both flights use this one start.
                               e.Fire(&w.sheet, 1, 2000.0, 2100.0, 600.0, 0.7, 0.5, 4.0, 12.0, 0.8, 3.0);
                           }})},
    {"Missile", Fly<Missile>(&In<MissileList, &FlightWorld::playerMissiles>, {[](FlightWorld& w, Missile& e) {
                                 e.Launch(&w.sheet, 1, 2000.0, 2100.0, 300.0, 0.7, 1.5, 20.0);
                             }})},
    {"Bomb", Fly<Bomb>(&In<BombList, &FlightWorld::bombs>,
                       {[](FlightWorld&, Bomb& e) { e.Drop(2000.0, 2100.0, 0.7, 40.0, 120.0); }})},
    {"BossProjectile", Fly<BossProjectile>(&In<BossProjectileList, &FlightWorld::projectiles>,
                                           {[](FlightWorld& w, BossProjectile& e) {
                                                e.StartAimed(1, &w.sheet, 2000.0, 2100.0, 200.0, 30.0, 1.5, 0.5,
                                                             10.0);
                                            },
                                            Kill<BossProjectile>, Update<BossProjectile>, nullptr, true,
                                            [](FlightWorld& w, BossProjectile& e) {
                                                // The two flights use different entry points,
                                                // StartDirected and then StartAimed, so a field set
                                                // by the first and forgotten by the second is
                                                // caught.
                                                e.StartDirected(3, &w.sheet, 1900.0, 2000.0, 250.0, 2.0, 1.0, 0.2,
                                                                5.0);
                                            }})},
    {"Message", Fly<Message>(&In<MessageList, &FlightWorld::messages>, {[](FlightWorld&, Message& e) {
                                 e.Start("12345", 0, 2000.0, 2100.0, 1.0, 0.5, 0.25, 20.0, 0.7);
                             }})},
    // A split shot (two legs, a switch time) before a plain aimed one.
    {"EnemyBullet", Fly<EnemyBullet>(&EnemyBullets,
                                     {.start = [](FlightWorld& w, EnemyBullet& e) {
                                          e.StartAimed(3, &w.sheet, 2000.0, 2100.0, 150.0, 20.0, 1.2, 5.0);
                                      },
                                      .firstStart = [](FlightWorld& w, EnemyBullet& e) {
                                          e.StartDirected(11, &w.sheet, 2000.0, 2100.0, 150.0, 0.4, 1.2, 5.0);
                                      }})},
    {"EnemyMissile", Fly<EnemyMissile>(&EnemyMissiles, {[](FlightWorld& w, EnemyMissile& e) {
                                                             e.Start(&w.sheet, 1, 2000.0, 2100.0, 120.0, 0.7, 1.0,
                                                                     2.0, 1.5, 8.0);
                                                         },
                                                         Kill<EnemyMissile>})},
    {"LandInstallation", Fly<LandInstallation>(&Land, {[](FlightWorld& w, LandInstallation& e) {
                                                           // The one row that is shot down and still has
                                                           // leavesPlay false: the wreck stays active, and the
                                                           // second start has to turn it back into a whole
                                                           // installation.
                                                           e.Start(1, &w.sheet, &w.sheet, &w.sheet, 2000.0, 2100.0,
                                                                   0.7);
                                                       },
                                                       ShootDown<LandInstallation>, Update<LandInstallation>,
                                                       nullptr, false})},
    {"SeaInstallation", Fly<SeaInstallation>(&Sea, {[](FlightWorld& w, SeaInstallation& e) {
                                                        // Unlike the land kind, this one must be out of play
                                                        // after being shot down, since leavesPlay keeps its
                                                        // default of true.
                                                        e.Start(1, &w.sheet, &w.sheet, &w.sheet, 2000.0, 2100.0, 0.7);
                                                    },
                                                    ShootDown<SeaInstallation>})},
    {"Boat", Fly<Boat>(&Boats, {[](FlightWorld& w, Boat& e) { e.Start(1, &w.sheet, 2000.0, 2100.0, 0.7); },
                                ShootDown<Boat>, [](FlightWorld&, Boat& e) { e.Update(0, 1.0, 0.3); }, nullptr, true,
                                [](FlightWorld& w, Boat& e) { e.Start(0, &w.sheet, 1900.0, 2000.0, 2.0); }})},
    {"Particle", Fly<Particle>(&Particles, {[](FlightWorld& w, Particle& e) {
                                   e.Start(&w.sheet, 1, 2000.0, 2100.0, 40.0, 0.7, -5.0, 0.3, 1.0, 0.0, 0.9);
                               }})},
    {"Explosion", Fly<Explosion>(&Explosions, {[](FlightWorld& w, Explosion& e) {
                                     e.Start(&w.sheet, 2000.0, 2100.0, 0.7, 20.0, 0.1, 0.0);
                                 }})},
    {"Debris", Fly<Debris>(&DebrisPool, {[](FlightWorld& w, Debris& e) {
                               e.Start(&w.sheet, 2000.0, 2100.0, 30.0, -20.0, 0.7, 32.0, 0.6, 10.0);
                           }})},
    {"Spark", Fly<Spark>(&Sparks, {[](FlightWorld& w, Spark& e) {
                             e.Start(&w.sheet, 2000.0, 2100.0, 30.0, -20.0, 32.0, 0.6, 3.0);
                         }})},
    {"Splash", Fly<Splash>(&Splashes,
                           {[](FlightWorld& w, Splash& e) { e.Start(&w.sheet, 2000.0, 2100.0, 0.1, 20.0); }})},
    // A collapsing glow that fades in before an expanding one that fades out.
    {"Aura", Fly<Aura>(&Auras, {.start = [](FlightWorld& w, Aura& e) {
                                    e.Start(&w.sheet, 0, 2000.0, 2100.0, 0.5, 2.0, 0.7, 0.1, 0.6);
                                },
                                .firstStart = [](FlightWorld& w, Aura& e) {
                                    e.Start(&w.sheet, 1, 1900.0, 2000.0, 1.5, 0.3, 2.0, 0.0, 1.0);
                                }})},
    // The scenery is placed anew at every level set-up and stays in play.
    {"Island", Fly<Island>(&Islands, {.start =
                                          [](FlightWorld& w, Island& e) {
                                              // Initialize is part of the start here, so both
                                              // elements get their timer, sheet and number again
                                              // before being placed.
                                              e.Initialize(&w.timer(), &w.sheet, 3);
                                              e.SetPlacement(2000.0, 2100.0, 0.7);
                                          },
                                      .leavesPlay = false})},
    {"Cloud", Fly<Cloud>(&In<CloudList, &FlightWorld::clouds>, {.start =
                                                                    [](FlightWorld& w, Cloud& e) {
                                                                        e.Initialize(&w.timer(), &w.sheet);
                                                                        e.SetPlacement(2000.0, 2100.0, 0.7);
                                                                        // Speed and heading are set apart from the
                                                                        // placement; leaving this call out would let a used
                                                                        // cloud keep whatever it had before.
                                                                        e.SetSpeedAndHeading(12.0, 0.7);
                                                                    },
                                                                .leavesPlay = false})},
    {"Wave", Fly<Wave>(&In<WaveList, &FlightWorld::waves>, {.start =
                                                                [](FlightWorld& w, Wave& e) {
                                                                    e.Initialize(&w.timer(), &w.sheet);
                                                                    e.Start(&w.sheet, 2000.0, 2100.0, 0.0, 12.0, 1.5);
                                                                },
                                                            .leavesPlay = false})},
    {"BurnMark", Fly<BurnMark>(&In<BurnMarkList, &FlightWorld::burnMarks>, {[](FlightWorld& w, BurnMark& e) {
                                   // This kind takes its timer at Start and its place afterwards,
                                   // so both calls make up one start. It keeps leavesPlay true and
                                   // has no finish, so the mark must go by itself.
                                   e.Start(&w.timer(), &w.sheet);
                                   e.SetPlacement(2000.0, 2100.0, 0.7);
                               }})},
};

class FlightStateResetTest : public ::testing::TestWithParam<Row> {
protected:
    SavedPlatformState platform; // the shared seed the rows move
};

TEST_P(FlightStateResetTest, AStartAfterAFlightMatchesTheFirstStart)
{
    // Set before the world is built, because building may draw from the shared stream too. Each
    // row then runs from the same numbers whichever tests ran before it.
    Random::SetSharedSeed(8642);
    // The world holds its images and list objects by value, so it is put on the heap rather than
    // in the test's stack frame.
    auto world = std::make_unique<FlightWorld>();
    ASSERT_TRUE(world->Build());
    GetParam().run(*world);
}

// The last argument names each test after its row instead of its index, so a single kind can be
// picked with a filter ending in /Helicopter, and adding a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(PooledKinds, FlightStateResetTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
