#include "world/boss/TimeSifter.h"

#include "game/BossLayouts.h"
#include "game/GameTables.h"
#include "game/General.h"
#include "game/SoundNumbers.h"
#include "media/SpriteImage.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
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
    ZX_LOGF("%s was NULL so time sifter initialization failed!", name);
    return true;
}
} // namespace

TimeSifter::TimeSifter() : MovingSprite()
{
    Reset();
}

void TimeSifter::Reset()
{
    m_initialized = 0;
    m_sifterActive = 0;
    m_exposed = 0;
    m_state = Alive;
    m_ship = nullptr;
    m_timer = nullptr;
    m_hullImage = nullptr;
    m_liveWeaponImages = nullptr;
    m_deadWeaponImages = nullptr;
    m_craterImage = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_debris = nullptr;
    m_airParticles = nullptr;
    m_airAuras = nullptr;
    m_collisions = nullptr;
    m_projectiles = nullptr;
    m_messages = nullptr;
    m_sounds = nullptr;
    m_playerInRange = 0;
    m_rangeAlertShown = 0;
    m_craterCount = 0;
    SetX(0.0);
    SetY(0.0);
}

bool TimeSifter::Initialize(General* newGeneral, PlayerShip* newShip, VideoTimer* newVideoTimer,
                            SpriteImage* newTimeSifterImage, SpriteImage* newLiveWeaponImage,
                            SpriteImage* newWeaponBarrelImage, SpriteImage* newDeadWeaponImage,
                            SpriteImage* newBombCraterImage, EnemyBulletList* newEnemyBulletList,
                            EnemyMissileList* newEnemyMissileList, ExplosionList* newExplosionList,
                            DebrisList* newDebrisList, ParticleList* newParticleList, AuraList* newAuraList,
                            Collisions* newCollisions, BossProjectileList* newBossProjectileList,
                            MessageList* newMessageList, std::uint16_t soundList, SoundEffects* newMainSoundList)
{
    ZX_TRACE("TimeSifter::Initialize");
    ZX_LOG("Initializing time sifter object.");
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
    if (Missing(newTimeSifterImage, "newTimeSifterImage"))
        return false;
    m_hullImage = newTimeSifterImage;
    if (Missing(newLiveWeaponImage, "newLiveWeaponImage"))
        return false;
    m_liveWeaponImages = newLiveWeaponImage;
    if (Missing(newWeaponBarrelImage, "newWeaponBarrelImage"))
        return false;
    m_barrelImages = newWeaponBarrelImage;
    if (Missing(newDeadWeaponImage, "newDeadWeaponImage"))
        return false;
    m_deadWeaponImages = newDeadWeaponImage;
    if (Missing(newBombCraterImage, "newBombCraterImage"))
        return false;
    m_craterImage = newBombCraterImage;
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
    if (!MovingSprite::Initialize(newVideoTimer, newTimeSifterImage, kAltitude, 0.0)) {
        ZX_LOG("Couldn't initialize sprite so time sifter initialization failed!");
        return false;
    }
    m_halfWidth = newTimeSifterImage->GetScaledHalfWidth();
    m_halfHeight = newTimeSifterImage->GetScaledHalfHeight();
    m_initialized = 1;
    m_sifterActive = 0;
    LoadParameters();
    m_weaponCount = 0;
    for (TimeSifterWeapon& weapon : m_weapons)
        weapon.SetPresent(false);
    m_state = SetUp;
    m_deathTime = 0.0;
    m_started = 0;
    // Nothing of an earlier level's time sifter carries into this one.
    m_hitCircleCount = 0;
    m_hitCircles = nullptr;
    m_posX = 0.0;
    m_posY = 0.0;
    m_sifterHeading = 0.0;
    m_sinH = 0.0;
    m_cosH = 1.0;
    m_sifterSpeed = 0.0;
    m_steering.Reset();
    m_fade = 0.0;
    m_craters = {};
    m_random.SetSeed(0);
    ZX_LOG("TimeSifter initialization was successful.");
    return true;
}

void TimeSifter::LoadParameters()
{
    if (!m_general)
        return;
    m_minimumVelocity = m_general->GetParameter(RealParam::TimeSifterMinimumVelocity);
    m_maximumVelocity = m_general->GetParameter(RealParam::TimeSifterMaximumVelocity);
    m_timing.minimumInitial = m_general->GetParameter(RealParam::TimeSifterMinimumInitialBulletTime);
    m_timing.maximumInitial = m_general->GetParameter(RealParam::TimeSifterMaximumInitialBulletTime);
    m_timing.minimumReload = m_general->GetParameter(RealParam::TimeSifterMinimumReloadBulletTime);
    m_timing.maximumReload = m_general->GetParameter(RealParam::TimeSifterMaximumReloadBulletTime);
    m_shields = m_general->GetParameter(RealParam::TimeSifterShields);
    m_maxShields = m_shields;
}

void TimeSifter::CopyToSprite()
{
    SetX(m_posX);
    SetY(m_posY);
    SetAngle(m_sifterHeading);
}

