/*
 * Sails, steers, arms and sinks one boat. Initialize stores the shared lists and must succeed
 * before Start, which draws a fresh flight; Update then runs once a frame with a steering command.
 * The boat moves by its own values in m_flight, and Update copies them into the sprite base, which
 * does the drawing. TakeDamage only switches the state to Sinking; later Updates advance the fade
 * and finally retire the boat.
 */
#include "world/surface/Boat.h"

#include "game/GameTables.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/sprites/SpriteHash.h"

#include <array>
#include <cstddef>

namespace {
// Per kind: the stern's distance (the bomb box half size) and the records of
// BoatHitCircles for circles 1..3 (-1: no circle).
struct BoatShape {
    double halfLength;
    std::array<int, 3> circles;
};
// Indexed by kind, so the rows must keep the order of the kind numbers. Kinds 0 and 3 share circle
// record 0.
constexpr std::array<BoatShape, Boat::kKinds> kShapes = {{
    {12.0, {0, -1, -1}},
    {28.0, {1, 2, 3}},
    {40.0, {4, 5, 6}},
    {12.0, {0, -1, -1}},
}};
} // namespace

Boat::Boat() : MovingSprite()
{
    Clear();
}

void Boat::Clear()
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_flight.state = Sailing;
    m_ship = nullptr;
    m_timer = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_boatImage = nullptr;
    m_groundExplosions = nullptr;
    m_debris = nullptr;
    m_groundParticles = nullptr;
    m_groundAuras = nullptr;
    m_collisions = nullptr;
    m_parameters = nullptr;
    ClearPosition();
}

bool Boat::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
                      EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions, DebrisList* debris,
                      ParticleList* groundParticles, AuraList* groundAuras, Collisions* collisions,
                      const BoatParameters* parameters, std::uint16_t index)
{
    m_isInitialized = 0;
    Clear();
    // The pointers are stored inside the test, so a null one ends the chain with the earlier ones
    // already set. m_isInitialized is still 0 then, and Start refuses to run.
    if (!(m_general = general) || !(m_ship = ship) || !timer || !(m_enemyBullets = enemyBullets) ||
        !(m_enemyMissiles = enemyMissiles) || !(m_groundExplosions = groundExplosions) || !(m_debris = debris) ||
        !(m_groundParticles = groundParticles) || !(m_groundAuras = groundAuras) || !(m_collisions = collisions) ||
        !(m_parameters = parameters))
        return false;
    m_timer = timer;
    m_index = index;
    m_isInitialized = 1;
    m_isActive = 0;
    return true;
}

bool Boat::Start(std::int32_t kind, SpriteImage* image, double x, double y, double heading)
{
    // The old flight is dropped before the checks, so even a refused start loses it and leaves the
    // boat inactive.
    m_flight = {};
    m_isActive = 0;
    m_flight.kind = kind;
    if (!image || !m_isInitialized || kind < 0 || kind >= kKinds)
        return false;
    m_boatImage = image;
    VideoTimer* timer = m_timer;
    // This runs MovingSprite's own Clear, not the one of this class, as neither is virtual; the
    // list pointers therefore survive each start.
    if (!MovingSprite::Initialize(timer, image, kAltitude, 0.0))
        return false;
    m_flight.boatX = x;
    m_flight.boatY = y;
    m_flight.boatHeading = heading;
    m_flight.baseSpeed = Random::RandomRange(m_parameters->minimumVelocity, m_parameters->maximumVelocity);
    // Drawn in a statement of its own because C++ does not fix which operand of a product is
    // evaluated first, and the order of the random draws has to stay the same.
    const double sign = Random::RandomSign();
    m_flight.maximumYawRate = sign * Random::RandomRange(m_parameters->minimumYawRate, m_parameters->maximumYawRate);
    m_flight.boatSpeed = m_flight.baseSpeed;

    SetPlacement(x, y, 0.0);
    // The sprite's own speed stays 0, as the motion comes from m_flight. Its angle is 0 too until
    // the first Update copies the heading.
    SetSpeedAndHeading(0.0, 0.0);
    SetFrame(0);
    m_flight.halfWidth = image->GetHalfWidth();
    m_flight.halfHeight = image->GetHalfHeight();

    const BoatShape& shape = kShapes[static_cast<std::size_t>(kind)];
    m_flight.halfLength = shape.halfLength;
    for (std::size_t c = 0; c < 3; ++c) {
        const int record = shape.circles[c];
        // A record of -1 gives offset and squared radius 0, so kind 0 has one real circle and kind
        // 1 takes records 1, 2 and 3.
        m_flight.hitOffset[c] = record < 0 ? 0.0 : BoatHitCircles[static_cast<std::size_t>(record)].offset;
        m_flight.hitRadiusSquared[c] = record < 0 ? 0.0 : BoatHitCircles[static_cast<std::size_t>(record)].r2;
    }

    m_isActive = 1;
    m_flight.shields = m_flight.maxShields = m_parameters->shields[kind];
    return true;
}

