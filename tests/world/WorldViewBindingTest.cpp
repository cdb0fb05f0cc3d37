// A world binds every kind it holds, with every sprite the kind carries, to
// its own view: the elements of every list as they are allocated, the player
// aircraft, the runway, the tanker, the boss and the time sifter with their
// parts. Two worlds draw through two views.
#include "world/World.h"

#include "world/OwnWorld.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using worldtest::OwnWorld;

// Compares view addresses, not contents, so a sprite bound to another world's view, or to none,
// counts as 1. Returning a count instead of a bool lets callers add up a kind's parts, where a
// total of 0 means everything is bound.
int Unbound(const BaseSprite& sprite, const WorldView& view) { return sprite.GetView() == &view ? 0 : 1; }
int Unbound(const Particle& particle, const WorldView& view) { return particle.GetView() == &view ? 0 : 1; }

// The unbound sprites of every element of a list's allocation, each counted
// by parts(element, view).
template <class List, class Parts>
int UnboundInList(List& list, const WorldView& view, Parts parts)
{
    // Starting at 1 keeps the total above 0 when nothing was allocated. Otherwise the loop would
    // not run and the row would pass unchecked.
    int n = list.GetNumberAllocated() == 0 ? 1 : 0; // an empty list proves nothing
    // Goes by the allocated count, not the number in play, because elements have to be bound
    // before any of them is used.
    for (std::uint16_t i = 0; i < list.GetNumberAllocated(); ++i)
        n += parts(*list.GetAllocatedObject(i), view);
    return n;
}
// For lists whose elements are a single sprite each. The generic lambda leaves the choice between
// the BaseSprite and Particle overloads to each element type.
template <class List>
int UnboundInList(List& list, const WorldView& view)
{
    return UnboundInList(list, view, [](const auto& e, const WorldView& v) { return Unbound(e, v); });
}

// Base and turret are counted separately, so one installation adds 0, 1 or 2. It is passed by name
// for the land list and reused for the sea list, which adds the wake.
int UnboundInstallation(const Installation& i, const WorldView& v)
{
    return Unbound(i.GetBase(), v) + Unbound(i.GetTurret(), v);
}

// Shared by the boss and the time sifter. Both are walked over BossCraft::kWeaponSlots, so any
// type passed here must accept every weapon index below that number.
template <class Craft>
int UnboundCraft(const Craft& craft, const WorldView& v)
{
    int n = Unbound(craft, v);
    for (int i = 0; i < BossCraft::kWeaponSlots; ++i)
        n += Unbound(craft.GetWeapon(i), v);
    return n;
}