void TimeSifter::Place(double x, double y, double heading)
{
    m_posX = x;
    m_posY = y;
    m_sifterHeading = heading;
    m_sinH = TrigTable::Sin(heading);
    m_cosH = TrigTable::Cos(heading);
    CopyToSprite();
}

void TimeSifter::StartTimeSifter()
{
    ZX_TRACE("TimeSifter::StartTimeSifter");
    ZX_LOG("Starting new time sifter for this level.");
    if (!m_initialized) {
        ZX_LOG("TimeSifter was not valid so it couldn't be started.");
        m_started = 1;
        return;
    }
    // The crater smoke's choice comes from the own seed: taken from the
    // shared one here (nothing drawn), so a replay makes the same choices.
    m_random.SetSeed(Random::GetSharedSeed());
    m_sifterActive = 1;
    m_state = Alive;
    m_posX = CraftSteering::FarCorner(m_ship->GetX());
    m_posY = CraftSteering::FarCorner(m_ship->GetY());
    m_sifterSpeed = Random::RandomRange(m_minimumVelocity, m_maximumVelocity);
    m_sifterHeading = Random::RandomRange(0.0, kTurn);
    m_steering.Reset();
    m_rangeSquared = kRangeSquared;
    m_playerInRange = 0;
    m_rangeAlertShown = 0;
    m_weaponCount = static_cast<std::int32_t>(TimeSifterWeaponLayout.size());
    for (int i = 0; i < m_weaponCount; ++i) {
        const TurretMount& mount = TimeSifterWeaponLayout[static_cast<std::size_t>(i)];
        m_weapons[static_cast<std::size_t>(i)].Start(m_general, m_ship, m_timer, m_liveWeaponImages, m_barrelImages,
                                                     m_deadWeaponImages, m_enemyBullets, m_enemyMissiles,
                                                     m_projectiles, m_airParticles,
                                                     m_collisions, m_soundList, m_sounds, &m_timing,
                                                     static_cast<std::uint16_t>(i), mount.kind, mount.dx, mount.dy);
    }
    m_hitCircleCount = static_cast<std::int32_t>(TimeSifterHitCircles.size());
    m_hitCircles = TimeSifterHitCircles.data();
    m_messages->StartTextMessage(MessageText::SifterAppears, m_ship->GetX(), m_ship->GetY(),
                                 m_ship->GetHeading() + 1.570796327);
    CopyToSprite();
    m_started = 1;
    m_exposed = 0;
    m_craterCount = 0;
    ZX_LOG("TimeSifter was activated.");
}

void TimeSifter::PlaceCrater(Crater& crater) const
{
    crater.worldX = WorldGeometry::Fold(m_posX + crater.dx * m_cosH + crater.dy * m_sinH);
    crater.worldY = WorldGeometry::Fold(m_posY - crater.dx * m_sinH + crater.dy * m_cosH);
}

