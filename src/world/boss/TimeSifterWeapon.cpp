/*
 * Runs one turret riding on the time sifter's hull. Start binds it to the lists it fires into and
 * fills m_level from the row of its kind in kKinds; Update then places it from the hull's pose,
 * enters it for collisions, aims, fires, moves the barrels and smokes, and Draw shows it. A reset
 * m_level has present at 0, which makes Update and Draw return at once. TakeDamage turns the
 * turret into a wreck that still moves with the hull and smokes, but no longer aims or fires.
 */
#include "world/boss/TimeSifterWeapon.h"

#include "game/General.h"
#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/boss/BossProjectileList.h"
#include "world/combat/Collisions.h"
#include "world/air/EnemyBulletList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"

#include <cmath>

namespace {
} // namespace

// Indexed by Kind, so the rows must keep the order of the enum. At rest basePoint and restSlide
// cancel out (5 - 5, 20 - 20), which draws a barrel level with the turret centre. The small gun
// recoils 8 units in 8 / 40 = 0.2 s and returns in 8 / 10 = 0.8 s; the launcher moves 16 units in
// 0.2 s and 1.2 s.
const std::array<TimeSifterWeapon::KindRecord, 2> TimeSifterWeapon::kKinds = {{
    {5.0, 5.0, 5.0, -5.0, -13.0, 40.0, 10.0, 1.0, 24.0, 7},
    {20.0, 20.0, 24.0, -20.0, -36.0, 80.0, 13.333333333333334, 3.0, 48.0, 15},
}};

TimeSifterWeapon::TimeSifterWeapon() : BaseSprite()
{
    Clear();
}

void TimeSifterWeapon::Clear()
{
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_liveImages = nullptr;
    m_barrelImages = nullptr;
    m_deadImages = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_projectiles = nullptr;
    m_particles = nullptr;
    m_collisions = nullptr;
    m_sounds = nullptr;
    m_level = {};
}

bool TimeSifterWeapon::Start(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* liveImages,
                             SpriteImage* barrelImages, SpriteImage* deadImages, EnemyBulletList* enemyBullets,
                             EnemyMissileList* enemyMissiles, BossProjectileList* projectiles,
                             ParticleList* particles, Collisions* collisions, std::uint16_t soundList,
                             SoundEffects* sounds, const TurretTiming* timing, std::uint16_t index,
                             std::int32_t kind, double dx, double dy)
{
    // Reset before any check, so a Start that returns false leaves the turret absent even if it
    // was in use before.
    m_level = {};
    if (!(m_general = general) || !(m_ship = ship) || !timer || !(m_liveImages = liveImages) ||
        !(m_barrelImages = barrelImages) || !(m_deadImages = deadImages) || !(m_enemyBullets = enemyBullets) ||
        !(m_enemyMissiles = enemyMissiles) || !(m_projectiles = projectiles) ||
        !(m_particles = particles) || !(m_collisions = collisions))
        return false;
    m_soundList = soundList;
    if (!(m_sounds = sounds) || !(m_timing = timing))
        return false;
    // Must come before the image arrays and kKinds are indexed by kind; the three image arrays
    // need an entry for both kinds.
    if (kind != SmallGun && kind != LargeLauncher)
        return false;
    m_level.index = index;
    SpriteImage* live = &liveImages[kind];
    if (!BaseSprite::Initialize(timer, live, 0.0, 0.0))
        return false;
    const KindRecord& record = kKinds[static_cast<std::size_t>(kind)];
    m_level.kind = kind;
    m_level.dx = dx;
    m_level.dy = dy;
    // Barrel 0 lies at -lateral and barrel 1 at +lateral, the same numbering that slide, recoiling
    // and returning use.
    m_level.lateral = {-record.lateral, record.lateral};
    m_level.slide = {record.restSlide, record.restSlide};
    m_level.facing = Random::RandomRange(0.0, 6.283185307);
    m_level.present = 1;
    // The launcher's factor of 3 gives it three times the small gun's shields: a parameter of 50
    // makes 150 against 50.
    m_level.maxShields = record.shieldFactor * general->GetParameter(RealParam::TimeSifterWeaponsShields);
    m_level.shields = m_level.maxShields;
    m_level.halfWidth = live->GetHalfWidth();
    m_level.halfHeight = live->GetHalfHeight();
    m_level.hitRadius = record.hitRadius;
    m_level.hitRadiusSquared = record.hitRadius * record.hitRadius;
    m_level.debrisKind = record.debrisKind;
    return true;
}

