// The goody pickup and goodies shot. Every spawner and every amount draws
// from the shared sequence, so the order of each kind is part of the game.
#include "world/combat/GoodyPickup.h"

#include "world/World.h"
#include "game/GameTables.h"
#include "game/SoundNumbers.h"
#include "platform/Random.h"

#include <cstddef>
#include <cstdint>

namespace {
// Directions are in radians and are added to the ship's heading, so messages are placed relative
// to the way the aircraft flies.
constexpr double kPi = 3.141592654;
constexpr double kQuarterTurn = 1.570796327;
constexpr double kEighthTurn = 0.7853981635;
constexpr double kBonusDirection = 0.3926990817; // pi / 8
constexpr double kSparkAltitude = 32.0;
constexpr double kDebrisAltitude = 32.0;
// The refill goody. It has an entry in the message table but no row in the spark table, which
// stops at 13, so code that indexes sparks must handle this kind first.
constexpr std::int32_t kLastKind = 14;

// The message of each kind when collected; shot down it is this +
// MessageText::ShotDown.
constexpr std::int16_t kPickupMessages[kLastKind + 1] = {
    MessageText::ExtraLife, MessageText::ExtraLife, MessageText::ExtraLife, MessageText::ExtraLife,
    MessageText::Missiles,  MessageText::Missiles,  MessageText::Missiles,  MessageText::Fuel,
    MessageText::Bonus,     MessageText::Points,    MessageText::Shields,   MessageText::Time,
    MessageText::GunPower,  MessageText::BombSlot,  MessageText::Refill};

void Sparks(World& world, std::int32_t kind, std::int32_t count, double x, double y)
{
    world.sparks.SpawnSparks(kind, count, x, y, kSparkAltitude);
}

void ShowMessage(World& world, std::int16_t index, double x, double y, double direction)
{
    world.messages.StartTextMessage(index, x, y, direction);
}

// Refills just one of shields, fuel or level time, the one ChooseRefill picks, and shows two
// messages a quarter turn to either side of the heading: what was refilled, and the refill itself.
void Refill(World& world, double x, double y)
{
    PlayerShip& ship = world.playerShip;
    General& general = world.general;
    // The level clock is the game clock, so a replay refills what its
    // recording refilled.
    const double now = world.timer.GetCurrentTime();
    const double heading = ship.GetHeading();
    switch (ChooseRefill(ship.GetShields(), ship.GetMaxShields(), ship.GetFuel(), now - general.GetLevelStartTime(),
                         general.GetLevelTimeLimit())) {
    case RefillChoice::Shields:
        ship.ResetShields();
        ShowMessage(world, MessageText::Shields, x, y, heading - kQuarterTurn);
        break;
    case RefillChoice::Fuel:
        // Full fuel is 100, the same scale ChooseRefill divides by.
        ship.SetFuel(100.0);
        ShowMessage(world, MessageText::Fuel, x, y, heading - kQuarterTurn);
        break;
    case RefillChoice::Time:
        // Moving the level's start to now brings the elapsed time back to 0, so the whole limit is
        // available again. With a limit of 300, a start at 100 and now at 250, half was left and
        // afterwards all of it is.
        general.SetLevelStartTime(now);
        ShowMessage(world, MessageText::Time, x, y, heading - kQuarterTurn);
        break;
    }
    ShowMessage(world, MessageText::Refill, x, y, heading + kQuarterTurn);
}

// The prize of a kind 0..13.
void Prize(World& world, std::int32_t kind, double x, double y)
{
    // The refill kind does not come through here; CollectGoody sends it to Refill, and any kind
    // without a case gives nothing.
    General& general = world.general;
    switch (kind) {
    case 0: case 1: case 2: case 3:
        general.AddLife();
        general.SetExtraLifeAwarded();
        break;
    case 4: case 5: case 6:
        world.playerMissiles.AddMissiles();
        break;
    case 7:
        world.playerShip.AddFuel();
        break;
    case 8: {
        const std::uint32_t r = Random::NextCopy();
        // A multiple of 150 from 150 to 2100, plus 100 per level. On level 3 with r = 20, 20 % 14
        // + 1 = 7 gives 1050 + 300 = 1350. The same value goes to the score and to the message, so
        // what is shown is what was added.
        const int points = static_cast<int>(r % 14u + 1u) * 150 + 100 * general.GetLevel();
        general.AddScore(points);
        world.messages.StartPointsMessage(x, y, points);
        general.AddBonusGoody();
        world.speech.Say(Speech::BonusGoody, 0.5);
        break;
    }
    case 9: {
        const std::uint32_t r = Random::NextCopy();
        // The same scheme with smaller steps: 105 to 1050, plus 55 per level. On level 3 with r =
        // 20 this is 105 + 165 = 270.
        const int points = static_cast<int>(r % 10u + 1u) * 105 + 55 * general.GetLevel();
        general.AddScore(points);
        world.messages.StartPointsMessage(x, y, points);
        break;
    }
    case 10:
        world.playerShip.RechargeShields();
        break;
    case 11:
        general.AddTimeBonus();
        break;
    case 12:
        world.playerBullets.PowerUp();
        break;
    case 13:
        world.playerBombs.AddBombSlot();
        break;
    default:
        break;
    }
}

// The spark bursts of a kind 0..13, in order, 8 sparks each (-1 ends a row).
constexpr std::int32_t kSparkKinds[kLastKind][4] = {
    {7, 1, 5, 2}, {7, 1, 5, 2}, {7, 1, 5, 2}, {7, 1, 5, 2}, {11, 2, -1, -1}, {11, 2, -1, -1}, {11, 2, -1, -1},
    {4, 5, -1, -1}, {3, 10, -1, -1}, {0, 2, -1, -1}, {6, 7, -1, -1}, {6, 11, -1, -1}, {0, 1, -1, -1},
    {9, 8, -1, -1}};

// The kind must already be known to lie in 0 to 14, because it indexes the spark table unchecked;
// CollectGoody tests it.
void PickupSparks(World& world, std::int32_t kind, double x, double y)
{
    // This kind has bursts of unequal size, which the table's fixed 8 sparks per burst cannot
    // express.
    if (kind == kLastKind) {
        Sparks(world, 1, 4, x, y);
        Sparks(world, 0, 4, x, y);
        Sparks(world, 11, 8, x, y);
        return;
    }
    for (const std::int32_t spark : kSparkKinds[kind]) {
        // Rows for kinds 0 to 3 use all four places and have no -1, so there the end of the row
        // stops the loop.
        if (spark < 0)
            break;
        Sparks(world, spark, 8, x, y);
    }
}
} // namespace

