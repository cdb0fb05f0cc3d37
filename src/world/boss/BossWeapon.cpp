#include "world/boss/BossWeapon.h"

#include "game/SoundNumbers.h"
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
    if (next == 0.0)
        return now + Random::RandomRange(minimumInitial, maximumInitial);
    return now + Random::RandomRange(minimumReload, maximumReload);
}

double TurretTiming::Arm(double next, double d2, double rangeSquared, bool flying, double now) const
{
    if (d2 > rangeSquared)
        return 0.0;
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
    m_weaponActive = 0;
}

bool BossWeapon::Mount(PlayerShip* ship, VideoTimer* timer, SpriteImage* liveImage, SpriteImage* deadImage,
                       EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ParticleList* particles, std::uint16_t soundList, SoundEffects* sounds,
                       const TurretTiming* timing, std::int32_t kind, double dx, double dy)
{
    m_weaponActive = 0;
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
    m_kind = kind;
    m_dx = dx;
    m_dy = dy;
    m_facing = Random::RandomRange(0.0, 6.283185307);
    m_weaponActive = 1;
    m_state = Alive;
    m_lastSmokeTime = 0.0;
    m_nextShotTime = 0.0;
    m_rangeSquared = kRangeSquared;
    m_shotsTried = 0;
    return true;
}

void BossWeapon::SetState(std::int32_t state)
{
    m_state = state;
    if (state == Destroyed)
        SetImage(m_deadImage);
}

void BossWeapon::Fire(double now)
{
    ++m_shotsTried;
    if (m_kind == Gun) {
        // Two bits pick the trajectory: 00 kind 0, 01 kind 9, 10 kind 1, 11 kind 8.
        const int first = Random::RandomBitShared();
        const int second = Random::RandomBitShared();
        static constexpr std::int32_t kKinds[2][2] = {{0, 9}, {1, 8}};
        const std::int32_t bulletKind = kKinds[first][second];
        const double mx = m_worldX + 2.0 * std::cos(m_facing);
        const double my = m_worldY + 2.0 * std::sin(m_facing);
        if (m_enemyBullets->Fire(bulletKind, mx, my))
            m_sounds->PlaySoundAt(m_soundList, Sound::EnemyGun, mx, my, 1);
    } else if (m_enemyMissiles->Fire(m_worldX, m_worldY, m_facing)) {
        m_sounds->PlaySoundAt(m_soundList, Sound::EnemyMissile, m_worldX, m_worldY, 1);
    }
    m_nextShotTime = m_timing->AfterShot(m_nextShotTime, now);
}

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
    if (!m_weaponActive)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    m_worldX = WorldGeometry::Fold(bossX + m_dx * cosH + m_dy * sinH);
    m_worldY = WorldGeometry::Fold(bossY - m_dx * sinH + m_dy * cosH);
    SetX(m_worldX);
    SetY(m_worldY);
    const double shipX = m_ship->GetX();
    const double shipY = m_ship->GetY();
    const double d2 = WorldGeometry::WrappedDistanceSquared(m_worldX, m_worldY, shipX, shipY);
    const bool flying = m_ship->GetState() == ShipState::Flying;

    if (m_state == Alive) {
        if (d2 <= m_rangeSquared && flying) {
            double delta = 0.0;
            m_facing = TurnTowards(m_facing, m_worldX, m_worldY, shipX, shipY, dt, delta);
            if (std::fabs(delta) < kFireCone && now > m_nextShotTime)
                Fire(now);
            SetAngle(m_facing);
        }
    } else if (m_state == Destroyed) {
        if (m_lastSmokeTime == 0.0) {
            m_lastSmokeTime = now;
        } else if (now >= m_lastSmokeTime + kSmokeInterval) {
            m_lastSmokeTime = now;
            for (int i = 0; i < 3; ++i)
                m_particles->AddSmoke(m_worldX, m_worldY);
        }
    }

    m_nextShotTime = m_timing->Arm(m_nextShotTime, d2, m_rangeSquared, flying, now);
}

void BossWeapon::Draw()
{
    if (m_weaponActive)
        BaseSprite::Draw();
}
