#include "world/boss/TimeSifterWeapon.h"

#include "game/General.h"
#include "game/SoundNumbers.h"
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
    m_present = 0;
}

bool TimeSifterWeapon::Start(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* liveImages,
                             SpriteImage* barrelImages, SpriteImage* deadImages, EnemyBulletList* enemyBullets,
                             EnemyMissileList* enemyMissiles, BossProjectileList* projectiles,
                             ParticleList* particles, Collisions* collisions, std::uint16_t soundList,
                             SoundEffects* sounds, const TurretTiming* timing, std::uint16_t index,
                             std::int32_t kind, double dx, double dy)
{
    m_present = 0;
    if (!(m_general = general) || !(m_ship = ship) || !timer || !(m_liveImages = liveImages) ||
        !(m_barrelImages = barrelImages) || !(m_deadImages = deadImages) || !(m_enemyBullets = enemyBullets) ||
        !(m_enemyMissiles = enemyMissiles) || !(m_projectiles = projectiles) ||
        !(m_particles = particles) || !(m_collisions = collisions))
        return false;
    m_soundList = soundList;
    if (!(m_sounds = sounds) || !(m_timing = timing))
        return false;
    if (kind != SmallGun && kind != LargeLauncher)
        return false;
    m_index = index;
    SpriteImage* live = &liveImages[kind];
    if (!BaseSprite::Initialize(timer, live, 0.0, 0.0))
        return false;
    const KindRecord& record = kKinds[static_cast<std::size_t>(kind)];
    m_kind = kind;
    m_dx = dx;
    m_dy = dy;
    m_lateral = {-record.lateral, record.lateral};
    m_slide = {record.restSlide, record.restSlide};
    m_returning = {0, 0};
    m_recoiling = {0, 0};
    m_facing = Random::RandomRange(0.0, 6.283185307);
    m_present = 1;
    m_state = Alive;
    m_lastSmokeTime = 0.0;
    m_nextShotTime = 0.0;
    m_rangeSquared = kRangeSquared;
    m_maxShields = record.shieldFactor * general->GetParameter(RealParam::TimeSifterWeaponsShields);
    m_shields = m_maxShields;
    m_halfWidth = live->GetHalfWidth();
    m_halfHeight = live->GetHalfHeight();
    m_hitRadius = record.hitRadius;
    m_hitRadiusSquared = record.hitRadius * record.hitRadius;
    m_debrisKind = record.debrisKind;
    m_shotsTried = 0;
    return true;
}

bool TimeSifterWeapon::TakeDamage(double amount)
{
    m_shields -= amount;
    if (m_shields < 0.0) {
        m_state = Destroyed;
        SetImage(&m_deadImages[m_kind]);
        return true;
    }
    return false;
}

void TimeSifterWeapon::Fire(double now)
{
    ++m_shotsTried;
    const KindRecord& record = kKinds[static_cast<std::size_t>(m_kind)];
    const int barrel = Random::RandomBitShared();
    const double mx = m_lateral[static_cast<std::size_t>(barrel)];
    const double my = record.muzzleAhead;
    const double s = TrigTable::Sin(m_facing);
    const double c = TrigTable::Cos(m_facing);
    const double x = m_worldX + mx * c + my * s;
    const double y = m_worldY - mx * s + my * c;
    bool recoil = false;
    if (m_kind == SmallGun) {
        // A refused shot leaves the barrel still and silent.
        if (m_enemyBullets->Fire(1, x, y)) {
            m_sounds->PlaySoundAt(m_soundList, Sound::EnemyGun, x, y, 1);
            recoil = true;
        }
    } else {
        const std::int16_t kind = Random::RandomBelow(11);
        m_projectiles->FireDirected(kind, x, y, m_facing);
        m_sounds->PlaySoundAt(m_soundList, Sound::BombOnLand, x, y, 1);
        m_particles->SpawnParticles(9, 10, x, y, 0.0, 0.0, 0.0, 0.0);
        recoil = true;
    }
    if (recoil) {
        const auto b = static_cast<std::size_t>(barrel);
        m_slide[b] = record.restSlide;
        m_returning[b] = 0;
        m_recoiling[b] = 1;
    }
    m_nextShotTime = m_timing->AfterShot(m_nextShotTime, now);
}

