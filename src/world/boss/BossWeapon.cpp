/*
 * Carries one turret on a moving hull: each active step turns the mount offset into a world
 * position, swings the facing towards the aircraft and, when aligned and due, has Fire hand a shot
 * to the bullet or missile list. Mount has to succeed first, since it sets the pointers that
 * Update uses unchecked and marks the turret active as its last act. A next shot time of 0 means
 * unarmed throughout. A destroyed turret no longer turns or shoots, but still rides the hull and
 * smokes.
 */
#include "world/boss/BossWeapon.h"

#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
#include "media/SoundEffects.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"

#include <cmath>

double TurretTiming::AfterShot(double next, double now) const
{
    // Update fires before it calls Arm, so next is still 0 when a turret is already aligned on its
    // first step in range.
    if (next == 0.0)
        return now + Random::RandomRange(minimumInitial, maximumInitial);
    return now + Random::RandomRange(minimumReload, maximumReload);
}

double TurretTiming::Arm(double next, double d2, double rangeSquared, bool flying, double now) const
{
    // The edge counts as in range here and in Update alike: with a range of 90000, a squared
    // distance of exactly 90000 keeps the timer.
    if (d2 > rangeSquared)
        return 0.0;
    // The wait is drawn before flying is looked at, so an unarmed turret in range of a ship that
    // is not flying uses up a random number each step and still returns 0. Drawing only when
    // flying would change the random sequence that follows.
    if (next == 0.0)
        next = now + Random::RandomRange(minimumInitial, maximumInitial);
    return flying ? next : 0.0;
}

BossWeapon::BossWeapon() : BaseSprite()
{
    Clear();
}

void BossWeapon::Clear()
{
    m_ship = nullptr;
    m_timer = nullptr;
    m_liveImage = nullptr;
    m_deadImage = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_particles = nullptr;
    m_sounds = nullptr;
    m_timing = nullptr;
    m_level = {};
}

bool BossWeapon::Mount(PlayerShip* ship, VideoTimer* timer, SpriteImage* liveImage, SpriteImage* deadImage,
                       EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ParticleList* particles, std::uint16_t soundList, SoundEffects* sounds,
                       const TurretTiming* timing, std::int32_t kind, double dx, double dy)
{
    // Reset before the checks, so a Mount that fails leaves the turret inactive and Update and
    // Draw skip it.
    m_level = {};
    if (!(m_ship = ship) || !timer || !(m_liveImage = liveImage) || !(m_deadImage = deadImage) ||
        !(m_enemyBullets = enemyBullets) || !(m_enemyMissiles = enemyMissiles) || !(m_particles = particles))
        return false;
    m_soundList = soundList;
    if (!(m_sounds = sounds) || !(m_timing = timing))
        return false;
    if (!BaseSprite::Initialize(timer, liveImage, 0.0, 0.0))
        return false;
    if (kind != Gun && kind != Launcher)
        return false;
    m_level.kind = kind;
    m_level.dx = dx;
    m_level.dy = dy;
    m_level.facing = Random::RandomRange(0.0, 6.283185307);
    m_level.weaponActive = 1;
    return true;
}

void BossWeapon::SetState(std::int32_t state)
{
    m_level.state = state;
    // Setting Alive again does not bring the live image back; a new Mount starts from it.
    if (state == Destroyed)
        SetImage(m_deadImage);
}

void BossWeapon::Fire(double now)
{
    ++m_level.shotsTried;
    if (m_level.kind == Gun) {
        // Two bits pick the trajectory: 00 kind 0, 01 kind 9, 10 kind 1, 11 kind 8.
        const int first = Random::RandomBitShared();
        const int second = Random::RandomBitShared();
        static constexpr std::int32_t kKinds[2][2] = {{0, 9}, {1, 8}};
        const std::int32_t bulletKind = kKinds[first][second];
        // The bullet starts 2 units ahead of the turret's centre: at facing 0 that is worldX + 2,
        // worldY.
        const double mx = m_level.worldX + 2.0 * std::cos(m_level.facing);
        const double my = m_level.worldY + 2.0 * std::sin(m_level.facing);
        if (m_enemyBullets->Fire(bulletKind, mx, my))
            m_sounds->PlaySoundAt(m_soundList, Sound::EnemyGun, mx, my, 1);
    } else if (m_enemyMissiles->Fire(m_level.worldX, m_level.worldY, m_level.facing)) {
        m_sounds->PlaySoundAt(m_soundList, Sound::EnemyMissile, m_level.worldX, m_level.worldY, 1);
    }
    // Set even when the list refused the shot, so a refusal costs a full wait instead of a retry
    // on the next step.
    m_level.nextShotTime = m_timing->AfterShot(m_level.nextShotTime, now);
}

