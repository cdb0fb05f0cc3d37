#include "world/surface/Installation.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/effects/AuraList.h"
#include "world/combat/Collisions.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"

#include <cmath>

void Installation::ClearInstallation()
{
    m_initialized = 0;
    m_active = 0;
    m_warningPending = 0;
    m_ship = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_timer = nullptr;
    m_liveBaseImage = nullptr;
    m_liveTopImage = nullptr;
    m_parameters = nullptr;
    m_groundExplosions = nullptr;
    m_debris = nullptr;
    m_groundParticles = nullptr;
    m_groundAuras = nullptr;
    m_collisions = nullptr;
    m_x = 0.0;
    m_y = 0.0;
    m_base.ClearPosition();
    m_turret.ClearPosition();
}

bool Installation::Bind(PlayerShip* ship, VideoTimer* timer, const InstallationParameters* parameters,
                        EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions,
                        DebrisList* debris, ParticleList* groundParticles, AuraList* groundAuras,
                        Collisions* collisions, std::uint16_t index)
{
    if (!(m_ship = ship) || !(m_timer = timer) || !(m_parameters = parameters) || !(m_enemyBullets = enemyBullets) ||
        !(m_enemyMissiles = enemyMissiles) || !(m_groundExplosions = groundExplosions) || !(m_debris = debris) ||
        !(m_groundParticles = groundParticles) || !(m_groundAuras = groundAuras) || !(m_collisions = collisions))
        return false;
    m_index = index;
    return true;
}

bool Installation::StartSprites(SpriteImage* liveBase, SpriteImage* liveTop)
{
    m_liveBaseImage = liveBase;
    m_liveTopImage = liveTop;
    return m_base.Initialize(m_timer, liveBase, 0.0, 0.0) && m_turret.Initialize(m_timer, liveTop, 0.0, 0.0);
}

void Installation::StartStanding(std::int32_t kind, double x, double y, double angle)
{
    m_active = 1;
    m_kind = kind;
    SetPosition(x, y, angle);
    m_turretAngle = angle;
    m_baseFramePosition = 0.0;
    m_turretFramePosition = 0.0;
    m_halfWidth = m_liveBaseImage->GetHalfWidth();
    m_halfHeight = m_liveBaseImage->GetHalfHeight();
    m_shields = m_maxShields = m_parameters->shields;
    m_lastSmoke = 0.0;
    m_nextShot = 0.0;
    m_warningPending = 1;
}

void Installation::SetPosition(double x, double y, double angle)
{
    m_x = x;
    m_y = y;
    m_base.SetPlacement(x, y, angle);
    m_turret.SetPlacement(x, y, angle);
}

namespace {
// One animation's position moved on and wrapped at the sheet's frame count;
// the sprite shows its whole part.
void AdvanceFrame(double& position, double frames, double dt, double framesPerSecond, BaseSprite& sprite)
{
    position += dt * framesPerSecond;
    if (position >= frames)
        position -= frames;
    // A sheet of no frames leaves nothing to show; the position stays small.
    if (position >= 0.0 && position < 65536.0)
        sprite.SetFrame(static_cast<std::uint16_t>(position));
}
} // namespace

void Installation::Animate(double dt, double framesPerSecond)
{
    AdvanceFrame(m_baseFramePosition, m_liveBaseImage->GetNumberFrames(), dt, framesPerSecond, m_base);
    AdvanceFrame(m_turretFramePosition, m_liveTopImage->GetNumberFrames(), dt, framesPerSecond, m_turret);
}

bool Installation::AircraftInRange() const
{
    return WorldGeometry::WithinWrappedBox(m_x, m_y, m_ship->GetDrawnX(), m_ship->GetDrawnY(), kFiringBox) &&
           m_ship->GetState() == ShipState::Flying;
}

