/*
 * Launches particles from the pool and works out the flight of each: start point, speed,
 * direction, acceleration, delay and life. SpawnParticles handles bursts from a table row per
 * kind, the single emitters hand a constant parameter set to EmitSingle, and the afterburner trail
 * reads the ship and is paced by a time stored there. Each path asks the detail cap first, then
 * takes a node with AddObject, and only then draws that particle's random numbers, so a refused
 * particle does not move the shared sequence.
 */
#include "world/effects/ParticleList.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/player/PlayerShip.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307;
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
// About a quarter of pi, where sine and cosine are both near 0.707, so the smoke drifts equally
// along x and y.
constexpr double kDamageSmokeDirection = 0.785;
constexpr double kTrailSpacing = 0.03;
// Radians, about 5 degrees to either side of straight back.
constexpr double kTrailSpread = 0.0872664626;

// The ranges one kind's draws are taken from; delay and radius start at 0, so only their upper
// ends are kept. Rows are found by kind minus kFirstBurstKind and must stay in kind order.
struct BurstKind {
    double speedLow, speedHigh;
    double lifeLow, lifeHigh;
    double delayHigh;
    double radiusHigh;
};

// Kinds 3..9.
constexpr BurstKind kBurstKinds[] = {
    {0.5, 5.0, 1.5, 2.0, 0.2, 2.0},    // 3 wake
    {50.0, 150.0, 0.6, 1.2, 0.2, 10.0}, // 4 explosion sparks
    {15.0, 30.0, 0.6, 1.2, 0.1, 3.0},  // 5 splash drops
    {2.0, 4.0, 0.4, 0.6, 0.5, 20.0},   // 6 cloud
    {150.0, 200.0, 1.0, 1.5, 0.0, 10.0}, // 7 fast explosion sparks
    {25.0, 75.0, 0.8, 1.4, 0.1, 5.0},  // 8 green glow
    {25.0, 75.0, 0.8, 1.4, 0.1, 5.0},  // 9 magenta glow
};

} // namespace

bool ParticleList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                              const std::array<SpriteImage*, kImageSets>& images)
{
    // Raised again only at the very end, so a failed call leaves the list reporting uninitialized
    // even though some pointers are already stored.
    m_ready = 0;
    m_general = general;
    if (!general)
        return false;
    m_ship = ship;
    if (!ship)
        return false;
    m_timer = timer;
    if (!timer)
        return false;
    for (std::size_t i = 0; i < images.size(); ++i) {
        m_images[i] = images[i];
        if (!images[i])
            return false;
    }
    if (!LinkedObjectList<Particle>::Initialize())
        return false;
    // Every node is set up with set 0 whatever it will show later, because Start is handed the
    // image of each flight.
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i) {
        Particle* particle = GetAllocatedObject(i);
        if (!particle || !particle->Initialize(general, timer, m_images[0]))
            return false;
    }
    m_ready = 1;
    return true;
}

bool ParticleList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                              SpriteImage* firstImage)
{
    std::array<SpriteImage*, kImageSets> images{};
    // A null pointer must not be offset, so the entries then stay null and the other overload
    // fails on the first of them.
    if (firstImage)
        for (int i = 0; i < kImageSets; ++i)
            images[static_cast<std::size_t>(i)] = firstImage + i;
    return Initialize(general, ship, timer, images);
}

int ParticleList::DetailCap(int detailLevel)
{
    switch (detailLevel) {
    case 1:
        return 500;
    case 2:
        return 250;
    case 3:
        return 100;
    default:
        return 0;
    }
}

bool ParticleList::IsAtDetailCap() const
{
    // Without a General there is no detail level to read, and nothing is capped.
    if (!m_general)
        return false;
    const int cap = DetailCap(m_general->GetDetailLevel());
    // The comparison is strict, so at level 3 a list holding exactly 100 still accepts one more
    // and refuses at 101.
    return cap > 0 && static_cast<int>(GetNumberObjects()) > cap;
}