void Boat::Update(std::int32_t command, double steeringDirection, double steeringStrength)
{
    if (command == Straight) {
        m_flight.steeringDirection = 0.0;
        m_flight.steeringStrength = 0.0;
    } else {
        m_flight.steeringDirection = steeringDirection;
        m_flight.steeringStrength = steeringStrength;
    }
    if (m_flight.state == Gone) {
        m_isActive = 0;
        return;
    }
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    if (m_flight.state == Sinking) {
        // The strict test lets the fade reach 1 but not pass it: sinking from 10.0, the fade is
        // 0.5 at 10.25 and 1.0 at 10.5, and any later time makes the boat Gone.
        if (now > m_flight.dyingStart + kSinkTime) {
            m_flight.state = Gone;
            m_isActive = 0;
            return;
        }
        m_flight.fade = (now - m_flight.dyingStart) / kSinkTime;
    } else {
        if (now >= m_flight.nextWake) {
            // Counted from now rather than from the missed time, so a long frame leaves one wake
            // instead of a burst.
            m_flight.nextWake = now + kWakeInterval;
            const double jx = Random::RandomRange(-3.0, 3.0);
            const double jy = Random::RandomRange(-3.0, 3.0);
            // With heading 0 and half length 28 the wake lies 28 behind the boat in y, give or
            // take 3 on both axes.
            m_groundParticles->AddWake(m_flight.boatX - (jx + TrigTable::Sin(m_flight.boatHeading) *
                                                         m_flight.halfLength),
                                       m_flight.boatY - (jy + TrigTable::Cos(m_flight.boatHeading) *
                                                         m_flight.halfLength));
        }

        if (command == Straight) {
            m_flight.turnRate = 0.0;
            m_flight.boatSpeed = m_flight.baseSpeed;
        } else {
            const double s = steeringStrength;
            // Steering trades speed for turn. With base speed 40, maximum rate 0.8 and strength
            // 0.25, the boat sails at 30 and turns at 0.2; a strength above 1 would make the speed
            // negative, so the boat stops and turns at the full rate.
            m_flight.boatSpeed = (1.0 - s) * m_flight.baseSpeed;
            if (m_flight.boatSpeed >= 0.0) {
                m_flight.turnRate = s * m_flight.maximumYawRate;
                // Signed: a maximum drawn negative gives the full rate.
                if (m_flight.maximumYawRate < m_flight.turnRate)
                    m_flight.turnRate = m_flight.maximumYawRate;
            } else {
                m_flight.turnRate = m_flight.maximumYawRate;
                m_flight.boatSpeed = 0.0;
            }
            // The command alone decides the side: a rate whose sign disagrees is flipped, so -0.8
            // under TurnUp becomes 0.8.
            if (command == TurnDown && m_flight.turnRate > 0.0)
                m_flight.turnRate = -m_flight.turnRate;
            else if (command == TurnUp && m_flight.turnRate < 0.0)
                m_flight.turnRate = -m_flight.turnRate;

            m_flight.boatHeading += dt * m_flight.turnRate;
            if (m_flight.boatHeading >= kFullTurn)
                m_flight.boatHeading -= kFullTurn;
            else if (m_flight.boatHeading < 0.0)
                m_flight.boatHeading += kFullTurn;
        }

        // The heading has already turned, so this step follows the new course.
        m_flight.boatX += dt * TrigTable::Sin(m_flight.boatHeading) * m_flight.boatSpeed;
        m_flight.boatY += dt * TrigTable::Cos(m_flight.boatHeading) * m_flight.boatSpeed;

        if (m_flight.shields < m_flight.maxShields) {
            // 0 means the smoke clock has not started: the first damaged frame only starts it, and
            // the first puff follows at least 0.1 s later.
            if (m_flight.lastSmoke == 0.0) {
                m_flight.lastSmoke = now;
            } else if (now >= m_flight.lastSmoke + kSmokeInterval) {
                m_flight.lastSmoke = now;
                m_groundParticles->AddDamageSmoke(m_flight.boatX, m_flight.boatY);
            }
        }
        m_flight.boatX = WorldGeometry::Fold(m_flight.boatX);
        m_flight.boatY = WorldGeometry::Fold(m_flight.boatY);
    }

    SetX(m_flight.boatX);
    SetY(m_flight.boatY);
    SetHeading(m_flight.boatHeading);

    if (m_flight.kind != kSail && m_isActive == 1 && m_flight.state == Sailing) {
        // Both weapons draw random delays, so swapping these calls would hand each the other's
        // numbers.
        FireGun(now);
        FireMissile(now);
    }
    // A sinking boat gets here as well and stays in the grid until it is gone.
    m_collisions->AddObject(GetX(), GetY(), m_flight.halfWidth, m_flight.halfHeight, 0, m_index, kCollisionKind);
}

