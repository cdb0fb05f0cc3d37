/*
 * Places, damages and removes a single formation aircraft. Initialize fills a fresh flight record
 * and makes the plane active; Update then either follows the formation's reference values or, once
 * TakeDamage has brought the shields below zero, runs the short fall. The flying step records the
 * velocity that the dying step later scales down, so the fall continues the last course. Position
 * is kept in the flight record and copied to the base sprite for drawing.
 */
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
    // The whole record goes back to its defaults before any check, so after a failed set-up the
    // state reads Gone and GetX and GetY read 0.
    m_flight = {};
    m_isInitialized = 0;
    m_isActive = 0;
    if (!(m_general = general) || !(m_ship = ship) || !(m_planeTimer = timer) || !(m_planeImage = image) ||
        !(m_airExplosions = airExplosions) || !(m_debris = debris) || !(m_airParticles = airParticles) ||
        !(m_grid = grid))
        return false;
    // The sprite is set up before the kind is checked, so a refused kind leaves a prepared sprite
    // but an inactive plane.
    if (!MovingSprite::Initialize(timer, image, static_cast<double>(altitude), 0.0))
        return false;
    if (kind < 0 || kind >= kKinds) {
        m_flight.kind = 0;
        return false;
    }
    m_flight.kind = kind;
    m_isInitialized = 1;
    m_isActive = 1;
    m_flight.state = Flying;
    m_flight.shields = shields;
    m_flight.maxShields = shields;
    // Zero doubles as the mark for "no damage noticed yet" in UpdateFlying.
    m_flight.lastSmokeTime = 0.0;
    m_flight.gridX = gridX;
    m_flight.gridY = gridY;
    m_flight.hitRadiusSquared = hitRadiusSquared;
    m_flight.formationIndex = formationIndex;
    m_flight.memberIndex = memberIndex;
    m_flight.halfWidth = 0.5 * static_cast<double>(image->GetWidth());
    m_flight.halfHeight = 0.5 * static_cast<double>(image->GetHeight());
    m_flight.dyingStart = 0.0;
    m_flight.dyingEnd = 0.0;
    m_flight.dyingVelocityX = 0.0; // a reused member keeps no drift of its last fall
    m_flight.dyingVelocityY = 0.0;
    m_flight.fade = 0.0;
    // Both ram damages are fixed here and do not follow later changes of the ship's maximum. With
    // a ship maximum of 100 and plane shields of 50, the ship's share is 40 and the plane's 10.
    m_flight.ramDamageToShip = 0.4 * ship->GetMaxShields();
    m_flight.ramDamageToPlane = 0.2 * m_flight.maxShields;
    return true;
}

double EnemyPlane::ArcHeading(double h, double gx, double gy, double r)
{
    // Distance along the course divided by the member's own radius gives an angle in radians. With
    // r = 320 and gy = 1, a member at gx = 0 leads by 32 / 320 = 0.1, while one at gx = 5 sits on
    // radius 160 and leads by 0.2.
    const double lead = kGridStep * gy / (r - kGridStep * gx);
    if (!std::isfinite(lead))
        return h;
    double heading = h + lead;
    // One fold is enough while h lies in [0, 2 pi) and the lead is under a full turn: 6.2 + 0.2 =
    // 6.4 becomes about 0.117. A larger lead would leave the result out of range.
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
    if (m_flight.state == Flying)
        UpdateFlying(referenceX, referenceY, heading, turnRadius, speed);
    else if (m_flight.state == Dying)
        UpdateDying();
}

