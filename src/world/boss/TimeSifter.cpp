#include "world/boss/TimeSifter.h"

#include "game/BossLayouts.h"
#include "game/GameTables.h"
#include "game/General.h"
#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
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
    m_level = {};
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
    // Reset, above, has put every level state as a time sifter has it
    // before its first level: nothing of an earlier one carries into this.
    LoadParameters();
    for (TimeSifterWeapon& weapon : m_weapons)
        weapon.SetPresent(false);
    m_level.state = SetUp;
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
    m_level.shields = m_general->GetParameter(RealParam::TimeSifterShields);
    m_level.maxShields = m_level.shields;
}

void TimeSifter::CopyToSprite()
{
    SetX(m_level.posX);
    SetY(m_level.posY);
    SetAngle(m_level.sifterHeading);
}

void TimeSifter::Place(double x, double y, double heading)
{
    m_level.posX = x;
    m_level.posY = y;
    m_level.sifterHeading = heading;
    m_level.sinH = TrigTable::Sin(heading);
    m_level.cosH = TrigTable::Cos(heading);
    CopyToSprite();
}

void TimeSifter::StartTimeSifter()
{
    ZX_TRACE("TimeSifter::StartTimeSifter");
    ZX_LOG("Starting new time sifter for this level.");
    if (!m_initialized) {
        ZX_LOG("TimeSifter was not valid so it couldn't be started.");
        m_level.started = 1;
        return;
    }
    // The crater smoke's choice comes from the own seed: taken from the
    // shared one here (nothing drawn), so a replay makes the same choices.
    m_level.random.SetSeed(Random::GetSharedSeed());
    m_level.sifterActive = 1;
    m_level.state = Alive;
    m_level.posX = CraftSteering::FarCorner(m_ship->GetX());
    m_level.posY = CraftSteering::FarCorner(m_ship->GetY());
    m_level.sifterSpeed = Random::RandomRange(m_minimumVelocity, m_maximumVelocity);
    m_level.sifterHeading = Random::RandomRange(0.0, kTurn);
    m_level.steering.Reset();
    m_level.rangeSquared = kRangeSquared;
    m_level.playerInRange = 0;
    m_level.rangeAlertShown = 0;
    m_level.weaponCount = static_cast<std::int32_t>(TimeSifterWeaponLayout.size());
    for (int i = 0; i < m_level.weaponCount; ++i) {
        const TurretMount& mount = TimeSifterWeaponLayout[static_cast<std::size_t>(i)];
        m_weapons[static_cast<std::size_t>(i)].Start(m_general, m_ship, m_timer, m_liveWeaponImages, m_barrelImages,
                                                     m_deadWeaponImages, m_enemyBullets, m_enemyMissiles,
                                                     m_projectiles, m_airParticles,
                                                     m_collisions, m_soundList, m_sounds, &m_timing,
                                                     static_cast<std::uint16_t>(i), mount.kind, mount.dx, mount.dy);
    }
    m_level.hitCircleCount = static_cast<std::int32_t>(TimeSifterHitCircles.size());
    m_level.hitCircles = TimeSifterHitCircles.data();
    m_messages->StartTextMessage(MessageText::SifterAppears, m_ship->GetX(), m_ship->GetY(),
                                 m_ship->GetHeading() + 1.570796327);
    CopyToSprite();
    m_level.started = 1;
    m_level.exposed = 0;
    m_level.craterCount = 0;
    ZX_LOG("TimeSifter was activated.");
}

void TimeSifter::PlaceCrater(Crater& crater) const
{
    crater.worldX = WorldGeometry::Fold(m_level.posX + crater.dx * m_level.cosH + crater.dy * m_level.sinH);
    crater.worldY = WorldGeometry::Fold(m_level.posY - crater.dx * m_level.sinH + crater.dy * m_level.cosH);
}