bool Boat::AircraftInRange() const
{
    // A ship in any state but Flying counts as out of range, which disarms both weapons through
    // WeaponDue.
    return WorldGeometry::WithinWrappedBox(m_flight.boatX, m_flight.boatY, m_ship->GetX(), m_ship->GetY(),
                                           kFiringBox) &&
           m_ship->GetState() == ShipState::Flying;
}

// One weapon's cycle: disarmed outside the window, armed with the initial
// delay on the aircraft's return, then due at its time.
bool Boat::WeaponDue(double now, double& nextShot, double minimumInitial, double maximumInitial) const
{
    if (!AircraftInRange()) {
        nextShot = 0.0;
        return false;
    }
    // 0 marks a disarmed weapon. The frame that arms it returns false even when the drawn delay is
    // 0.
    if (nextShot == 0.0) {
        nextShot = now + Random::RandomRange(minimumInitial, maximumInitial);
        return false;
    }
    return now >= nextShot;
}

void Boat::FireGun(double now)
{
    const BoatParameters& p = *m_parameters;
    if (!WeaponDue(now, m_flight.nextGunShot, p.minimumInitialBulletTime, p.maximumInitialBulletTime))
        return;
    m_enemyBullets->Fire(kBulletKind, m_flight.boatX, m_flight.boatY);
    m_flight.nextGunShot = now + Random::RandomRange(p.minimumReloadBulletTime, p.maximumReloadBulletTime);
}

void Boat::FireMissile(double now)
{
    const BoatParameters& p = *m_parameters;
    if (!WeaponDue(now, m_flight.nextMissileShot, p.minimumInitialMissileTime, p.maximumInitialMissileTime))
        return;
    // Refused or not, the launcher reloads.
    m_enemyMissiles->Fire(m_flight.boatX, m_flight.boatY, m_flight.boatHeading);
    m_flight.nextMissileShot = now + Random::RandomRange(p.minimumReloadMissileTime, p.maximumReloadMissileTime);
}

void Boat::Draw()
{
    if (!m_isInitialized || !m_isActive)
        return;
    if (m_flight.state == Sailing)
        BaseSprite::Draw();
    else
        BaseSprite::DrawEffect(SpriteImage::EffectFade, m_flight.fade);
}

void Boat::DrawShadow()
{
    if (m_isInitialized && m_isActive)
        BaseSprite::DrawShadow();
}

bool Boat::TakeDamage(double amount)
{
    // Leaving Sailing blocks further hits, so one flight reports its sinking once and dyingStart
    // is not moved. Shields of 30 survive a hit of 29 but sink at 30.
    if (m_flight.state != Sailing)
        return false;
    m_flight.shields -= amount;
    if (m_flight.shields <= 0.0) {
        m_flight.state = Sinking;
        m_flight.dyingStart = m_timer->GetCurrentTime();
        return true;
    }
    return false;
}

void Boat::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(GetBoatX());
    h.Add(GetBoatY());
    h.Add(GetHeading());
    h.Add(GetBoatSpeed());
    h.Add(GetBaseSpeed());
    h.Add(GetMaximumYawRate());
    h.Add(GetTurnRate());
    h.Add(GetSteeringDirection());
    h.Add(GetSteeringStrength());
    h.Add(GetNextWake());
    h.Add(GetNextGunShot());
    h.Add(GetNextMissileShot());
    h.Add(GetLastSmoke());
    h.Add(GetShields());
    h.Add(GetDyingStart());
    // Adds the placement held by the sprite base, a copy that Update refreshes from the flight
    // values above.
    HashSprite(h, *this);
}