// Expects facing in [0, 2pi), because each difference is folded just once. Facing 6.2 with a
// bearing of 0.1 gives -6.1, folded to 0.183; a step of 0.1 s allows 0.157, so facing becomes
// 6.357 and wraps to 0.074.
double BossWeapon::TurnTowards(double facing, double x, double y, double toX, double toY, double dt,
                               double& delta)
{
    double bearing =
        WorldGeometry::DirectionOf(WorldGeometry::WrappedDeltaY(y, toY), WorldGeometry::WrappedDeltaX(x, toX));
    if (bearing < 0.0)
        bearing += 6.283185307;
    else if (bearing >= 6.283185307)
        bearing -= 6.283185307;
    delta = bearing - facing;
    if (delta > 3.141592654)
        delta -= 6.283185307;
    else if (delta < -3.141592654)
        delta += 6.283185307;
    // A remainder smaller than the step's limit is taken whole, which keeps the turret from
    // swinging back and forth across its target.
    const double most = dt * kTurnRate;
    if (std::fabs(delta) < most)
        facing += delta;
    else
        facing += delta > 0.0 ? most : -most;
    if (facing < 0.0)
        facing += 6.283185307;
    else if (facing >= 6.283185307)
        facing -= 6.283185307;
    return facing;
}

void BossWeapon::Update(double bossX, double bossY, double sinH, double cosH)
{
    if (!m_level.weaponActive)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    // Turns the offset by the hull's heading. With sine 1 and cosine 0, an offset of (10, 0) lands
    // at (bossX, bossY - 10).
    m_level.worldX = WorldGeometry::Fold(bossX + m_level.dx * cosH + m_level.dy * sinH);
    m_level.worldY = WorldGeometry::Fold(bossY - m_level.dx * sinH + m_level.dy * cosH);
    SetX(m_level.worldX);
    SetY(m_level.worldY);
    const double shipX = m_ship->GetX();
    const double shipY = m_ship->GetY();
    const double d2 = WorldGeometry::WrappedDistanceSquared(m_level.worldX, m_level.worldY, shipX, shipY);
    const bool flying = m_ship->GetState() == ShipState::Flying;

    if (m_level.state == Alive) {
        if (d2 <= m_level.rangeSquared && flying) {
            double delta = 0.0;
            m_level.facing = TurnTowards(m_level.facing, m_level.worldX, m_level.worldY, shipX, shipY, dt, delta);
            // The cone is tested on the difference before this step's turn, while the shot leaves
            // along the facing after it.
            if (std::fabs(delta) < kFireCone && now > m_level.nextShotTime)
                Fire(now);
            SetAngle(m_level.facing);
        }
    } else if (m_level.state == Destroyed) {
        // The first step after destruction only starts the clock, so the first three puffs come
        // 0.07 s later.
        if (m_level.lastSmokeTime == 0.0) {
            m_level.lastSmokeTime = now;
        } else if (now >= m_level.lastSmokeTime + kSmokeInterval) {
            m_level.lastSmokeTime = now;
            for (int i = 0; i < 3; ++i)
                m_particles->AddSmoke(m_level.worldX, m_level.worldY);
        }
    }

    // Runs for destroyed turrets too. A shot fired above has already set a later time, which Arm
    // keeps while the ship flies in range.
    m_level.nextShotTime = m_timing->Arm(m_level.nextShotTime, d2, m_level.rangeSquared, flying, now);
}

void BossWeapon::Draw()
{
    if (m_level.weaponActive)
        BaseSprite::Draw();
}

void BossWeapon::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(IsActive()));
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(GetFacing());
    h.Add(GetNextShotTime());
    h.Add(GetLastSmokeTime());
}
