#include "world/boss/Boss.h"

#include "game/BossLayouts.h"
#include "game/GameTables.h"
#include "game/General.h"
#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
#include "media/SpriteImage.h"
#include "platform/CLogFile.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/boss/BossProjectileList.h"
#include "world/combat/Collisions.h"
#include "world/effects/ExplosionList.h"
#include "world/effects/MessageList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"

#include <cmath>

namespace {
constexpr double kTurn = 6.283185307;
constexpr double kSightingMargin = 240.0;

template <class T>
bool Missing(T* p, const char* name)
{
    if (p)
        return false;
    ZX_LOGF("%s was NULL so boss initialization failed!", name);
    return true;
}
} // namespace

Boss::Boss() : MovingSprite()
{
    Reset();
}

void Boss::Reset()
{
    m_initialized = 0;
    // The type of the level's boss comes with its start; none is kept from
    // the last level's (the replay of a level must not see another boss).
    m_level = {};
    m_ship = nullptr;
    m_timer = nullptr;
    m_bossImage = nullptr;
    m_liveWeaponImage = nullptr;
    m_deadWeaponImage = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_debris = nullptr;
    m_airParticles = nullptr;
    m_airAuras = nullptr;
    m_collisions = nullptr;
    m_projectiles = nullptr;
    m_messages = nullptr;
    m_sounds = nullptr;
    SetX(0.0);
    SetY(0.0);
}

bool Boss::Initialize(General* newGeneral, PlayerShip* newShip, VideoTimer* newVideoTimer, SpriteImage* newBossImage,
                      SpriteImage* newLiveWeaponImage, SpriteImage* newDeadWeaponImage,
                      EnemyBulletList* newEnemyBulletList, EnemyMissileList* newEnemyMissileList,
                      ExplosionList* newExplosionList, DebrisList* newDebrisList, ParticleList* newParticleList,
                      AuraList* newAuraList, Collisions* newCollisions, BossProjectileList* newBossProjectileList,
                      MessageList* newMessageList, std::uint16_t soundList, SoundEffects* newMainSoundList)
{
    ZX_TRACE("Boss::Initialize");
    ZX_LOG("Initializing boss object.");
    m_initialized = 0;
    Reset();
    if (Missing(newGeneral, "newGeneral"))
        return false;
    m_general = newGeneral;
    if (Missing(newShip, "newShip"))
        return false;
    m_ship = newShip;
    if (Missing(newVideoTimer, "newVideoTimer"))
        return false;
    if (Missing(newBossImage, "newBossImage"))
        return false;
    m_bossImage = newBossImage;
    if (Missing(newLiveWeaponImage, "newLiveWeaponImage"))
        return false;
    m_liveWeaponImage = newLiveWeaponImage;
    if (Missing(newDeadWeaponImage, "newDeadWeaponImage"))
        return false;
    m_deadWeaponImage = newDeadWeaponImage;
    if (Missing(newEnemyBulletList, "newEnemyBulletList"))
        return false;
    m_enemyBullets = newEnemyBulletList;
    if (Missing(newEnemyMissileList, "newEnemyMissileList"))
        return false;
    m_enemyMissiles = newEnemyMissileList;
    if (Missing(newExplosionList, "newExplosionList"))
        return false;
    m_airExplosions = newExplosionList;
    if (Missing(newDebrisList, "newDebrisList"))
        return false;
    m_debris = newDebrisList;
    if (Missing(newParticleList, "newParticleList"))
        return false;
    m_airParticles = newParticleList;
    if (Missing(newAuraList, "newAuraList"))
        return false;
    m_airAuras = newAuraList;
    if (Missing(newCollisions, "newCollisions"))
        return false;
    m_collisions = newCollisions;
    if (Missing(newBossProjectileList, "newBossProjectileList"))
        return false;
    m_projectiles = newBossProjectileList;
    if (Missing(newMessageList, "newMessageList"))
        return false;
    m_messages = newMessageList;
    if (Missing(newMainSoundList, "newMainSoundList"))
        return false;
    m_sounds = newMainSoundList;
    m_soundList = soundList;
    if (!MovingSprite::Initialize(newVideoTimer, newBossImage, kAltitude, 0.0)) {
        ZX_LOG("Couldn't initialize sprite so boss initialization failed!");
        return false;
    }
    m_halfWidth = 0.5 * newBossImage->GetWidth();
    m_halfHeight = 0.5 * newBossImage->GetHeight();
    m_initialized = 1;
    // Reset, above, has put every level state as a boss has it before its
    // first level.
    LoadParameters();
    for (BossWeapon& weapon : m_weapons)
        weapon.SetActive(false);
    m_level.state = SetUp;
    ZX_LOG("Boss initialization was successful.");
    return true;
}

