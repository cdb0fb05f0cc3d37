#pragma once
// The hit handlers: what one contact found by the collision passes does to
// its target and the player aircraft: damage through the target's own damage
// operation, the statistics, the score, the effects, messages, shake and
// sounds. Every effect spawner draws from the shared sequence, so the order
// of each handler is part of the game.
#include <cstdint>

struct World;
class AirMine;
class EnemyFormation;
class EnemyMissile;

// Any damage to the aircraft at the hit point (x, y): the loss sequence when
// it destroys the aircraft, otherwise the hit (also when the aircraft took
// nothing).
void PlayerShipHit(World& world, double amount, double x, double y);
// The abandoned aircraft's fall into the sea (the game step, in the ditched
// state): shake, spray, wreckage, the gun power's drop, the co-pilot's word,
// a splash ring and the sound.
void PlayerShipCrash(World& world);
// A bullet's ricochet off an air mine centred at (x, y): the message at most
// once every 0.5 s of game time, the sparks and the sound every time. The
// mine itself is not touched.
void AirMineRicochet(World& world, double x, double y);

// Member m of the formation hit for amount, the member at (tx, ty), the hit
// at (cx, cy): shot hit, damage (a hit may ask the formation to split), and
// on a kill the burst, the points, the kill and the aircraft counter.
void DamageFormationAircraft(World& world, EnemyFormation& formation, std::int16_t m, double amount, double tx,
                             double ty, double cx, double cy);
// A mine centred at (x, y) touched by a bullet (its ricochet) or destroyed
// by a missile.
void AirMineHit(World& world, AirMine& mine, bool destroy, double x, double y);
// An enemy missile at (x, y) shot down by a bullet: 125 points and the
// counter; the bullet pass then kills it.
void EnemyMissileShotDown(World& world, EnemyMissile& missile, double x, double y);