// The lambdas capture nothing, which lets them convert to this plain function pointer; everything
// they check has to be reached through the World argument.
struct Row {
    const char* kind;
    int (*unbound)(World&);
};
// The table is written by hand and nothing checks it against World's members. A new kind, or a new
// sprite on an existing one, is tested only once it is added here.
const Row kRows[] = {
    {"player aircraft",
     [](World& w) {
         int n = Unbound(w.playerShip, w.view) + Unbound(w.playerShip.GetOverlay(), w.view);
         // Covers every drone slot, whether or not the aircraft has that drone.
         for (int i = 0; i < PlayerShip::kMaxDrones; ++i)
             n += Unbound(w.playerShip.GetDrone(i), w.view);
         return n;
     }},
    {"parachute", [](World& w) { return Unbound(w.parachute, w.view); }},
    {"islands", [](World& w) { return UnboundInList(w.islands, w.view); }},
    {"burn marks", [](World& w) { return UnboundInList(w.burnMarks, w.view); }},
    {"clouds", [](World& w) { return UnboundInList(w.clouds, w.view); }},
    {"waves", [](World& w) { return UnboundInList(w.waves, w.view); }},
    {"player bullets", [](World& w) { return UnboundInList(w.playerBullets, w.view); }},
    {"player missiles",
     [](World& w) {
         // The two launchers belong to the list and count once, while the brackets belong to each
         // missile. One unbound launcher gives 1; unbound brackets give one for each allocated
         // missile.
         return Unbound(w.playerMissiles.GetLeftLauncher(), w.view) +
                Unbound(w.playerMissiles.GetRightLauncher(), w.view) +
                UnboundInList(w.playerMissiles, w.view, [](const Missile& m, const WorldView& v) {
                    return Unbound(m, v) + Unbound(m.GetBrackets(), v);
                });
     }},
    {"bombs",
     [](World& w) {
         return Unbound(w.playerBombs.GetSight(), w.view) +
                UnboundInList(w.playerBombs, w.view, [](const Bomb& b, const WorldView& v) {
                    return Unbound(b, v) + Unbound(b.GetMarker(), v);
                });
     }},
    {"enemy bullets", [](World& w) { return UnboundInList(w.enemyBullets, w.view); }},
    {"enemy missiles", [](World& w) { return UnboundInList(w.enemyMissiles, w.view); }},
    {"enemy formations",
     [](World& w) {
         return UnboundInList(w.enemyFormations, w.view, [](const EnemyFormation& f, const WorldView& v) {
             int n = 0;
             // Visits all member slots whatever the formation's size, and counts only the members,
             // not the formation itself.
             for (int i = 0; i < EnemyFormation::kMaxMembers; ++i)
                 n += Unbound(f.GetMember(i), v);
             return n;
         });
     }},
    {"ground explosions", [](World& w) { return UnboundInList(w.groundExplosions, w.view); }},
    {"air explosions", [](World& w) { return UnboundInList(w.airExplosions, w.view); }},
    {"debris", [](World& w) { return UnboundInList(w.debris, w.view); }},
    {"splashes", [](World& w) { return UnboundInList(w.splashes, w.view); }},
    {"land installations", [](World& w) { return UnboundInList(w.landInstallations, w.view, UnboundInstallation); }},
    {"sea installations",
     [](World& w) {
         return UnboundInList(w.seaInstallations, w.view, [](const SeaInstallation& s, const WorldView& v) {
             return UnboundInstallation(s, v) + Unbound(s.GetWake(), v);
         });
     }},
    {"goodies", [](World& w) { return UnboundInList(w.goodies, w.view); }},
    {"sparks", [](World& w) { return UnboundInList(w.sparks, w.view); }},
    {"boats", [](World& w) { return UnboundInList(w.boats, w.view); }},
    {"helicopters",
     [](World& w) {
         return UnboundInList(w.helicopters, w.view, [](const Helicopter& h, const WorldView& v) {
             return Unbound(h, v) + Unbound(h.GetRotor1(), v) + Unbound(h.GetRotor2(), v);
         });
     }},
    {"blimps", [](World& w) { return UnboundInList(w.blimps, w.view); }},
    {"ground particles", [](World& w) { return UnboundInList(w.groundParticles, w.view); }},
    {"air particles", [](World& w) { return UnboundInList(w.airParticles, w.view); }},
    {"air auras", [](World& w) { return UnboundInList(w.airAuras, w.view); }},
    {"ground auras", [](World& w) { return UnboundInList(w.groundAuras, w.view); }},
    {"runway", [](World& w) { return Unbound(w.runway, w.view); }},
    {"tanker", [](World& w) { return Unbound(w.tanker, w.view) + Unbound(w.tanker.GetCircle(), w.view); }},
    {"air mines",
     [](World& w) {
         return UnboundInList(w.airMines, w.view, [](const AirMine& m, const WorldView& v) {
             return Unbound(m, v) + Unbound(m.GetGlow(), v);
         });
     }},
    {"boss", [](World& w) { return UnboundCraft(w.boss, w.view); }},
    {"boss bullets", [](World& w) { return UnboundInList(w.bossBullets, w.view); }},
    {"boss projectiles", [](World& w) { return UnboundInList(w.bossProjectiles, w.view); }},
    {"time sifter", [](World& w) { return UnboundCraft(w.timeSifter, w.view); }},
};

} // namespace

TEST(WorldViewBindingTest, EveryKindAndEveryPartItCarriesDrawsThroughTheWorldsView)
{
    // No set-up row runs here, so allocation alone must leave every kind bound. The rows use
    // EXPECT, so one run names every kind that fails.
    OwnWorld own;
    ASSERT_TRUE(own.world.AllocateLists());
    for (const Row& row : kRows)
        EXPECT_EQ(row.unbound(own.world), 0) << row.kind;
}

TEST(WorldViewBindingTest, TwoWorldsBindToTwoViews)
{
    OwnWorld a;
    OwnWorld b;
    ASSERT_TRUE(a.world.AllocateLists());
    ASSERT_TRUE(b.world.AllocateLists());
    // Without distinct views, the pointer checks below would pass even if both worlds shared one.
    ASSERT_NE(&a.world.view, &b.world.view);
    EXPECT_EQ(a.world.playerShip.GetView(), &a.world.view);
    EXPECT_EQ(b.world.playerShip.GetView(), &b.world.view);
    EXPECT_EQ(b.world.airParticles.GetAllocatedObject(0)->GetView(), &b.world.view);
    // The list keeps a view of its own, checked apart from those of its elements.
    EXPECT_EQ(b.world.islands.GetView(), &b.world.view);

    // Only the first world's view is set up and moved. The second keeps its centre x and half
    // width at 0, which shows that the two share no view state.
    a.world.SetUpView();
    a.world.view.SetCenter(5.0, 6.0);
    EXPECT_EQ(a.world.view.GetHalfWidth(), 240.0);
    EXPECT_EQ(a.world.view.GetHalfHeight(), 240.0);
    EXPECT_EQ(b.world.view.GetCenterX(), 0.0);
    EXPECT_EQ(b.world.view.GetHalfWidth(), 0.0);
}