// Kind and set numbers agree only up to 6: kind 7 shares the explosion sheet, so from there each
// set is one below its kind, as with green glow, kind 8 and set 7.
int ParticleList::ImageSetOfKind(std::int32_t kind)
{
    switch (kind) {
    case Particle::KindFire:
        return SetFire;
    case Particle::KindAfterburner:
        return SetAfterburner;
    case Particle::KindSmoke:
        return SetSmoke;
    case Particle::KindWake:
        return SetWake;
    case Particle::KindExplosion:
        return SetExplosion;
    case Particle::KindSplash:
        return SetSplash;
    case Particle::KindCloud:
        return SetCloud;
    case Particle::KindFastExplosion:
        return SetExplosion;
    case Particle::KindGreenGlow:
        return SetGreenGlow;
    case Particle::KindMagentaGlow:
        return SetMagentaGlow;
    case Particle::KindExhaust:
        return SetExhaust;
    case Particle::KindEnemySmog:
        return SetEnemySmog;
    default:
        return -1;
    }
}

void ParticleList::SpawnParticles(std::int32_t kind, std::int32_t count, double x, double y,
                                  double vx, double vy, double minimumExtraDelay,
                                  double maximumExtraDelay)
{
    if (kind < kFirstBurstKind || kind > kLastBurstKind)
        return;
    // Returning here also keeps a zero count out of the division below.
    if (count <= 0) {
        // The start direction is drawn even for an empty burst.
        static_cast<void>(Random::NextCopy());
        return;
    }
    const BurstKind& table = kBurstKinds[kind - kFirstBurstKind];
    SpriteImage* image = GetImage(ImageSetOfKind(kind));
    // Each particle gets its own slice of the circle; 8 particles give slices of about 0.785
    // radians.
    const double sector = kTwoPi / static_cast<double>(count);
    double start = Random::RandomRange(0.0, sector);
    const bool carried = vx != 0.0 || vy != 0.0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (IsAtDetailCap())
            return;
        // A skipped particle draws nothing and also leaves start where it was.
        Particle* particle = AddObject();
        if (!particle)
            continue;
        double speed = Random::RandomRange(table.speedLow, table.speedHigh);
        const double spread = Random::RandomRange(0.0, sector);
        // Only a fifth of the slice is used as jitter, at most 0.157 radians for 8 particles,
        // which keeps the fan even.
        double direction = start + 0.2 * spread;
        const double life = Random::RandomRange(table.lifeLow, table.lifeHigh);
        const double baseDelay = Random::RandomRange(0.0, table.delayHigh);
        const double radius = Random::RandomRange(0.0, table.radiusHigh);
        const double offsetAngle = Random::RandomRange(0.0, kTwoPi);
        // The result is dropped; the call stays to hold its place in the draw order.
        static_cast<void>(Random::RandomBelow(1));

        if (carried) {
            double velocityX = 0.0;
            double velocityY = 0.0;
            bool changed = true;
            if (kind == Particle::KindExplosion || kind == Particle::KindGreenGlow ||
                kind == Particle::KindMagentaGlow) {
                // Sine goes with x and cosine with y, so direction 0 points along y. A speed of
                // 100 at direction 0 with a carrier of (100, 0) gives (100, 100), a new speed of
                // about 141.4.
                velocityX = TrigTable::Sin(direction) * speed + vx;
                velocityY = TrigTable::Cos(direction) * speed + vy;
            } else if (kind == Particle::KindSplash) {
                const double carrierHeading = WorldGeometry::DirectionOf(vy, vx);
                const double carrierSpeed = std::sqrt(vx * vx + vy * vy);
                // The arc tangent flattens the carrier's speed: 1 gives a push of 15, 10 gives
                // about 28.
                const double push = std::atan(carrierSpeed) / kHalfPi * 30.0;
                velocityX = TrigTable::Sin(carrierHeading) * push + TrigTable::Sin(direction) * speed;
                velocityY = TrigTable::Cos(carrierHeading) * push + TrigTable::Cos(direction) * speed;
            } else {
                changed = false;
            }
            if (changed) {
                // Start takes speed and direction, so the summed vector is turned back into them;
                // the braking below then uses the new speed.
                speed = std::sqrt(velocityX * velocityX + velocityY * velocityY);
                direction = WorldGeometry::DirectionOf(velocityY, velocityX);
            }
        }

        const double extraDelay = Random::RandomRange(minimumExtraDelay, maximumExtraDelay);
        const double delay = baseDelay + extraDelay;
        // The offset angle is independent of the flight direction, so a particle may cross the
        // centre rather than fly straight out.
        const double startX = x + TrigTable::Sin(offsetAngle) * radius;
        const double startY = y + TrigTable::Cos(offsetAngle) * radius;
        const double angle = Random::RandomRange(0.0, kTwoPi);
        // This acceleration brings the speed to zero just as life ends: speed 100 over 1 second
        // brakes at 100 and covers 50 units.
        particle->Start(image, kind, startX, startY, speed, direction, -speed / life, angle, 0.0,
                        delay, life);
        start += sector;
    }
}

