/*
 * Pairs, row by row, what the start-up should report about one of the world's lists with a way to
 * read that list's count from a live World. A reader walks the rows by index up to the count
 * constant at the end, takes the expected text and capacity from the row, and calls its function
 * with the World under test. The table is constant and holds no World of its own, so the same rows
 * serve any number of worlds, before or after their lists are filled.
 */
#pragma once
// The world's lists in the order the start-up allocates them, written out
// once: the noun of each one's "Allocating objects for <noun>." line, its
// capacity, the line the start-up logs when it cannot be built and how many
// objects it holds. The menus' two lists follow these in the start-up.
#include "world/World.h"

#include <cstdint>

namespace worldtest {

// The rows fill these members by position, so their order is part of the table. The two texts have
// the same type: swapping them would still compile and only show up as wrong expected lines.
struct ListAllocation {
    // Worded as the log line has it, which is not always the World member's name: "bullets" goes
    // with playerBullets.
    const char* noun;
    // Brace initialisation rejects a constant that does not fit 16 bits, so a row with 70000 would
    // not compile instead of wrapping to 4464.
    std::uint16_t capacity;
    // Written in full because it does not follow from the noun: "goodies" becomes "goody list" and
    // "debris objects" becomes "debris list".
    const char* failure;
    // A plain function pointer, so a row's lambda must capture nothing. The count is read at the
    // moment of the call.
    std::uint16_t (*allocated)(World&);
};

// A row's position carries meaning, so a new list goes in at its place in the start-up and not
// simply at the end.
inline const ListAllocation kWorldListAllocations[] = {
    {"islands", 30, "Allocation failed for island list object!",
     [](World& w) { return w.islands.GetNumberAllocated(); }},
    {"clouds", 30, "Allocation failed for cloud list object!",
     [](World& w) { return w.clouds.GetNumberAllocated(); }},
    {"waves", 30, "Allocation failed for wave list object!",
     [](World& w) { return w.waves.GetNumberAllocated(); }},
    {"enemy bullets", 50, "Allocation failed for enemy bullet list object!",
     [](World& w) { return w.enemyBullets.GetNumberAllocated(); }},
    {"boss bullets", 20, "Allocation failed for boss bullet list object!",
     [](World& w) { return w.bossBullets.GetNumberAllocated(); }},
    {"boss projectiles", 50, "Allocation failed for boss projectile list object!",
     [](World& w) { return w.bossProjectiles.GetNumberAllocated(); }},
    {"enemy missiles", 20, "Allocation failed for enemy missile list object!",
     [](World& w) { return w.enemyMissiles.GetNumberAllocated(); }},
    {"enemy formations", 100, "Allocation failed for enemy formation list object!",
     [](World& w) { return w.enemyFormations.GetNumberAllocated(); }},
    {"splashes", 100, "Allocation failed for splash list object!",
     [](World& w) { return w.splashes.GetNumberAllocated(); }},
    {"ground particles", 2000, "Allocation failed for ground particle list object!",
     [](World& w) { return w.groundParticles.GetNumberAllocated(); }},
    {"air particles", 2000, "Allocation failed for air particle list object!",
     [](World& w) { return w.airParticles.GetNumberAllocated(); }},
    {"debris objects", 250, "Allocation failed for debris list object!",
     [](World& w) { return w.debris.GetNumberAllocated(); }},
    {"ground explosions", 1000, "Allocation failed for ground explosion list object!",
     [](World& w) { return w.groundExplosions.GetNumberAllocated(); }},
    {"air explosions", 1000, "Allocation failed for air explosion list object!",
     [](World& w) { return w.airExplosions.GetNumberAllocated(); }},
    {"bullets", 100, "Allocation failed for bullet list object!",
     [](World& w) { return w.playerBullets.GetNumberAllocated(); }},
    {"missiles", 20, "Allocation failed for missile list object!",
     [](World& w) { return w.playerMissiles.GetNumberAllocated(); }},
    {"bombs", 20, "Allocation failed for bomb list object!",
     [](World& w) { return w.playerBombs.GetNumberAllocated(); }},
    {"land installations", 30, "Allocation failed for land installation list object!",
     [](World& w) { return w.landInstallations.GetNumberAllocated(); }},
    {"sea installations", 30, "Allocation failed for sea installation list object!",
     [](World& w) { return w.seaInstallations.GetNumberAllocated(); }},
    {"goodies", 50, "Allocation failed for goody list object!",
     [](World& w) { return w.goodies.GetNumberAllocated(); }},
    {"sparks", 100, "Allocation failed for spark list object!",
     [](World& w) { return w.sparks.GetNumberAllocated(); }},
    {"burn marks", 100, "Allocation failed for burn mark list object!",
     [](World& w) { return w.burnMarks.GetNumberAllocated(); }},
    {"ground auras", 100, "Allocation failed for ground aura list object!",
     [](World& w) { return w.groundAuras.GetNumberAllocated(); }},
    {"air auras", 100, "Allocation failed for air aura list object!",
     [](World& w) { return w.airAuras.GetNumberAllocated(); }},
    {"messages", 20, "Allocation failed for message list object!",
     [](World& w) { return w.messages.GetNumberAllocated(); }},
    {"boats", 100, "Allocation failed for boat list object!",
     [](World& w) { return w.boats.GetNumberAllocated(); }},
    {"helicopters", 100, "Allocation failed for helicopter list object!",
     [](World& w) { return w.helicopters.GetNumberAllocated(); }},
    {"blimps", 100, "Allocation failed for blimp list object!",
     [](World& w) { return w.blimps.GetNumberAllocated(); }},
    {"air mines", 100, "Allocation failed for air mine list object!",
     [](World& w) { return w.airMines.GetNumberAllocated(); }},
};
// Whole size over the size of one row, 29 for the rows above; it follows the table when rows are
// added or removed.
inline constexpr int kWorldListAllocationCount =
    static_cast<int>(sizeof kWorldListAllocations / sizeof kWorldListAllocations[0]);

} // namespace worldtest
