/*
 * Runs one gun site on an island through a level. Initialize binds it to its collaborators once,
 * Start puts it up with fresh flight state, and Update, Draw and TakeDamage then work from the
 * destroyed flag. A destroyed site keeps its place and draws the dead base, but no longer
 * animates, turns its turret or registers for collisions.
 */
#include "world/surface/LandInstallation.h"

#include "game/WorldHash.h"
#include "platform/VideoTimer.h"

void LandInstallation::Clear()
{
    ClearInstallation();
    m_landFlight.destroyed = 0;
    m_deadBaseImage = nullptr;
}

bool LandInstallation::Initialize(PlayerShip* ship, VideoTimer* timer, const InstallationParameters* parameters,
                                  EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles,
                                  ExplosionList* groundExplosions, DebrisList* debris, ParticleList* groundParticles,
                                  AuraList* groundAuras, Collisions* collisions, std::uint16_t index)
{
    m_initialized = 0;
    Clear();
    if (!Bind(ship, timer, parameters, enemyBullets, enemyMissiles, groundExplosions, debris, groundParticles,
              groundAuras, collisions, index))
        return false;
    m_initialized = 1;
    m_active = 0;
    return true;
}

bool LandInstallation::Start(std::int32_t kind, SpriteImage* liveBase, SpriteImage* liveTop, SpriteImage* deadBase,
                             double x, double y, double angle)
{
    // Resetting before the checks means a refused start still leaves the slot inactive, with
    // nothing of its last flight.
    m_landFlight = {};
    m_active = 0;
    if (!m_initialized || !liveBase || !liveTop || !deadBase)
        return false;
    m_deadBaseImage = deadBase;
    if (!StartSprites(liveBase, liveTop))
        return false;
    StartStanding(kind, x, y, angle);
    return true;
}

void LandInstallation::Update()
{
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    if (!m_landFlight.destroyed) {
        Animate(dt, kFramesPerSecond);
        MoveTurret(now, dt);
        Register(kCollisionKind);
    }
    // Also runs for a wreck, with the standing flag false.
    FiringWindow(now, m_landFlight.destroyed == 0, BulletKindOf(m_flight.kind));
}

void LandInstallation::Draw()
{
    if (!m_initialized || !m_active)
        return;
    m_base.Draw();
    if (!m_landFlight.destroyed)
        m_turret.Draw();
}

bool LandInstallation::TakeDamage(double amount)
{
    if (!m_active || m_landFlight.destroyed)
        return false;
    m_flight.shields -= amount;
    // Strictly below zero: shields of 10 survive a hit of 10, and the next hit of 0.5 destroys the
    // site.
    if (m_flight.shields < 0.0) {
        m_landFlight.destroyed = 1;
        m_base.SetImage(m_deadBaseImage);
        return true;
    }
    return false;
}

void LandInstallation::HashInto(WorldHash& h) const
{
    Installation::HashInto(h);
    h.Add(static_cast<std::int64_t>(IsDestroyed()));
}