void EnemyPlane::UpdateFlying(double referenceX, double referenceY, double heading, double turnRadius,
                              double speed)
{
    double s = 0.0;
    double c = 0.0;
    // Rotates the grid slot by the heading, which is measured from +y towards +x. At heading 0 the
    // slot (1, 2) lies at (+32, +64) from the reference point; at a quarter turn it lies at (+64,
    // -32).
    TrigTable::SinCos(heading, s, c);
    // Members may lie a little outside the world; the grid and drawing fold them.
    m_flight.planeX = referenceX + kGridStep * (m_flight.gridX * c + m_flight.gridY * s);
    m_flight.planeY = referenceY + kGridStep * (m_flight.gridY * c - m_flight.gridX * s);
    BaseSprite::SetX(m_flight.planeX);
    BaseSprite::SetY(m_flight.planeY);
    // Only the flying step registers the plane, so a dying one no longer enters the grid.
    m_grid->AddObject(m_flight.planeX, m_flight.planeY, m_flight.halfWidth, m_flight.halfHeight,
                      static_cast<std::uint16_t>(m_flight.formationIndex),
                      static_cast<std::uint16_t>(m_flight.memberIndex), kCollisionKind);

    m_flight.planeHeading = ArcHeading(heading, m_flight.gridX, m_flight.gridY, turnRadius);
    MovingSprite::SetHeading(m_flight.planeHeading);
    double flightSine = 0.0;
    double flightCosine = 0.0;
    TrigTable::SinCos(m_flight.planeHeading, flightSine, flightCosine);
    // Sine goes with x and cosine with y because heading 0 points along +y. The member's own arc
    // heading is used, not the formation's, and UpdateDying starts its drift from this velocity.
    m_flight.flightVelocityX = flightSine * speed;
    m_flight.flightVelocityY = flightCosine * speed;

    if (m_flight.shields < m_flight.maxShields) {
        const double now = m_planeTimer->GetCurrentTime();
        // The first step that finds damage only starts the clock, so the first puff comes at least
        // kSmokeInterval later.
        if (m_flight.lastSmokeTime == 0.0) {
            m_flight.lastSmokeTime = now;
        } else if (now >= m_flight.lastSmokeTime + kSmokeInterval) {
            // Restarting from now, not from the missed due time, gives at most one emission per
            // step; a long frame is not made up for.
            m_flight.lastSmokeTime = now;
            m_airParticles->AddSmoke(m_flight.planeX, m_flight.planeY);
            if (m_flight.kind == 4)
                m_airParticles->AddSmoke(m_flight.planeX, m_flight.planeY);
            m_airParticles->AddFire(m_flight.planeX, m_flight.planeY, 0.1);
        }
    }
    m_flight.lastX = m_flight.planeX;
    m_flight.lastY = m_flight.planeY;
}

void EnemyPlane::UpdateDying()
{
    const double now = m_planeTimer->GetCurrentTime();
    if (now > m_flight.dyingEnd) {
        m_isActive = 0;
        m_flight.state = Gone;
        return;
    }
    // The factor falls from 1 to 0 in 1 / 4.5, about 0.22 s: after 0.1 s it is 0.55. Beyond that
    // it is negative, and skipping the update keeps the last velocity instead of reversing the
    // drift.
    const double f = 1.0 - 4.5 * (now - m_flight.dyingStart);
    if (f >= 0.0) {
        m_flight.dyingVelocityX = f * m_flight.flightVelocityX;
        m_flight.dyingVelocityY = f * m_flight.flightVelocityY;
    }
    const double dt = m_planeTimer->GetFrameTime();
    m_flight.planeX += dt * m_flight.dyingVelocityX;
    m_flight.planeY += dt * m_flight.dyingVelocityY;
    BaseSprite::SetX(m_flight.planeX);
    BaseSprite::SetY(m_flight.planeY);
    m_flight.fade = (now - m_flight.dyingStart) / kDyingTime;
    // Guards the effect strength against rounding just above 1 at the very end of the fall.
    if (m_flight.fade > 1.0)
        m_flight.fade = 1.0;
    m_flight.lastX = m_flight.planeX;
    m_flight.lastY = m_flight.planeY;
}

void EnemyPlane::Draw()
{
    if (!m_isActive)
        return;
    if (m_flight.state == Dying)
        BaseSprite::DrawEffect(10, m_flight.fade);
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
    m_flight.shields -= amount;
    // Strictly below zero: a plane with shields 10 that takes 10 flies on with 0, and the next
    // positive damage brings it down.
    if (m_flight.shields < 0.0) {
        const double now = m_planeTimer->GetCurrentTime();
        m_flight.state = Dying;
        m_flight.dyingStart = now;
        // Both times come from one clock reading, so the fade in UpdateDying reaches 1 just as the
        // plane is due to go.
        m_flight.dyingEnd = now + kDyingTime;
        return true;
    }
    return false;
}

void EnemyPlane::SetActive(bool active)
{
    m_isActive = active ? 1 : 0;
    // Only deactivation touches the state; activating leaves it as it stands.
    if (!active)
        m_flight.state = Gone;
}

bool EnemyPlane::SetKind(std::int32_t kind)
{
    if (kind < 0 || kind >= kKinds)
        return false;
    m_flight.kind = kind;
    return true;
}

void EnemyPlane::SetImage(SpriteImage* image)
{
    if (!image)
        return;
    // The pointer is held twice: GetPlaneImage returns this one, while the base sprite gets its
    // own through the call below.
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
