#pragma once
// Goodies taken by the aircraft and goodies shot by the player's bullets.
struct World;
class Goody;

// The aircraft flew into the goody: it is taken and gives its kind's prize,
// with sparks, a message and a sound. A kind above 14 gives only the
// explosion, the count and the sound.
void CollectGoody(World& world, Goody& goody);
// A bullet hit the goody at (x, y): the first hit arms it, the second
// destroys it and its prize is lost. Nothing once it is taken or while
// goodies are protected by the cheat.
void GoodyShot(World& world, Goody& goody, double x, double y);

// The refill goody's choice of what is lowest, as fractions of their
// maximum: the shields when strictly lowest, else the fuel when strictly
// lowest, else the level time.
enum class RefillChoice { Shields, Fuel, Time };
RefillChoice ChooseRefill(double shields, double fuel, double time);
// The same from the amounts: the shields of their maximum, the fuel of 100
// and the level time left of its limit after elapsed seconds. A maximum of 0
// or less counts as nothing left, never as a division by it.
RefillChoice ChooseRefill(double shields, double maxShields, double fuel, double elapsed, double timeLimit);