void TimeSifter::Update()
{
    if (!m_initialized || !m_level.sifterActive)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    m_level.sinH = TrigTable::Sin(m_level.sifterHeading);
    m_level.cosH = TrigTable::Cos(m_level.sifterHeading);
    if (m_level.state == Alive) {
        m_level.posX += dt * m_level.sifterSpeed * m_level.sinH;
        m_level.posY += dt * m_level.sifterSpeed * m_level.cosH;
        m_level.sifterHeading = m_level.steering.Step(dt, m_level.sifterHeading, 0.05, 0.15, 0.01, 0.02);
        if (m_level.exposed) {
            const double s = TrigTable::Sin(m_level.sifterHeading);
            const double c = TrigTable::Cos(m_level.sifterHeading);
            for (int i = 0; i < m_level.craterCount; ++i) {
                Crater& crater = m_level.craters[static_cast<std::size_t>(i)];
                crater.worldX = WorldGeometry::Fold(m_level.posX + crater.dx * c + crater.dy * s);
                crater.worldY = WorldGeometry::Fold(m_level.posY - crater.dx * s + crater.dy * c);
                if (now >= crater.lastSmokeTime + kCraterSmokeInterval) {
                    crater.lastSmokeTime = now;
                    m_airParticles->AddDamageSmoke(crater.worldX, crater.worldY);
                    if (m_level.random.RandomBelowThreeOwn() == 0)
                        m_airParticles->AddSmoke(crater.worldX, crater.worldY);
                }
            }
        }
    } else if (m_level.state == Dying) {
        if (now >= m_level.deathTime + kDyingTime) {
            m_level.state = Gone;
            m_level.sifterActive = 0;
        } else {
            const double f = CraftSteering::DyingFactor(now - m_level.deathTime, kDyingTime);
            m_level.posX += dt * f * m_level.sifterSpeed * m_level.sinH;
            m_level.posY += dt * f * m_level.sifterSpeed * m_level.cosH;
        }
        m_level.fade = (now - m_level.deathTime) / kDyingTime;
    }
    m_level.posX = WorldGeometry::Fold(m_level.posX);
    m_level.posY = WorldGeometry::Fold(m_level.posY);
    CopyToSprite();

    for (int i = 0; i < m_level.weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Update(m_level.posX, m_level.posY, m_level.sifterHeading, m_level.sinH, m_level.cosH);

    const double shipX = m_ship->GetX();
    const double shipY = m_ship->GetY();
    // The hull picks a launch point as the boss does, and throws nothing
    // from it.
    if (WorldGeometry::WrappedDistanceSquared(m_level.posX, m_level.posY, shipX, shipY) <= m_level.rangeSquared &&
        m_ship->GetState() == ShipState::Flying && m_level.hitCircleCount > 0) {
        const auto i = static_cast<std::size_t>(Random::NextCopy() % static_cast<std::uint32_t>(m_level.hitCircleCount));
        Random::RandomUpTo(m_level.hitCircles[i].r2);
        Random::RandomRange(0.0, kTurn);
    }

    if (!m_level.exposed) {
        bool anyAlive = false;
        for (int i = 0; i < m_level.weaponCount; ++i) {
            const TimeSifterWeapon& w = m_weapons[static_cast<std::size_t>(i)];
            if (w.IsPresent() && w.GetState() == TimeSifterWeapon::Alive)
                anyAlive = true;
        }
        if (!anyAlive) {
            m_level.exposed = 1;
            m_level.craterCount = 0;
            m_level.craters = {};
            m_messages->StartTextMessage(MessageText::SifterOpen, shipX, shipY, m_ship->GetHeading() + 1.570796327);
        }
    }

    if (!m_level.playerInRange &&
        WorldGeometry::WithinWrappedBox(m_level.posX, m_level.posY, shipX, shipY, 0.5 * m_halfWidth + kSightingMargin)) {
        m_level.playerInRange = 1;
        m_level.rangeAlertShown = 0;
    }
    m_collisions->AddHugeObject(GetX(), GetY(), m_halfWidth, m_halfHeight, 0, 0, CollisionTimeSifter);
}

void TimeSifter::Draw()
{
    if (!m_initialized || !m_level.sifterActive)
        return;
    if (m_level.state == Dying)
        DrawEffect(10, m_level.fade);
    else
        BaseSprite::Draw();
    for (int i = 0; i < m_level.weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Draw();
    if (m_level.state != Alive || !m_level.exposed)
        return;
    for (int i = 0; i < m_level.craterCount; ++i) {
        const Crater& crater = m_level.craters[static_cast<std::size_t>(i)];
        double sx = 0.0;
        double sy = 0.0;
        WorldGeometry::WorldToScreenWithMargin(m_craterImage, crater.worldX, crater.worldY, sx, sy, 0.0);
        m_craterImage->Draw(sx, sy, crater.angle + m_level.sifterHeading);
    }
}

void TimeSifter::DrawShadow()
{
    if (m_initialized && m_level.sifterActive)
        BaseSprite::DrawShadow();
}

bool TimeSifter::TakeDamage(double amount, double x, double y)
{
    if (m_level.state != Alive || !m_level.exposed)
        return false;
    if (m_level.craterCount < kMaxCraters) {
        Crater& crater = m_level.craters[static_cast<std::size_t>(m_level.craterCount)];
        // The wrapped differences, so a hit across the world's seam lands
        // where it struck and not 2048 units off in the hull's frame.
        const double ddx = WorldGeometry::WrappedDeltaX(m_level.posX, x);
        const double ddy = WorldGeometry::WrappedDeltaY(m_level.posY, y);
        crater.dx = m_level.cosH * ddx - m_level.sinH * ddy;
        crater.dy = m_level.sinH * ddx + m_level.cosH * ddy;
        PlaceCrater(crater);
        crater.angle = Random::RandomRange(0.0, kTurn);
        crater.lastSmokeTime = 0.0;
        ++m_level.craterCount;
    }
    m_level.shields -= amount;
    if (m_level.shields <= 0.0) {
        m_level.state = Dying;
        m_level.deathTime = m_timer->GetCurrentTime();
        return true;
    }
    return false;
}

void TimeSifter::Kill()
{
    m_level.state = Dying;
    m_level.deathTime = m_timer ? m_timer->GetCurrentTime() : 0.0;
}

bool TimeSifter::GetHitPoint(std::int16_t i, double& x, double& y, double& r, double& r2) const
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

void TimeSifter::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(static_cast<std::int64_t>(IsActive()));
    h.Add(static_cast<std::int64_t>(IsStarted()));
    h.Add(static_cast<std::int64_t>(IsVulnerable()));
    h.Add(static_cast<std::int64_t>(IsPlayerInRange()));
    h.Add(static_cast<std::int64_t>(IsRangeAlertShown()));
    h.Add(static_cast<std::int64_t>(GetSeed()));
    h.Add(GetSifterX());
    h.Add(GetSifterY());
    h.Add(GetHeading());
    h.Add(GetHeadingSine());
    h.Add(GetHeadingCosine());
    h.Add(GetSifterSpeed());
    m_level.steering.HashInto(h);
    h.Add(GetShields());
    h.Add(GetDeathTime());
    h.Add(static_cast<std::int64_t>(GetWeaponCount()));
    for (int i = 0; i < GetWeaponCount(); ++i)
        GetWeapon(i).HashInto(h);
    h.Add(static_cast<std::int64_t>(GetCraterCount()));
    for (int i = 0; i < GetCraterCount(); ++i) {
        const Crater& c = GetCrater(i);
        h.Add(c.dx);
        h.Add(c.dy);
        h.Add(c.angle);
        h.Add(c.lastSmokeTime);
    }
}