// Unlike a burst particle, this one flies straight away from (x, y), since the direction of its
// offset is also its travel direction unless the emitter fixes one.
void ParticleList::EmitSingle(const SingleEmitter& emitter, double x, double y, double extraDelay)
{
    if (IsAtDetailCap())
        return;
    Particle* particle = AddObject();
    if (!particle)
        return;
    const double speed = Random::RandomRange(emitter.speedLow, emitter.speedHigh);
    const double life = Random::RandomRange(emitter.lifeLow, emitter.lifeHigh);
    const double drawnDelay = Random::RandomRange(0.0, emitter.delayHigh);
    const double delay = drawnDelay + extraDelay;
    const double distance = Random::RandomRange(0.0, emitter.offsetHigh);
    const double offsetDirection = Random::RandomRange(0.0, kTwoPi);
    const double startX = x + TrigTable::Sin(offsetDirection) * distance;
    const double startY = y + TrigTable::Cos(offsetDirection) * distance;
    const double angle = Random::RandomUpTo(kTwoPi);
    const std::int16_t index = Random::RandomBelow(1);
    SpriteImage* image = GetImage(emitter.imageSet + index);
    const double direction = emitter.fixedDirection ? kDamageSmokeDirection : offsetDirection;
    // With no acceleration the drawn speed holds for the whole life, so damage smoke travels
    // between 40 and 105 units.
    const double acceleration = emitter.comesToRest ? -speed / life : 0.0;
    particle->Start(image, emitter.kind, startX, startY, speed, direction, acceleration, angle, 0.0,
                    delay, life);
}

// Uses the fire kind and the fire sheet. It brakes to rest, so it covers at most half of 6 times
// 1.4, or 4.2 units.
void ParticleList::AddSmoke(double x, double y)
{
    static constexpr SingleEmitter kEmitter{Particle::KindFire, SetFire, 3.0, 6.0, 0.8, 1.4,
                                            0.1, 5.0, false, true};
    EmitSingle(kEmitter, x, y, 0.0);
}

// The ranges equal the wake row of the burst table; change both together to keep the two alike.
void ParticleList::AddWake(double x, double y)
{
    static constexpr SingleEmitter kEmitter{Particle::KindWake, SetWake, 0.5, 5.0, 1.5, 2.0,
                                            0.2, 2.0, false, true};
    EmitSingle(kEmitter, x, y, 0.0);
}

void ParticleList::AddDamageSmoke(double x, double y)
{
    static constexpr SingleEmitter kEmitter{Particle::KindSmoke, SetSmoke, 20.0, 30.0, 2.0, 3.5,
                                            0.0, 5.0, true, false};
    EmitSingle(kEmitter, x, y, 0.0);
}

