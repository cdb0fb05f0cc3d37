#pragma once
// The hit handlers of the air targets other than the formations: blimps,
// helicopters and the boss. Each counts the shot hit, damages its target
// through the target's own damage operation and plays the kill or the hit.
// The effect spawners draw from the shared sequence, so the order of the
// calls in each handler is part of the game.
struct World;
class Blimp;
class Helicopter;

// The blimp hit for amount at (cx, cy): shot down, it bursts along its
// three circles, scores 250 + 10 per level with a points message and counts
// a kill and a blimp destroyed.
void DamageBlimp(World& world, Blimp& blimp, double amount, double cx, double cy);
// The helicopter hit for amount at (cx, cy): the two light kinds score
// 100 + 5 per level, the two heavy ones 205 + 10 and burst larger.
void DamageHelicopter(World& world, Helicopter& helicopter, double amount, double cx, double cy);
// The boss hit for amount at (cx, cy). Hits more than 240 units from the
// aircraft in x or y count half. Destroyed, it bursts at every hit circle
// and scores 2000 + 500 per level; otherwise it may lose a turret.
void DamageBoss(World& world, double amount, double cx, double cy);