void Installation::MoveTurret(double now, double dt)
{
    if (m_kind == 0 || m_kind == 1) {
        m_turretAngle += dt * kSpinRate;
        if (m_turretAngle >= kFullTurn)
            m_turretAngle -= kFullTurn;
    } else if (AircraftInRange()) {
        double bearing = WorldGeometry::DirectionOf(WorldGeometry::WrappedDeltaY(m_y, m_ship->GetDrawnY()),
                                                    WorldGeometry::WrappedDeltaX(m_x, m_ship->GetDrawnX()));
        if (bearing < 0.0)
            bearing += kFullTurn;
        else if (bearing >= kFullTurn)
            bearing -= kFullTurn;
        double diff = bearing - m_turretAngle;
        if (diff > kHalfTurn)
            diff -= kFullTurn;
        else if (diff < -kHalfTurn)
            diff += kFullTurn;
        const double step = dt * kAimRate;
        if (std::fabs(diff) < step)
            m_turretAngle += diff;
        else
            m_turretAngle += diff > 0.0 ? step : -step;
        if (m_turretAngle < 0.0)
            m_turretAngle += kFullTurn;
        else if (m_turretAngle >= kFullTurn)
            m_turretAngle -= kFullTurn;

        if (std::fabs(diff) < kAimTolerance && now > m_nextShot) {
            const double t = m_turretAngle;
            const double c = TrigTable::Cos(t);
            const double s = TrigTable::Sin(t);
            if (m_kind == 2) {
                FireDirected(m_x + kBarrelOffset * c, m_y - kBarrelOffset * s, t + kBarrelSpread);
                // The left barrel is lost with the first damage.
                if (m_shields == m_maxShields)
                    FireDirected(m_x - kBarrelOffset * c, m_y + kBarrelOffset * s, t - kBarrelSpread);
            } else {
                FireMissile(m_x, m_y, t);
            }
            m_nextShot = now + Random::RandomRange(m_parameters->minimumReloadTime, m_parameters->maximumReloadTime);
        }
    }

    if (m_shields < m_maxShields) {
        if (m_lastSmoke == 0.0) {
            m_lastSmoke = now;
        } else if (now >= m_lastSmoke + kSmokeInterval) {
            m_lastSmoke = now;
            m_groundParticles->AddDamageSmoke(m_x - 4.0, m_y - 4.0);
        }
    }
    m_turret.SetAngle(m_turretAngle);
}

void Installation::Register(std::uint16_t collisionKind)
{
    m_collisions->AddObject(m_x, m_y, m_halfWidth, m_halfHeight, 0, m_index, collisionKind);
}

void Installation::FiringWindow(double now, bool canFire, std::int32_t bulletKind)
{
    if (!AircraftInRange()) {
        m_nextShot = 0.0;
        return;
    }
    if (m_kind == 2 || m_kind == 3 || !canFire)
        return;
    if (m_nextShot == 0.0) {
        m_nextShot =
            now + Random::RandomRange(m_parameters->minimumInitialFireTime, m_parameters->maximumInitialFireTime);
        return;
    }
    if (m_warningPending == 1 && m_nextShot - kWarningLead < now) {
        m_groundAuras->SpawnAura(kWarningAuraKind, m_x, m_y);
        m_warningPending = 0;
    }
    if (now >= m_nextShot) {
        FireAimed(bulletKind, m_x, m_y);
        m_nextShot = now + Random::RandomRange(m_parameters->minimumReloadTime, m_parameters->maximumReloadTime);
        m_warningPending = 1;
    }
}

// A full list refuses the shot; the reload is drawn all the same.
void Installation::FireAimed(std::int32_t bulletKind, double x, double y)
{
    m_enemyBullets->Fire(bulletKind, x, y);
}

void Installation::FireDirected(double x, double y, double heading)
{
    m_enemyBullets->FireDirected(x, y, heading);
}

void Installation::FireMissile(double x, double y, double heading)
{
    m_enemyMissiles->Fire(x, y, heading);
}

void Installation::ReadLevel(General& general, const InstallationTables& tables, const InstallationLayout& layout,
                             InstallationParameters& parameters, std::int32_t& count,
                             std::array<std::int32_t, kKinds>& firstLevels)
{
    parameters.minimumInitialFireTime = general.GetParameter(tables.minimumInitialFireTime);
    parameters.maximumInitialFireTime = general.GetParameter(tables.maximumInitialFireTime);
    parameters.minimumReloadTime = general.GetParameter(tables.minimumReloadTime);
    parameters.maximumReloadTime = general.GetParameter(tables.maximumReloadTime);
    parameters.shields = general.GetParameter(tables.shields);

    int level = general.GetLevel();
    level = level < 0 ? 0 : (level >= kLevelCount ? kLevelCount - 1 : level);
    count = 0;
    for (std::int32_t kind : layout[static_cast<std::size_t>(level)]) {
        if (kind < 0 || kind >= kKinds)
            break;
        ++count;
    }
    for (std::int32_t k = 0; k < kKinds; ++k) {
        firstLevels[static_cast<std::size_t>(k)] = -1;
        for (int l = 0; l < kLevelCount && firstLevels[static_cast<std::size_t>(k)] < 0; ++l)
            for (std::int32_t kind : layout[static_cast<std::size_t>(l)])
                if (kind == k) {
                    firstLevels[static_cast<std::size_t>(k)] = l;
                    break;
                }
    }
}

bool Installation::AppearsInLevel(const General* general, const std::array<std::int32_t, kKinds>& firstLevels,
                                  std::int32_t kind)
{
    if (!general || kind < 0 || kind >= kKinds)
        return false;
    return general->GetLevel() == firstLevels[static_cast<std::size_t>(kind)];
}