// Both tests are strict, so a tie for lowest between shields and fuel falls through to time, even
// if time is the highest: 0.3, 0.3 and 0.9 choose Time.
RefillChoice ChooseRefill(double shields, double fuel, double time)
{
    if (shields < fuel && shields < time)
        return RefillChoice::Shields;
    if (fuel < shields && fuel < time)
        return RefillChoice::Fuel;
    return RefillChoice::Time;
}

RefillChoice ChooseRefill(double shields, double maxShields, double fuel, double elapsed, double timeLimit)
{
    // Amounts on different scales become fractions before they are compared. Shields 30 of 120
    // give 0.25, fuel 40 gives 0.4, and 240 of 300 seconds elapsed leave 0.2, so Time is chosen.
    // Running past the limit makes the time fraction negative, which still compares correctly as
    // lowest.
    const double s = maxShields > 0.0 ? shields / maxShields : 0.0;
    const double f = fuel / 100.0;
    const double t = timeLimit > 0.0 ? 1.0 - elapsed / timeLimit : 0.0;
    return ChooseRefill(s, f, t);
}

// Position and kind are read before Collect, so the effects and the prize do not depend on what it
// leaves in the goody. Sparks come before the prize, and the prize may draw a random amount, so
// swapping them would change the shared sequence.
void CollectGoody(World& world, Goody& goody)
{
    const double x = goody.GetX();
    const double y = goody.GetY();
    const std::int32_t kind = goody.GetKind();
    world.airExplosions.SpawnExplosion(0, x, y, 0.0);
    goody.Collect();
    world.general.AddGoodyCollected();
    // Guards both table lookups. The explosion, the collected count and the sound lie outside it
    // and happen for other kinds too.
    if (kind >= 0 && kind <= kLastKind) {
        PickupSparks(world, kind, x, y);
        const double heading = world.playerShip.GetHeading();
        if (kind == kLastKind) {
            Refill(world, x, y);
        } else {
            // The message goes straight behind the aircraft, except for kind 8, which goes an
            // eighth of pi off the heading.
            ShowMessage(world, kPickupMessages[kind], x, y, heading + (kind == 8 ? kBonusDirection : kPi));
            Prize(world, kind, x, y);
        }
    }
    world.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(world.mainSoundList), Sound::GoodyPickup, x, y, 1);
}