void Boss::LoadParameters()
{
    if (!m_general)
        return;
    m_minimumVelocity = m_general->GetParameter(RealParam::BossMinimumVelocity);
    m_maximumVelocity = m_general->GetParameter(RealParam::BossMaximumVelocity);
    m_timing.minimumInitial = m_general->GetParameter(RealParam::BossMinimumInitialBulletTime);
    m_timing.maximumInitial = m_general->GetParameter(RealParam::BossMaximumInitialBulletTime);
    m_timing.minimumReload = m_general->GetParameter(RealParam::BossMinimumReloadBulletTime);
    m_timing.maximumReload = m_general->GetParameter(RealParam::BossMaximumReloadBulletTime);
    m_minimumProjectileReload = m_general->GetParameter(RealParam::BossMinimumProjectileReloadTime);
    m_maximumProjectileReload = m_general->GetParameter(RealParam::BossMaximumProjectileReloadTime);
    m_level.shields = m_general->GetParameter(RealParam::BossShields);
    m_level.maxShields = m_level.shields;
    m_ramDamageToShip = 0.4 * m_ship->GetMaxShields();
    m_ramDamageToBoss = 0.2 * m_level.maxShields;
}

void Boss::CopyToSprite()
{
    SetX(m_level.posX);
    SetY(m_level.posY);
    SetAngle(m_level.bossHeading);
}

void Boss::Place(double x, double y, double heading)
{
    m_level.posX = x;
    m_level.posY = y;
    m_level.bossHeading = heading;
    m_level.sinH = TrigTable::Sin(heading);
    m_level.cosH = TrigTable::Cos(heading);
    CopyToSprite();
}

void Boss::StartBoss()
{
    ZX_TRACE("Boss::StartBoss");
    ZX_LOG("Starting new boss for this level.");
    if (!m_initialized) {
        ZX_LOG("Boss was not valid so it couldn't be started.");
        m_level.started = 1;
        return;
    }
    int level = m_general->GetLevel();
    level = level < 0 ? 0 : (level >= kLevelCount ? kLevelCount - 1 : level);
    m_level.bossType = BossTypeByLevel[static_cast<std::size_t>(level)];
    m_level.bossActive = 1;
    m_level.state = Alive;
    m_level.posX = CraftSteering::FarCorner(m_ship->GetX());
    m_level.posY = CraftSteering::FarCorner(m_ship->GetY());
    m_level.bossSpeed = Random::RandomRange(m_minimumVelocity, m_maximumVelocity);
    m_level.bossHeading = Random::RandomRange(0.0, kTurn);
    m_level.steering.Reset();
    m_level.nextProjectileTime = 0.0;
    m_level.rangeSquared = kRangeSquared;
    m_level.playerInRange = 0;
    m_level.rangeAlertShown = 0;

    const BossWeaponRow& row = BossWeaponLayout[static_cast<std::size_t>(m_level.bossType)];
    m_level.weaponCount = row.count;
    for (int i = 0; i < m_level.weaponCount; ++i) {
        const TurretMount& mount = row.mounts[static_cast<std::size_t>(i)];
        m_weapons[static_cast<std::size_t>(i)].Mount(m_ship, m_timer, m_liveWeaponImage, m_deadWeaponImage,
                                                     m_enemyBullets, m_enemyMissiles, m_airParticles, m_soundList, m_sounds, &m_timing, mount.kind,
                                                     mount.dx, mount.dy);
    }
    const HitCircleList& circles = BossHitCircles[static_cast<std::size_t>(m_level.bossType)];
    m_level.hitCircleCount = circles.count;
    m_level.hitCircles = circles.circles;
    m_messages->StartTextMessage(MessageText::BossApproaching, m_ship->GetX(), m_ship->GetY(),
                                 m_ship->GetHeading() + 1.570796327);
    CopyToSprite();
    m_level.started = 1;
    ZX_LOG("Boss was activated.");
}

