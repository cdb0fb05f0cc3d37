/*
 * Runs a fixed gun site: its two sprites, its turret, its smoke and its shots. Bind and
 * StartSprites have to succeed before StartStanding, which reads the base image and the
 * parameters; after that the owner calls Animate, MoveTurret, FiringWindow and Register.
 * MoveTurret fires for kinds 2 and 3 and FiringWindow for kinds 0 and 1, but both work on the same
 * nextShot time, where 0 means disarmed. ReadLevel and AppearsInLevel are static and serve the
 * list that owns the sites.
 */
#include "world/surface/Installation.h"

#include "game/General.h"
#include "game/WorldHash.h"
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
    m_flight.warningPending = 0;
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
    m_flight.x = 0.0;
    m_flight.y = 0.0;
    m_base.ClearPosition();
    m_turret.ClearPosition();
}

// Stores each pointer as it is tested, so a failure leaves the earlier ones set and the index
// unchanged. Success does not raise m_initialized; that is left to the caller.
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

// The flight is replaced first, which zeroes the frame positions, the smoke time and nextShot.
// Shields are copied, so a later change of the parameters doesn't touch a standing site, while the
// fire times are read through the pointer at each draw.
void Installation::StartStanding(std::int32_t kind, double x, double y, double angle)
{
    m_flight = {};
    m_active = 1;
    m_flight.kind = kind;
    SetPosition(x, y, angle);
    m_flight.turretAngle = angle;
    m_flight.halfWidth = m_liveBaseImage->GetHalfWidth();
    m_flight.halfHeight = m_liveBaseImage->GetHalfHeight();
    m_flight.shields = m_flight.maxShields = m_parameters->shields;
    m_flight.warningPending = 1;
}

// Position is held in the flight and in both sprites: GetX and GetY answer from the base sprite,
// range and shots use the flight. Move a site only through here to keep them equal.
void Installation::SetPosition(double x, double y, double angle)
{
    m_flight.x = x;
    m_flight.y = y;
    m_base.SetPlacement(x, y, angle);
    m_turret.SetPlacement(x, y, angle);
}