void TimeSifterWeapon::MoveBarrels(double dt)
{
    const KindRecord& record = kKinds[static_cast<std::size_t>(m_kind)];
    for (std::size_t b = 0; b < 2; ++b) {
        if (m_recoiling[b]) {
            m_slide[b] -= dt * record.recoilSpeed;
            if (m_slide[b] < record.recoiledSlide) {
                m_slide[b] = record.recoiledSlide;
                m_recoiling[b] = 0;
                m_returning[b] = 1;
            }
        } else if (m_returning[b]) {
            m_slide[b] += dt * record.returnSpeed;
            if (m_slide[b] > record.restSlide) {
                m_slide[b] = record.restSlide;
                m_returning[b] = 0;
            }
        }
    }
}

void TimeSifterWeapon::Smoke(double now, double interval)
{
    if (m_lastSmokeTime == 0.0) {
        m_lastSmokeTime = now;
    } else if (now >= m_lastSmokeTime + interval) {
        m_lastSmokeTime = now;
        m_particles->AddDamageSmoke(m_worldX, m_worldY);
    }
}

void TimeSifterWeapon::Update(double hullX, double hullY, double hullHeading, double sinH, double cosH)
{
    if (!m_present)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    m_worldX = WorldGeometry::Fold(hullX + m_dx * cosH + m_dy * sinH);
    m_worldY = WorldGeometry::Fold(hullY - m_dx * sinH + m_dy * cosH);
    SetX(m_worldX);
    SetY(m_worldY);
    const double shipX = m_ship->GetX();
    const double shipY = m_ship->GetY();
    const double d2 = WorldGeometry::WrappedDistanceSquared(m_worldX, m_worldY, shipX, shipY);
    const bool flying = m_ship->GetState() == ShipState::Flying;

    if (m_state == Alive) {
        m_collisions->AddObject(m_worldX, m_worldY, m_halfWidth, m_halfHeight, 0, m_index,
                                CollisionTimeSifterTurret);
        if (d2 <= m_rangeSquared && flying) {
            double delta = 0.0;
            m_facing = BossWeapon::TurnTowards(m_facing, m_worldX, m_worldY, shipX, shipY, dt, delta);
            if (std::fabs(delta) < kFireCone && now > m_nextShotTime)
                Fire(now);
            SetAngle(m_facing);
        }
        MoveBarrels(dt);
        if (m_shields < m_maxShields)
            Smoke(now, kDamagedSmokeInterval);
    } else if (m_state == Destroyed) {
        Smoke(now, kDestroyedSmokeInterval);
        SetAngle(hullHeading);
    }
    m_nextShotTime = m_timing->Arm(m_nextShotTime, d2, m_rangeSquared, flying, now);
}

void TimeSifterWeapon::Draw()
{
    if (!m_present)
        return;
    BaseSprite::Draw();
    if (m_state != Alive)
        return;
    const KindRecord& record = kKinds[static_cast<std::size_t>(m_kind)];
    SpriteImage* barrelImage = &m_barrelImages[m_kind];
    const double s = TrigTable::Sin(m_facing);
    const double c = TrigTable::Cos(m_facing);
    for (std::size_t b = 0; b < 2; ++b) {
        const double along = record.basePoint + m_slide[b];
        const double wx = m_worldX + m_lateral[b] * c + along * s;
        const double wy = m_worldY - m_lateral[b] * s + along * c;
        double sx = 0.0;
        double sy = 0.0;
        WorldGeometry::WorldToScreenWithMargin(barrelImage, wx, wy, sx, sy, 0.0);
        barrelImage->Draw(sx, sy, m_facing);
    }
}
