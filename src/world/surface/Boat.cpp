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

#include <array>
#include <cstddef>

namespace {
// Per kind: the stern's distance (the bomb box half size) and the records of
// BoatHitCircles for circles 1..3 (-1: no circle).
struct BoatShape {
    double halfLength;
    std::array<int, 3> circles;
};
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
    m_state = Sailing;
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
    m_isActive = 0;
    m_kind = kind;
    m_state = Sailing;
    if (!image || !m_isInitialized || kind < 0 || kind >= kKinds)
        return false;
    m_boatImage = image;
    VideoTimer* timer = m_timer;
    if (!MovingSprite::Initialize(timer, image, kAltitude, 0.0))
        return false;
    m_boatX = x;
    m_boatY = y;
    m_boatHeading = heading;
    m_baseSpeed = Random::RandomRange(m_parameters->minimumVelocity, m_parameters->maximumVelocity);
    const double sign = Random::RandomSign();
    m_maximumYawRate = sign * Random::RandomRange(m_parameters->minimumYawRate, m_parameters->maximumYawRate);
    m_boatSpeed = m_baseSpeed;
    m_turnRate = 0.0;

    SetPlacement(x, y, 0.0);
    SetSpeedAndHeading(0.0, 0.0);
    SetFrame(0);
    m_halfWidth = image->GetHalfWidth();
    m_halfHeight = image->GetHalfHeight();

    const BoatShape& shape = kShapes[static_cast<std::size_t>(kind)];
    m_halfLength = shape.halfLength;
    for (std::size_t c = 0; c < 3; ++c) {
        const int record = shape.circles[c];
        m_hitOffset[c] = record < 0 ? 0.0 : BoatHitCircles[static_cast<std::size_t>(record)].offset;
        m_hitRadiusSquared[c] = record < 0 ? 0.0 : BoatHitCircles[static_cast<std::size_t>(record)].r2;
    }

    m_isActive = 1;
    m_shields = m_maxShields = m_parameters->shields[kind];
    m_lastSmoke = 0.0;
    m_nextWake = 0.0;
    m_nextGunShot = 0.0;
    m_nextMissileShot = 0.0;
    m_fade = 0.0;
    m_dyingStart = 0.0;
    m_steeringDirection = 0.0;
    m_steeringStrength = 0.0;
    return true;
}

void Boat::Update(std::int32_t command, double steeringDirection, double steeringStrength)
{
    if (command == Straight) {
        m_steeringDirection = 0.0;
        m_steeringStrength = 0.0;
    } else {
        m_steeringDirection = steeringDirection;
        m_steeringStrength = steeringStrength;
    }
    if (m_state == Gone) {
        m_isActive = 0;
        return;
    }
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    if (m_state == Sinking) {
        if (now > m_dyingStart + kSinkTime) {
            m_state = Gone;
            m_isActive = 0;
            return;
        }
        m_fade = (now - m_dyingStart) / kSinkTime;
    } else {
        if (now >= m_nextWake) {
            m_nextWake = now + kWakeInterval;
            const double jx = Random::RandomRange(-3.0, 3.0);
            const double jy = Random::RandomRange(-3.0, 3.0);
            m_groundParticles->AddWake(m_boatX - (jx + TrigTable::Sin(m_boatHeading) * m_halfLength),
                                       m_boatY - (jy + TrigTable::Cos(m_boatHeading) * m_halfLength));
        }

        if (command == Straight) {
            m_turnRate = 0.0;
            m_boatSpeed = m_baseSpeed;
        } else {
            const double s = steeringStrength;
            m_boatSpeed = (1.0 - s) * m_baseSpeed;
            if (m_boatSpeed >= 0.0) {
                m_turnRate = s * m_maximumYawRate;
                // Signed: a maximum drawn negative gives the full rate.
                if (m_maximumYawRate < m_turnRate)
                    m_turnRate = m_maximumYawRate;
            } else {
                m_turnRate = m_maximumYawRate;
                m_boatSpeed = 0.0;
            }
            if (command == TurnDown && m_turnRate > 0.0)
                m_turnRate = -m_turnRate;
            else if (command == TurnUp && m_turnRate < 0.0)
                m_turnRate = -m_turnRate;

            m_boatHeading += dt * m_turnRate;
            if (m_boatHeading >= kFullTurn)
                m_boatHeading -= kFullTurn;
            else if (m_boatHeading < 0.0)
                m_boatHeading += kFullTurn;
        }

        m_boatX += dt * TrigTable::Sin(m_boatHeading) * m_boatSpeed;
        m_boatY += dt * TrigTable::Cos(m_boatHeading) * m_boatSpeed;

        if (m_shields < m_maxShields) {
            if (m_lastSmoke == 0.0) {
                m_lastSmoke = now;
            } else if (now >= m_lastSmoke + kSmokeInterval) {
                m_lastSmoke = now;
                m_groundParticles->AddDamageSmoke(m_boatX, m_boatY);
            }
        }
        m_boatX = WorldGeometry::Fold(m_boatX);
        m_boatY = WorldGeometry::Fold(m_boatY);
    }

    SetX(m_boatX);
    SetY(m_boatY);
    SetHeading(m_boatHeading);

    if (m_kind != kSail && m_isActive == 1 && m_state == Sailing) {
        FireGun(now);
        FireMissile(now);
    }
    m_collisions->AddObject(GetX(), GetY(), m_halfWidth, m_halfHeight, 0, m_index, kCollisionKind);
}

bool Boat::AircraftInRange() const
{
    return WorldGeometry::WithinWrappedBox(m_boatX, m_boatY, m_ship->GetX(), m_ship->GetY(), kFiringBox) &&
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
    if (nextShot == 0.0) {
        nextShot = now + Random::RandomRange(minimumInitial, maximumInitial);
        return false;
    }
    return now >= nextShot;
}

void Boat::FireGun(double now)
{
    const BoatParameters& p = *m_parameters;
    if (!WeaponDue(now, m_nextGunShot, p.minimumInitialBulletTime, p.maximumInitialBulletTime))
        return;
    m_enemyBullets->Fire(kBulletKind, m_boatX, m_boatY);
    m_nextGunShot = now + Random::RandomRange(p.minimumReloadBulletTime, p.maximumReloadBulletTime);
}

void Boat::FireMissile(double now)
{
    const BoatParameters& p = *m_parameters;
    if (!WeaponDue(now, m_nextMissileShot, p.minimumInitialMissileTime, p.maximumInitialMissileTime))
        return;
    // Refused or not, the launcher reloads.
    m_enemyMissiles->Fire(m_boatX, m_boatY, m_boatHeading);
    m_nextMissileShot = now + Random::RandomRange(p.minimumReloadMissileTime, p.maximumReloadMissileTime);
}

void Boat::Draw()
{
    if (!m_isInitialized || !m_isActive)
        return;
    if (m_state == Sailing)
        BaseSprite::Draw();
    else
        BaseSprite::DrawEffect(SpriteImage::EffectFade, m_fade);
}

void Boat::DrawShadow()
{
    if (m_isInitialized && m_isActive)
        BaseSprite::DrawShadow();
}

bool Boat::TakeDamage(double amount)
{
    if (m_state != Sailing)
        return false;
    m_shields -= amount;
    if (m_shields <= 0.0) {
        m_state = Sinking;
        m_dyingStart = m_timer->GetCurrentTime();
        return true;
    }
    return false;
}