void Boss::Update()
{
    if (!m_initialized || !m_level.bossActive)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    m_level.sinH = TrigTable::Sin(m_level.bossHeading);
    m_level.cosH = TrigTable::Cos(m_level.bossHeading);
    if (m_level.state == Alive) {
        m_level.posX += dt * m_level.bossSpeed * m_level.sinH;
        m_level.posY += dt * m_level.bossSpeed * m_level.cosH;
        m_level.bossHeading = m_level.steering.Step(dt, m_level.bossHeading, 0.25, 0.5, 0.06, 0.09);
    } else if (m_level.state == Dying) {
        if (now >= m_level.deathTime + kDyingTime) {
            m_level.state = Gone;
            m_level.bossActive = 0;
        } else {
            const double f = CraftSteering::DyingFactor(now - m_level.deathTime, kDyingTime);
            m_level.posX += dt * f * m_level.bossSpeed * m_level.sinH;
            m_level.posY += dt * f * m_level.bossSpeed * m_level.cosH;
        }
        m_level.fade = (now - m_level.deathTime) / kDyingTime;
    }
    m_level.posX = WorldGeometry::Fold(m_level.posX);
    m_level.posY = WorldGeometry::Fold(m_level.posY);
    CopyToSprite();

    for (int i = 0; i < m_level.weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Update(m_level.posX, m_level.posY, m_level.sinH, m_level.cosH);

    const double shipX = m_ship->GetX();
    const double shipY = m_ship->GetY();
    if (WorldGeometry::WrappedDistanceSquared(m_level.posX, m_level.posY, shipX, shipY) <= m_level.rangeSquared &&
        m_ship->GetState() == ShipState::Flying &&
        (now >= m_level.nextProjectileTime || m_level.nextProjectileTime == 0.0) && m_level.hitCircleCount > 0) {
        const std::uint32_t pick = Random::Next();
        const auto i = static_cast<std::int16_t>(pick % static_cast<std::uint32_t>(m_level.hitCircleCount));
        double cx = 0.0;
        double cy = 0.0;
        double r = 0.0;
        double r2 = 0.0;
        GetHitCircle(i, cx, cy, r, r2);
        const double rho = std::sqrt(Random::RandomUpTo(r2));
        const double theta = Random::RandomRange(0.0, kTurn);
        const double lx = cx + rho * std::sin(theta);
        const double ly = cy + rho * std::cos(theta);
        m_projectiles->Fire(BossProjectileKindByType[static_cast<std::size_t>(m_level.bossType)], lx, ly);
        m_level.nextProjectileTime = now + Random::RandomRange(m_minimumProjectileReload, m_maximumProjectileReload);
    }

    if (!m_level.playerInRange &&
        WorldGeometry::WithinWrappedBox(m_level.posX, m_level.posY, shipX, shipY, 0.5 * m_halfWidth + kSightingMargin)) {
        m_level.playerInRange = 1;
        m_level.rangeAlertShown = 0;
    }
    m_collisions->AddLargeObject(GetX(), GetY(), m_halfWidth, m_halfHeight, 0, 0, CollisionBoss);
}

void Boss::Draw()
{
    if (!m_initialized || !m_level.bossActive)
        return;
    if (m_level.state == Dying)
        DrawEffect(10, m_level.fade);
    else
        BaseSprite::Draw();
    for (int i = 0; i < m_level.weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Draw();
}

void Boss::DrawShadow()
{
    if (m_initialized && m_level.bossActive)
        BaseSprite::DrawShadow();
}

bool Boss::TakeDamage(double amount)
{
    if (m_level.state != Alive)
        return false;
    m_level.shields -= amount;
    if (m_level.shields <= 0.0) {
        m_level.state = Dying;
        m_level.deathTime = m_timer->GetCurrentTime();
        return true;
    }
    return false;
}

void Boss::Kill()
{
    m_level.state = Dying;
    m_level.deathTime = m_timer ? m_timer->GetCurrentTime() : 0.0;
}

bool Boss::DestroyRandomWeapon()
{
    m_level.deadWeaponCount = 0;
    for (int i = 0; i < m_level.weaponCount; ++i)
        if (m_weapons[static_cast<std::size_t>(i)].GetState() == BossWeapon::Destroyed)
            ++m_level.deadWeaponCount;
    if (m_level.weaponCount <= 0 || !(m_level.maxShields > 0.0))
        return false;
    const double lost = m_level.weaponCount * (1.0 - m_level.shields / m_level.maxShields);
    // Converting a share that is not a finite number to an integer is
    // undefined: nothing is lost then.
    if (!std::isfinite(lost))
        return false;
    const auto due = static_cast<std::int32_t>(std::trunc(lost));
    if (due <= m_level.deadWeaponCount)
        return false;
    const auto count = static_cast<std::uint32_t>(m_level.weaponCount);
    auto slot = static_cast<std::size_t>(Random::Next() % count);
    for (int redraws = 0; m_weapons[slot].GetState() == BossWeapon::Destroyed; ++redraws) {
        if (redraws >= 20)
            return false;
        slot = static_cast<std::size_t>(Random::Next() % count);
    }
    BossWeapon& weapon = m_weapons[slot];
    weapon.SetState(BossWeapon::Destroyed);
    m_airExplosions->SpawnExplosions(2, 3, weapon.GetWorldX(), weapon.GetWorldY(), 16.0, 16.0, 0.0, 0.5);
    return true;
}

bool Boss::GetHitCircle(std::int16_t i, double& x, double& y, double& r, double& r2) const
{
    if (i < 0 || i >= m_level.hitCircleCount || !m_level.hitCircles)
        return false;
    const HitCircle& c = m_level.hitCircles[i];
    x = m_level.posX + c.x * m_level.cosH + c.y * m_level.sinH;
    y = m_level.posY - c.x * m_level.sinH + c.y * m_level.cosH;
    r = c.r;
    r2 = c.r2;
    return true;
}

void Boss::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(static_cast<std::int64_t>(IsActive()));
    h.Add(static_cast<std::int64_t>(IsStarted()));
    h.Add(static_cast<std::int64_t>(IsPlayerInRange()));
    h.Add(static_cast<std::int64_t>(IsRangeAlertShown()));
    h.Add(static_cast<std::int64_t>(GetDebrisKind()));
    h.Add(GetBossX());
    h.Add(GetBossY());
    h.Add(GetHeading());
    h.Add(GetHeadingSine());
    h.Add(GetHeadingCosine());
    h.Add(GetBossSpeed());
    m_level.steering.HashInto(h);
    h.Add(GetShields());
    h.Add(GetDeathTime());
    h.Add(GetNextProjectileTime());
    h.Add(static_cast<std::int64_t>(GetWeaponCount()));
    for (int i = 0; i < GetWeaponCount(); ++i)
        GetWeapon(i).HashInto(h);
}
