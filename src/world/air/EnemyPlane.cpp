#include "world/air/EnemyPlane.h"

#include "game/WorldHash.h"
#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"

#include <cmath>

EnemyPlane::EnemyPlane() : MovingSprite()
{
    Clear();
}

void EnemyPlane::Clear()
{
    m_general = nullptr;
    m_ship = nullptr;
    m_planeTimer = nullptr;
    m_planeImage = nullptr;
    m_airExplosions = nullptr;
    m_debris = nullptr;
    m_airParticles = nullptr;
    m_grid = nullptr;
    m_isInitialized = 0;
    m_isActive = 0;
}

bool EnemyPlane::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* image,
                            ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles,
                            Collisions* grid, std::int32_t kind, std::int16_t formationIndex,
                            std::int16_t memberIndex, double shields, double gridX, double gridY,
                            double hitRadiusSquared, std::int32_t altitude)
{
    m_isInitialized = 0;
    m_isActive = 0;
    if (!(m_general = general) || !(m_ship = ship) || !(m_planeTimer = timer) || !(m_planeImage = image) ||
        !(m_airExplosions = airExplosions) || !(m_debris = debris) || !(m_airParticles = airParticles) ||
        !(m_grid = grid))
        return false;
    if (!MovingSprite::Initialize(timer, image, static_cast<double>(altitude), 0.0))
        return false;
    if (kind < 0 || kind >= kKinds) {
        m_kind = 0;
        return false;
    }
    m_kind = kind;
    m_isInitialized = 1;
    m_isActive = 1;
    m_state = Flying;
    m_shields = shields;
    m_maxShields = shields;
    m_lastSmokeTime = 0.0;
    m_gridX = gridX;
    m_gridY = gridY;
    m_hitRadiusSquared = hitRadiusSquared;
    m_formationIndex = formationIndex;
    m_memberIndex = memberIndex;
    m_halfWidth = 0.5 * static_cast<double>(image->GetWidth());
    m_halfHeight = 0.5 * static_cast<double>(image->GetHeight());
    m_dyingStart = 0.0;
    m_dyingEnd = 0.0;
    m_dyingVelocityX = 0.0; // a reused member keeps no drift of its last fall
    m_dyingVelocityY = 0.0;
    m_fade = 0.0;
    m_ramDamageToShip = 0.4 * ship->GetMaxShields();
    m_ramDamageToPlane = 0.2 * m_maxShields;
    return true;
}

double EnemyPlane::ArcHeading(double h, double gx, double gy, double r)
{
    const double lead = kGridStep * gy / (r - kGridStep * gx);
    if (!std::isfinite(lead))
        return h;
    double heading = h + lead;
    if (heading >= 6.283185307)
        heading -= 6.283185307;
    else if (heading < 0.0)
        heading += 6.283185307;
    return heading;
}

void EnemyPlane::Update(double referenceX, double referenceY, double heading, double turnRadius, double speed)
{
    if (!m_isActive)
        return;
    if (m_state == Flying)
        UpdateFlying(referenceX, referenceY, heading, turnRadius, speed);
    else if (m_state == Dying)
        UpdateDying();
}

void EnemyPlane::UpdateFlying(double referenceX, double referenceY, double heading, double turnRadius,
                              double speed)
{
    double s = 0.0;
    double c = 0.0;
    TrigTable::SinCos(heading, s, c);
    // Members may lie a little outside the world; the grid and drawing fold them.
    m_planeX = referenceX + kGridStep * (m_gridX * c + m_gridY * s);
    m_planeY = referenceY + kGridStep * (m_gridY * c - m_gridX * s);
    BaseSprite::SetX(m_planeX);
    BaseSprite::SetY(m_planeY);
    m_grid->AddObject(m_planeX, m_planeY, m_halfWidth, m_halfHeight, static_cast<std::uint16_t>(m_formationIndex),
                      static_cast<std::uint16_t>(m_memberIndex), kCollisionKind);

    m_planeHeading = ArcHeading(heading, m_gridX, m_gridY, turnRadius);
    MovingSprite::SetHeading(m_planeHeading);
    double flightSine = 0.0;
    double flightCosine = 0.0;
    TrigTable::SinCos(m_planeHeading, flightSine, flightCosine);
    m_flightVelocityX = flightSine * speed;
    m_flightVelocityY = flightCosine * speed;

    if (m_shields < m_maxShields) {
        const double now = m_planeTimer->GetCurrentTime();
        if (m_lastSmokeTime == 0.0) {
            m_lastSmokeTime = now;
        } else if (now >= m_lastSmokeTime + kSmokeInterval) {
            m_lastSmokeTime = now;
            m_airParticles->AddSmoke(m_planeX, m_planeY);
            if (m_kind == 4)
                m_airParticles->AddSmoke(m_planeX, m_planeY);
            m_airParticles->AddFire(m_planeX, m_planeY, 0.1);
        }
    }
    m_lastX = m_planeX;
    m_lastY = m_planeY;
}

void EnemyPlane::UpdateDying()
{
    const double now = m_planeTimer->GetCurrentTime();
    if (now > m_dyingEnd) {
        m_isActive = 0;
        m_state = Gone;
        return;
    }
    const double f = 1.0 - 4.5 * (now - m_dyingStart);
    if (f >= 0.0) {
        m_dyingVelocityX = f * m_flightVelocityX;
        m_dyingVelocityY = f * m_flightVelocityY;
    }
    const double dt = m_planeTimer->GetFrameTime();
    m_planeX += dt * m_dyingVelocityX;
    m_planeY += dt * m_dyingVelocityY;
    BaseSprite::SetX(m_planeX);
    BaseSprite::SetY(m_planeY);
    m_fade = (now - m_dyingStart) / kDyingTime;
    if (m_fade > 1.0)
        m_fade = 1.0;
    m_lastX = m_planeX;
    m_lastY = m_planeY;
}

void EnemyPlane::Draw()
{
    if (!m_isActive)
        return;
    if (m_state == Dying)
        BaseSprite::DrawEffect(10, m_fade);
    else
        BaseSprite::Draw();
}

void EnemyPlane::DrawShadow()
{
    if (m_isActive)
        BaseSprite::DrawShadow();
}

bool EnemyPlane::TakeDamage(double amount)
{
    if (!m_isActive)
        return false;
    m_shields -= amount;
    if (m_shields < 0.0) {
        const double now = m_planeTimer->GetCurrentTime();
        m_state = Dying;
        m_dyingStart = now;
        m_dyingEnd = now + kDyingTime;
        return true;
    }
    return false;
}

void EnemyPlane::SetActive(bool active)
{
    m_isActive = active ? 1 : 0;
    if (!active)
        m_state = Gone;
}

bool EnemyPlane::SetKind(std::int32_t kind)
{
    if (kind < 0 || kind >= kKinds)
        return false;
    m_kind = kind;
    return true;
}

void EnemyPlane::SetImage(SpriteImage* image)
{
    if (!image)
        return;
    m_planeImage = image;
    BaseSprite::SetImage(image);
}

void EnemyPlane::HashInto(WorldHash& h) const
{
    // A fallen member adds only that it has fallen.
    h.Add(static_cast<std::int64_t>(IsAlive()));
    if (!IsAlive())
        return;
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(static_cast<std::int64_t>(GetKind()));
    for (double v : {GetX(), GetY(), GetHeading(), GetShields(), GetMaxShields(), GetLastSmokeTime(), GetDyingStart(),
                     GetDyingVelocityX(), GetDyingVelocityY()})
        h.Add(v);
}
