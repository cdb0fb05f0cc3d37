#pragma once
// The collision checks of one game step: the player's bullets, missiles and
// bombs and the player aircraft against the grid entries the targets made
// during their updates, and the shared tests those passes use. Free
// functions on the world, so tests run them on a world of their own.
//
// A weapon looks only into the one cell it keeps; the aircraft into the one,
// two or four cells of its box corners. Entries are met in the order they
// were registered, which is the update order of the step.
struct World;

// The four passes, in this order: bullets, missiles, bombs, the aircraft.
void CheckCollisions(World& world);
void CheckBulletCollisions(World& world);
void CheckMissileCollisions(World& world);
void CheckBombCollisions(World& world);
void CheckPlayerShipCollisions(World& world);

// The point (cx, cy) of the line through (px, py) along (vx, vy) closest to
// the target (tx, ty), and the wrapped squared distance from the target to
// it. A zero velocity has no line: the point is (px, py) itself.
double ClosestApproach(double tx, double ty, double px, double py, double vx, double vy, double& cx,
                       double& cy);

// value x (1 - sqrt(q / r2)): full straight at the centre, none at the edge.
// 0 for r2 <= 0 (no shape to fall off across); negative beyond the edge.
double FallOff(double value, double q, double r2);

// The damage a moving weapon (or the aircraft) at P with velocity V deals to
// a target centre T across a shape of radius squared r2, and the hit point C
// on its path. A weapon standing still has no path and deals nothing.
double PathDamage(double value, double tx, double ty, double px, double py, double vx, double vy,
                  double r2, double& cx, double& cy);

// The two-stage contact test: P within the wrapped box of half-size around
// Q, then the squared distance d2 at most r2.
bool InContact(double px, double py, double qx, double qy, double halfSize, double r2, double& d2);

// The first of a boat's three hit circles around (bx, by) that holds P:
// circle k lies offsets[k] ahead along the heading (sine s, cosine c) and
// holds P when d2 <= radiiSquared[k]. A circle of no radius is no circle and
// ends the test, as a missed one does after the last. The circle's number
// 0..2 with its d2 and r2, or -1 for no contact.
int BoatCircleHit(double px, double py, double bx, double by, double s, double c, const double offsets[3],
                  const double radiiSquared[3], double& d2, double& r2);

// A bullet bouncing off an air mine's circle (radius squared 128) around
// (mx, my). (px, py) is where the bullet's walk began and (vx, vy) its
// velocity so far in the walk, which becomes the new one, so a second mine
// of the cell deflects it again. The bullet turns at the first crossing of
// the circle and is carried as far along its new heading as it had gone
// past that point. False, nothing changed, when the path does not cross the
// circle (a bullet standing still has no path).
class Bullet;
bool RicochetBullet(Bullet& bullet, double px, double py, double& vx, double& vy, double mx, double my);

// A landing bomb that hit nothing: over an island it bursts and leaves a
// burn mark, over the sea it splashes.
void BombMissed(World& world, double x, double y);

// One sound of a range at (x, y), picked with the own stream of the world's random
// generator
// (the shared sequence is left alone): impact 1..4, explosion 12..18
// (priority 1), hit 8..11.
void PlayImpactSound(World& world, double x, double y);
void PlayExplosionSound(World& world, double x, double y);
void PlayHitSound(World& world, double x, double y);