void ParticleList::AddTurnTrail(double x, double y, double extraDelay)
{
    static constexpr SingleEmitter kEmitter{Particle::KindExhaust, SetExhaust, 1.0, 4.0, 1.2, 1.5,
                                            0.1, 2.0, false, false};
    EmitSingle(kEmitter, x, y, extraDelay);
}

// Same numbers as the turn trail; only kind and sheet differ.
void ParticleList::AddMissileTrail(double x, double y, double extraDelay)
{
    static constexpr SingleEmitter kEmitter{Particle::KindEnemySmog, SetEnemySmog, 1.0, 4.0, 1.2,
                                            1.5, 0.1, 2.0, false, false};
    EmitSingle(kEmitter, x, y, extraDelay);
}

// Uses the cloud kind and sheet with the ranges of the cloud burst row, except that the offset
// reaches 8 instead of 20 and the speed holds.
void ParticleList::AddFire(double x, double y, double extraDelay)
{
    static constexpr SingleEmitter kEmitter{Particle::KindCloud, SetCloud, 2.0, 4.0, 0.4, 0.6,
                                            0.5, 8.0, false, false};
    EmitSingle(kEmitter, x, y, extraDelay);
}

void ParticleList::EmitAfterburnerTrail()
{
    if (!m_ship || !m_timer)
        return;
    if (!m_ship->IsThrustEnabled() || !m_ship->IsBoosting())
        return;
    const double now = m_timer->GetCurrentTime();
    // A time of zero or below counts as no earlier particle and lets one out at once.
    const double last = m_ship->GetLastTrailTime();
    if (last > 0.0 && last + kTrailSpacing > now)
        return;
    // Stamped before the attempt, so a particle refused by the cap or a full pool still uses up
    // the interval. A long step is not made up for with extra particles.
    m_ship->SetLastTrailTime(now);
    AddAfterburnerParticle();
}

void ParticleList::AddAfterburnerParticle()
{
    if (!m_ship)
        return;
    if (IsAtDetailCap())
        return;
    Particle* particle = AddObject();
    if (!particle)
        return;
    const double heading = m_ship->GetHeading();
    const double spread = Random::RandomRange(-kTrailSpread, kTrailSpread);
    double direction = heading + kPi + spread;
    // For a heading in [0, 2 pi) the sum stays between about 3.05 and 9.52, so one turn is enough:
    // heading 4 without spread gives 7.14, wrapped to 0.86.
    if (direction >= kTwoPi)
        direction -= kTwoPi;
    else if (direction < 0.0)
        direction += kTwoPi;
    const double speed = Random::RandomRange(1.0, 3.0);
    const double life = Random::RandomRange(0.6, 1.2);
    // Both bounds are 0, so there is no delay, but the call keeps its place in the draw order.
    const double delay = Random::RandomRange(0.0, 0.0);
    const double radius = Random::RandomRange(0.0, 3.0);
    const double offsetAngle = Random::RandomRange(0.0, kTwoPi);
    const double backOff = Random::RandomRange(0.0, 5.0);
    const double angle = Random::RandomRange(0.0, kTwoPi);
    const std::int16_t index = Random::RandomBelow(1);
    const double width = m_ship->GetImageWidth();
    // From the drawn position the start moves back by 0.45 of the image width, then up to 5 units
    // more, and is scattered by up to 3. A width of 40 puts it 18 to 23 units behind before the
    // scatter.
    const double startX = m_ship->GetDrawnX() + TrigTable::Sin(direction) * 0.45 * width +
                          TrigTable::Sin(offsetAngle) * radius - TrigTable::Sin(heading) * backOff;
    const double startY = m_ship->GetDrawnY() + TrigTable::Cos(direction) * 0.45 * width +
                          TrigTable::Cos(offsetAngle) * radius - TrigTable::Cos(heading) * backOff;
    particle->Start(GetImage(SetAfterburner + index), Particle::KindAfterburner, startX, startY,
                    speed, direction, -speed / life, angle, 0.0, delay, life);
}