namespace {
// One animation's position moved on and wrapped at the sheet's frame count;
// the sprite shows its whole part.
void AdvanceFrame(double& position, double frames, double dt, double framesPerSecond, BaseSprite& sprite)
{
    // With 8 frames, position 7.9, dt 0.02 and rate 10 the sum is 8.1, which wraps to 0.1 and
    // shows frame 0. The fraction is kept, so the speed holds at any step length.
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
    AdvanceFrame(m_flight.baseFramePosition, m_liveBaseImage->GetNumberFrames(), dt, framesPerSecond, m_base);
    AdvanceFrame(m_flight.turretFramePosition, m_liveTopImage->GetNumberFrames(), dt, framesPerSecond, m_turret);
}

bool Installation::AircraftInRange() const
{
    return WorldGeometry::WithinWrappedBox(m_flight.x, m_flight.y, m_ship->GetDrawnX(), m_ship->GetDrawnY(),
                                           kFiringBox) &&
           m_ship->GetState() == ShipState::Flying;
}

void Installation::MoveTurret(double now, double dt)
{
    // The spin is for show: the shots of these kinds come from FiringWindow, which passes no
    // angle.
    if (m_flight.kind == 0 || m_flight.kind == 1) {
        m_flight.turretAngle += dt * kSpinRate;
        if (m_flight.turretAngle >= kFullTurn)
            m_flight.turretAngle -= kFullTurn;
    } else if (AircraftInRange()) {
        double bearing = WorldGeometry::DirectionOf(WorldGeometry::WrappedDeltaY(m_flight.y, m_ship->GetDrawnY()),
                                                    WorldGeometry::WrappedDeltaX(m_flight.x, m_ship->GetDrawnX()));
        if (bearing < 0.0)
            bearing += kFullTurn;
        else if (bearing >= kFullTurn)
            bearing -= kFullTurn;
        // Taken the shorter way round: turret 6.1 and bearing 0.2 give -5.9, which becomes about
        // 0.38, a small turn up through zero.
        double diff = bearing - m_flight.turretAngle;
        if (diff > kHalfTurn)
            diff -= kFullTurn;
        else if (diff < -kHalfTurn)
            diff += kFullTurn;
        const double step = dt * kAimRate;
        // A remainder smaller than one step is taken whole, so the turret settles on the bearing
        // and doesn't swing past it.
        if (std::fabs(diff) < step)
            m_flight.turretAngle += diff;
        else
            m_flight.turretAngle += diff > 0.0 ? step : -step;
        if (m_flight.turretAngle < 0.0)
            m_flight.turretAngle += kFullTurn;
        else if (m_flight.turretAngle >= kFullTurn)
            m_flight.turretAngle -= kFullTurn;

        // diff is the error before this step's turn, while the shot leaves along the angle after
        // it. These kinds skip the initial delay: with nextShot at 0 they fire as soon as they are
        // aimed.
        if (std::fabs(diff) < kAimTolerance && now > m_flight.nextShot) {
            const double t = m_flight.turretAngle;
            const double c = TrigTable::Cos(t);
            const double s = TrigTable::Sin(t);
            if (m_flight.kind == 2) {
                // At angle 0 this barrel sits 4 units along +x from the centre and fires 5 degrees
                // to the plus side; the other mirrors it.
                FireDirected(m_flight.x + kBarrelOffset * c, m_flight.y - kBarrelOffset * s, t + kBarrelSpread);
                // The left barrel is lost with the first damage.
                if (m_flight.shields == m_flight.maxShields)
                    FireDirected(m_flight.x - kBarrelOffset * c, m_flight.y + kBarrelOffset * s, t - kBarrelSpread);
            } else {
                FireMissile(m_flight.x, m_flight.y, t);
            }
            m_flight.nextShot = now + Random::RandomRange(m_parameters->minimumReloadTime,
                                                          m_parameters->maximumReloadTime);
        }
    }

    if (m_flight.shields < m_flight.maxShields) {
        // The first pass that finds damage only notes the time, so damage seen at 12.0 smokes from
        // about 12.1. Zero means no damage has been seen yet.
        if (m_flight.lastSmoke == 0.0) {
            m_flight.lastSmoke = now;
        } else if (now >= m_flight.lastSmoke + kSmokeInterval) {
            m_flight.lastSmoke = now;
            m_groundParticles->AddDamageSmoke(m_flight.x - 4.0, m_flight.y - 4.0);
        }
    }
    m_turret.SetAngle(m_flight.turretAngle);
}

void Installation::Register(std::uint16_t collisionKind)
{
    m_collisions->AddObject(m_flight.x, m_flight.y, m_flight.halfWidth, m_flight.halfHeight, 0, m_index, collisionKind);
}

// Steps the aimed gun through disarmed, armed, glow and shot, with nextShot and warningPending as
// its only memory between calls.
void Installation::FiringWindow(double now, bool canFire, std::int32_t bulletKind)
{
    if (!AircraftInRange()) {
        // Comes before the kind test so that kinds 2 and 3 are disarmed too, which drops what is
        // left of their reload.
        m_flight.nextShot = 0.0;
        return;
    }
    if (m_flight.kind == 2 || m_flight.kind == 3 || !canFire)
        return;
    if (m_flight.nextShot == 0.0) {
        m_flight.nextShot =
            now + Random::RandomRange(m_parameters->minimumInitialFireTime, m_parameters->maximumInitialFireTime);
        return;
    }
    // With nextShot at 12.5 the glow appears in the first pass after 11.5, and clearing the flag
    // keeps it to one. A delay under a second brings it on the pass after arming.
    if (m_flight.warningPending == 1 && m_flight.nextShot - kWarningLead < now) {
        m_groundAuras->SpawnAura(kWarningAuraKind, m_flight.x, m_flight.y);
        m_flight.warningPending = 0;
    }
    if (now >= m_flight.nextShot) {
        FireAimed(bulletKind, m_flight.x, m_flight.y);
        m_flight.nextShot = now + Random::RandomRange(m_parameters->minimumReloadTime, m_parameters->maximumReloadTime);
        m_flight.warningPending = 1;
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
    // Keeps the row index inside the layout: a negative level reads the first row, one past the
    // end the last.
    level = level < 0 ? 0 : (level >= kLevelCount ? kLevelCount - 1 : level);
    count = 0;
    // The first value outside 0..3 ends the count, so a row of 2, 0, 3, -1, 1 counts 3.
    for (std::int32_t kind : layout[static_cast<std::size_t>(level)]) {
        if (kind < 0 || kind >= kKinds)
            break;
        ++count;
    }
    // The inner break leaves only the row; the level loop then stops because the entry is no
    // longer negative.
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

// Compares the level as it stands, without ReadLevel's limits, so a level past the table is never
// a first one.
bool Installation::AppearsInLevel(const General* general, const std::array<std::int32_t, kKinds>& firstLevels,
                                  std::int32_t kind)
{
    if (!general || kind < 0 || kind >= kKinds)
        return false;
    return general->GetLevel() == firstLevels[static_cast<std::size_t>(kind)];
}

// Maximum shields and half sizes stay out: StartStanding sets them and the steps here don't change
// them.
void Installation::HashInto(WorldHash& h) const
{
    // What land and sea installations share.
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(GetX());
    h.Add(GetY());
    h.Add(GetTurretAngle());
    h.Add(GetBaseFramePosition());
    h.Add(GetTurretFramePosition());
    h.Add(GetShields());
    h.Add(GetLastSmoke());
    h.Add(GetNextShot());
    h.Add(static_cast<std::int64_t>(IsWarningPending()));
}