// Returns true when the shields have gone below 0. The dead image is set here once, and
// BaseSprite::Draw shows it from then on; the barrels vanish because Draw stops early unless the
// state is Alive.
bool TimeSifterWeapon::TakeDamage(double amount)
{
    m_level.shields -= amount;
    if (m_level.shields < 0.0) {
        m_level.state = Destroyed;
        SetImage(&m_deadImages[m_level.kind]);
        return true;
    }
    return false;
}

// Fires from one barrel picked at random. Update calls it after placing and turning the turret,
// since the muzzle is worked out from worldX, worldY and facing.
void TimeSifterWeapon::Fire(double now)
{
    ++m_level.shotsTried;
    const KindRecord& record = kKinds[static_cast<std::size_t>(m_level.kind)];
    const int barrel = Random::RandomBitShared();
    const double mx = m_level.lateral[static_cast<std::size_t>(barrel)];
    const double my = record.muzzleAhead;
    const double s = TrigTable::Sin(m_level.facing);
    const double c = TrigTable::Cos(m_level.facing);
    // Turns the muzzle offset by the facing, where 0 points along +y. For barrel 1 of the small
    // gun, (5, 5), facing 0 gives (+5, +5) from the centre and a quarter turn gives (+5, -5).
    const double x = m_level.worldX + mx * c + my * s;
    const double y = m_level.worldY - mx * s + my * c;
    bool recoil = false;
    if (m_level.kind == SmallGun) {
        // A refused shot leaves the barrel still and silent.
        if (m_enemyBullets->Fire(1, x, y)) {
            m_sounds->PlaySoundAt(m_soundList, Sound::EnemyGun, x, y, 1);
            recoil = true;
        }
    } else {
        const std::int16_t kind = Random::RandomBelow(11);
        m_projectiles->FireDirected(kind, x, y, m_level.facing);
        m_sounds->PlaySoundAt(m_soundList, Sound::BombOnLand, x, y, 1);
        m_particles->SpawnParticles(9, 10, x, y, 0.0, 0.0, 0.0, 0.0);
        recoil = true;
    }
    if (recoil) {
        const auto b = static_cast<std::size_t>(barrel);
        // Starts the recoil from rest even if the barrel was still moving from an earlier shot.
        // Clearing returning keeps the two flags from being set together.
        m_level.slide[b] = record.restSlide;
        m_level.returning[b] = 0;
        m_level.recoiling[b] = 1;
    }
    // Runs for a refused shot too, so the small gun waits for its next turn instead of trying
    // again at every step.
    m_level.nextShotTime = m_timing->AfterShot(m_level.nextShotTime, now);
}

// Each barrel goes from recoiling to returning to rest, with both flags 0 at rest. The slide is
// clamped at either end, so a long frame cannot push a barrel past its limits; the time left over
// is dropped.
void TimeSifterWeapon::MoveBarrels(double dt)
{
    const KindRecord& record = kKinds[static_cast<std::size_t>(m_level.kind)];
    for (std::size_t b = 0; b < 2; ++b) {
        if (m_level.recoiling[b]) {
            m_level.slide[b] -= dt * record.recoilSpeed;
            if (m_level.slide[b] < record.recoiledSlide) {
                m_level.slide[b] = record.recoiledSlide;
                m_level.recoiling[b] = 0;
                m_level.returning[b] = 1;
            }
        } else if (m_level.returning[b]) {
            m_level.slide[b] += dt * record.returnSpeed;
            if (m_level.slide[b] > record.restSlide) {
                m_level.slide[b] = record.restSlide;
                m_level.returning[b] = 0;
            }
        }
    }
}

// A lastSmokeTime of 0 means the clock has not started: the first call only starts it, and the
// first puff comes an interval later. Started at 10.0 with 0.15, it puffs at the first step from
// 10.15 on. A call adds at most one puff, however much time has passed.
void TimeSifterWeapon::Smoke(double now, double interval)
{
    if (m_level.lastSmokeTime == 0.0) {
        m_level.lastSmokeTime = now;
    } else if (now >= m_level.lastSmokeTime + interval) {
        m_level.lastSmokeTime = now;
        m_particles->AddDamageSmoke(m_level.worldX, m_level.worldY);
    }
}