void GoodyShot(World& world, Goody& goody, double x, double y)
{
    // Leaving before TakeHit keeps the goody's state as it was and spawns nothing, so an ignored
    // bullet also takes no random draws here.
    if (goody.IsTaken() || world.general.IsGoodyProtected())
        return;
    const std::int32_t kind = goody.GetKind();
    // The debris tables run one entry past the last kind with a prize and a
    // message; a kind beyond them throws no debris.
    const bool tabled = kind >= 0 && static_cast<std::size_t>(kind) < GoodyDebrisKindsFirst.size();
    const bool named = kind >= 0 && kind <= kLastKind;
    // The 0 for a kind outside the tables is only a filler; the debris calls below are skipped
    // when tabled is false.
    const auto first = static_cast<std::uint16_t>(tabled ? GoodyDebrisKindsFirst[static_cast<std::size_t>(kind)] : 0);
    const auto second =
        static_cast<std::uint16_t>(tabled ? GoodyDebrisKindsSecond[static_cast<std::size_t>(kind)] : 0);
    const auto list = static_cast<std::uint16_t>(world.mainSoundList);
    const double heading = world.playerShip.GetHeading();
    // A true result means this hit destroyed the goody, and the branch returns. The code after it
    // handles a hit that the goody survived.
    if (goody.TakeHit()) {
        world.airParticles.SpawnParticles(4, 20, x, y, 0.0, 0.0, 0.0, 0.0);
        world.airExplosions.SpawnExplosions(2, 10, x, y, 16.0, 16.0, 0.0, 0.5);
        if (tabled) {
            world.debris.SpawnDebris(first, 10, x, y, kDebrisAltitude);
            world.debris.SpawnDebris(second, 10, x, y, kDebrisAltitude);
        }
        if (named) {
            const std::int16_t message = static_cast<std::int16_t>(
                (kind == kLastKind ? MessageText::Refill : kPickupMessages[kind]) + MessageText::ShotDown);
            ShowMessage(world, message, x, y, heading + kQuarterTurn);
        }
        // The count and the base it is measured from are cleared together. Were the base left at 5
        // while the count went to 0, LevelBonusGoodies would return -5.
        if (kind == 8) {
            world.general.ClearBonusGoodies();
            world.combatMemory.NoteBonusGoodiesCleared();
        }
        world.mainSounds.PlaySoundAt(list, Sound::GoodyShotDown, x, y, 1);
        world.general.AddGoodyDestroyed();
        return;
    }
    // The surviving hit has the same kinds of effect in smaller numbers: 10 particles instead of
    // 20 and 4 pieces per debris kind instead of 10.
    world.airParticles.SpawnParticles(4, 10, x, y, 0.0, 0.0, 0.0, 0.0);
    world.airExplosions.SpawnExplosion(1, x, y, 0.0);
    if (tabled) {
        world.debris.SpawnDebris(first, 4, x, y, kDebrisAltitude);
        world.debris.SpawnDebris(second, 4, x, y, kDebrisAltitude);
    }
    world.mainSounds.PlaySoundAt(list, Sound::GoodyArmed, x, y, 1);
    // Say is called on every such hit, but the text appears only when it returns true, so message
    // and speech go together.
    if (world.speech.Say(Speech::GoodyArmed, 0.0))
        ShowMessage(world, MessageText::GoodyDamaged, x, y, heading - kEighthTurn);
    world.general.AddGoodyDamaged();
}
