#pragma once
// The hit handlers of the bomb pass: what a bomb landing on a land
// installation, a sea platform, a boat, one of the time sifter's turrets or
// its hull does. Each counts the shot hit, damages the target through its own
// damage operation and then shows either the destruction with its points,
// counters and sounds, or the small hit at the bomb's point. Every effect
// spawner draws from the shared sequence, so the order of each handler is
// part of the game.
#include <cstdint>

struct World;
class Boat;
class LandInstallation;
class SeaInstallation;

// The installation bombed for amount at (x, y): a wreck or an inactive site
// refuses the damage and shows only the small hit.
void DamageLandInstallation(World& world, LandInstallation& site, double amount, double x, double y);
void DamageSeaInstallation(World& world, SeaInstallation& site, double amount, double x, double y);
// The boat bombed for amount at (x, y): a sinking boat refuses the damage.
// A sailboat costs 400 points and counts no kill.
void DamageBoat(World& world, Boat& boat, double amount, double x, double y);
// Turret i of the time sifter bombed for amount at (x, y): 5000 points, no
// kill. An index outside 0..19 or an absent turret takes nothing.
void DamageTimeSifterTurret(World& world, std::int16_t i, double amount, double x, double y);
// The time sifter's hull bombed for amount at (x, y): only the open hull
// takes damage; destroyed it scores 100000 and shakes the view for 3 s.
void DamageTimeSifter(World& world, double amount, double x, double y);