// sinH and cosH must belong to hullHeading: they place the turret on the hull, while hullHeading
// itself only turns the wreck.
void TimeSifterWeapon::Update(double hullX, double hullY, double hullHeading, double sinH, double cosH)
{
    if (!m_level.present)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    // Rotates the mounting offset (dx, dy) with the hull, then folds the result back into the
    // wrapping world.
    m_level.worldX = WorldGeometry::Fold(hullX + m_level.dx * cosH + m_level.dy * sinH);
    m_level.worldY = WorldGeometry::Fold(hullY - m_level.dx * sinH + m_level.dy * cosH);
    SetX(m_level.worldX);
    SetY(m_level.worldY);
    const double shipX = m_ship->GetX();
    const double shipY = m_ship->GetY();
    const double d2 = WorldGeometry::WrappedDistanceSquared(m_level.worldX, m_level.worldY, shipX, shipY);
    const bool flying = m_ship->GetState() == ShipState::Flying;

    if (m_level.state == Alive) {
        // Entered only while alive, so a wreck is no longer found by the bombs. The index tells
        // the bomb's handler which turret was met.
        m_collisions->AddObject(m_level.worldX, m_level.worldY, m_level.halfWidth, m_level.halfHeight, 0, m_level.index,
                                CollisionTimeSifterTurret);
        // The range is 300 units, 90000 squared. Beyond it, or while the aircraft is not flying,
        // the turret keeps its last facing and holds fire.
        if (d2 <= m_level.rangeSquared && flying) {
            double delta = 0.0;
            m_level.facing = BossWeapon::TurnTowards(m_level.facing, m_level.worldX, m_level.worldY, shipX, shipY, dt, delta);
            if (std::fabs(delta) < kFireCone && now > m_level.nextShotTime)
                Fire(now);
            SetAngle(m_level.facing);
        }
        MoveBarrels(dt);
        if (m_level.shields < m_level.maxShields)
            Smoke(now, kDamagedSmokeInterval);
    } else if (m_level.state == Destroyed) {
        Smoke(now, kDestroyedSmokeInterval);
        SetAngle(hullHeading);
    }
    // Comes after Fire so that it works on the time AfterShot has just set. It runs for a wreck as
    // well.
    m_level.nextShotTime = m_timing->Arm(m_level.nextShotTime, d2, m_level.rangeSquared, flying, now);
}

void TimeSifterWeapon::Draw()
{
    if (!m_level.present)
        return;
    // The body goes first so that the barrels are drawn over it.
    BaseSprite::Draw();
    if (m_level.state != Alive || !m_view)
        return;
    const KindRecord& record = kKinds[static_cast<std::size_t>(m_level.kind)];
    SpriteImage* barrelImage = &m_barrelImages[m_level.kind];
    const double s = TrigTable::Sin(m_level.facing);
    const double c = TrigTable::Cos(m_level.facing);
    for (std::size_t b = 0; b < 2; ++b) {
        // A recoiled small barrel gives 5 - 13 = -8, so its image moves 8 units back along the
        // facing.
        const double along = record.basePoint + m_level.slide[b];
        const double wx = m_level.worldX + m_level.lateral[b] * c + along * s;
        const double wy = m_level.worldY - m_level.lateral[b] * s + along * c;
        double sx = 0.0;
        double sy = 0.0;
        m_view->WorldToScreenWithMargin(barrelImage, wx, wy, sx, sy, 0.0);
        barrelImage->Draw(sx, sy, m_level.facing);
    }
}

// Position, kind and shotsTried are left out. The flags and the state are widened to one integer
// type before they are added.
void TimeSifterWeapon::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(IsPresent()));
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(GetShields());
    h.Add(GetFacing());
    h.Add(GetNextShotTime());
    h.Add(GetLastSmokeTime());
    for (int b = 0; b < 2; ++b) {
        h.Add(GetSlide(b));
        h.Add(static_cast<std::int64_t>(IsRecoiling(b)));
        h.Add(static_cast<std::int64_t>(IsReturning(b)));
    }
}