void TimeSifter::Update()
{
    if (!m_initialized || !m_sifterActive)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    m_sinH = TrigTable::Sin(m_sifterHeading);
    m_cosH = TrigTable::Cos(m_sifterHeading);
    if (m_state == Alive) {
        m_posX += dt * m_sifterSpeed * m_sinH;
        m_posY += dt * m_sifterSpeed * m_cosH;
        m_sifterHeading = m_steering.Step(dt, m_sifterHeading, 0.05, 0.15, 0.01, 0.02);
        if (m_exposed) {
            const double s = TrigTable::Sin(m_sifterHeading);
            const double c = TrigTable::Cos(m_sifterHeading);
            for (int i = 0; i < m_craterCount; ++i) {
                Crater& crater = m_craters[static_cast<std::size_t>(i)];
                crater.worldX = WorldGeometry::Fold(m_posX + crater.dx * c + crater.dy * s);
                crater.worldY = WorldGeometry::Fold(m_posY - crater.dx * s + crater.dy * c);
                if (now >= crater.lastSmokeTime + kCraterSmokeInterval) {
                    crater.lastSmokeTime = now;
                    m_airParticles->AddDamageSmoke(crater.worldX, crater.worldY);
                    if (m_random.RandomBelowThreeOwn() == 0)
                        m_airParticles->AddSmoke(crater.worldX, crater.worldY);
                }
            }
        }
    } else if (m_state == Dying) {
        if (now >= m_deathTime + kDyingTime) {
            m_state = Gone;
            m_sifterActive = 0;
        } else {
            const double f = CraftSteering::DyingFactor(now - m_deathTime, kDyingTime);
            m_posX += dt * f * m_sifterSpeed * m_sinH;
            m_posY += dt * f * m_sifterSpeed * m_cosH;
        }
        m_fade = (now - m_deathTime) / kDyingTime;
    }
    m_posX = WorldGeometry::Fold(m_posX);
    m_posY = WorldGeometry::Fold(m_posY);
    CopyToSprite();

    for (int i = 0; i < m_weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Update(m_posX, m_posY, m_sifterHeading, m_sinH, m_cosH);

    const double shipX = m_ship->GetX();
    const double shipY = m_ship->GetY();
    // The hull picks a launch point as the boss does, and throws nothing
    // from it.
    if (WorldGeometry::WrappedDistanceSquared(m_posX, m_posY, shipX, shipY) <= m_rangeSquared &&
        m_ship->GetState() == ShipState::Flying && m_hitCircleCount > 0) {
        const auto i = static_cast<std::size_t>(Random::NextCopy() % static_cast<std::uint32_t>(m_hitCircleCount));
        Random::RandomUpTo(m_hitCircles[i].r2);
        Random::RandomRange(0.0, kTurn);
    }

    if (!m_exposed) {
        bool anyAlive = false;
        for (int i = 0; i < m_weaponCount; ++i) {
            const TimeSifterWeapon& w = m_weapons[static_cast<std::size_t>(i)];
            if (w.IsPresent() && w.GetState() == TimeSifterWeapon::Alive)
                anyAlive = true;
        }
        if (!anyAlive) {
            m_exposed = 1;
            m_craterCount = 0;
            m_craters = {};
            m_messages->StartTextMessage(MessageText::SifterOpen, shipX, shipY, m_ship->GetHeading() + 1.570796327);
        }
    }

    if (!m_playerInRange &&
        WorldGeometry::WithinWrappedBox(m_posX, m_posY, shipX, shipY, 0.5 * m_halfWidth + kSightingMargin)) {
        m_playerInRange = 1;
        m_rangeAlertShown = 0;
    }
    m_collisions->AddHugeObject(GetX(), GetY(), m_halfWidth, m_halfHeight, 0, 0, CollisionTimeSifter);
}

void TimeSifter::Draw()
{
    if (!m_initialized || !m_sifterActive)
        return;
    if (m_state == Dying)
        DrawEffect(10, m_fade);
    else
        BaseSprite::Draw();
    for (int i = 0; i < m_weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Draw();
    if (m_state != Alive || !m_exposed)
        return;
    for (int i = 0; i < m_craterCount; ++i) {
        const Crater& crater = m_craters[static_cast<std::size_t>(i)];
        double sx = 0.0;
        double sy = 0.0;
        WorldGeometry::WorldToScreenWithMargin(m_craterImage, crater.worldX, crater.worldY, sx, sy, 0.0);
        m_craterImage->Draw(sx, sy, crater.angle + m_sifterHeading);
    }
}

void TimeSifter::DrawShadow()
{
    if (m_initialized && m_sifterActive)
        BaseSprite::DrawShadow();
}

bool TimeSifter::TakeDamage(double amount, double x, double y)
{
    if (m_state != Alive || !m_exposed)
        return false;
    if (m_craterCount < kMaxCraters) {
        Crater& crater = m_craters[static_cast<std::size_t>(m_craterCount)];
        // The wrapped differences, so a hit across the world's seam lands
        // where it struck and not 2048 units off in the hull's frame.
        const double ddx = WorldGeometry::WrappedDeltaX(m_posX, x);
        const double ddy = WorldGeometry::WrappedDeltaY(m_posY, y);
        crater.dx = m_cosH * ddx - m_sinH * ddy;
        crater.dy = m_sinH * ddx + m_cosH * ddy;
        PlaceCrater(crater);
        crater.angle = Random::RandomRange(0.0, kTurn);
        crater.lastSmokeTime = 0.0;
        ++m_craterCount;
    }
    m_shields -= amount;
    if (m_shields <= 0.0) {
        m_state = Dying;
        m_deathTime = m_timer->GetCurrentTime();
        return true;
    }
    return false;
}

void TimeSifter::Kill()
{
    m_state = Dying;
    m_deathTime = m_timer ? m_timer->GetCurrentTime() : 0.0;
}

bool TimeSifter::GetHitPoint(std::int16_t i, double& x, double& y, double& r, double& r2) const
{
    if (i < 0 || i >= m_hitCircleCount || !m_hitCircles)
        return false;
    const HitCircle& c = m_hitCircles[i];
    x = m_posX + c.x * m_cosH + c.y * m_sinH;
    y = m_posY - c.x * m_sinH + c.y * m_cosH;
    r = c.r;
    r2 = c.r2;
    return true;
}

const TimeSifterWeapon* TimeSifter::Turret(int i) const
{
    if (i < 0 || i >= kTurretIndexBound)
        return nullptr;
    const TimeSifterWeapon& w = m_weapons[static_cast<std::size_t>(i)];
    return w.IsPresent() ? &w : nullptr;
}

std::int32_t TimeSifter::GetTurretState(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetKind() : 0;
}

double TimeSifter::GetTurretX(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetWorldX() : 0.0;
}

double TimeSifter::GetTurretY(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetWorldY() : 0.0;
}

double TimeSifter::GetTurretBoxSize(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetHitRadius() : 0.0;
}

double TimeSifter::GetTurretHitRadiusSquared(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetHitRadiusSquared() : 0.0;
}

std::int16_t TimeSifter::GetTurretDebrisKind(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetDebrisKind() : static_cast<std::int16_t>(0);
}

bool TimeSifter::DamageTurret(int i, double amount)
{
    if (!Turret(i))
        return false;
    return m_weapons[static_cast<std::size_t>(i)].TakeDamage(amount);
}
