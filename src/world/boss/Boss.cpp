/*
 * Builds the level's boss, starts it and steps it on top of the hull that BossCraft keeps.
 * Initialize must succeed before StartBoss, which picks the type for the level and mounts the
 * turrets; Update then moves the hull, folds it into the world, carries the turrets along, may
 * throw a projectile and registers the boss for collisions, in that order. Damage comes in through
 * TakeDamage, while DestroyRandomWeapon compares the shields left with the turrets left. Turret
 * picks, projectile origins and reloads come from the shared random draws, so a changed number or
 * order of draws changes a replay.
 */
#include "world/boss/Boss.h"

#include "game/BossLayouts.h"
#include "game/GameTables.h"
#include "game/General.h"
#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "world/boss/BossProjectileList.h"
#include "world/combat/Collisions.h"
#include "world/effects/ExplosionList.h"
#include "world/effects/MessageList.h"
#include "world/player/PlayerShip.h"

#include <cmath>

namespace {
constexpr double kTurn = 6.283185307;
constexpr const char* kCraft = "boss";

// The ids are matched to the members by position, so this order has to follow the declaration of
// ParameterIds.
constexpr BossCraft::ParameterIds kParameterIds = {
    RealParam::BossMinimumVelocity,
    RealParam::BossMaximumVelocity,
    RealParam::BossMinimumInitialBulletTime,
    RealParam::BossMaximumInitialBulletTime,
    RealParam::BossMinimumReloadBulletTime,
    RealParam::BossMaximumReloadBulletTime,
    RealParam::BossShields,
};
} // namespace

Boss::Boss() : BossCraft()
{
    Reset();
}

void Boss::Reset()
{
    // The type of the level's boss comes with its start; none is kept from
    // the last level's (the replay of a level must not see another boss).
    ResetHull();
    m_level = {};
    m_bossImage = nullptr;
    m_liveWeaponImage = nullptr;
    m_deadWeaponImage = nullptr;
}

// Links one collaborator after another and gives up at the first null one. Until the last step
// m_initialized stays 0, so after a failure Update and Draw do nothing and StartBoss only marks
// the boss as started.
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
    // Has to come before the linking, because it sets the pointers back to null and the hull to
    // its defaults.
    Reset();
    if (!LinkFrame(newGeneral, newShip, newVideoTimer, kCraft))
        return false;
    if (Missing(newBossImage, "newBossImage", kCraft))
        return false;
    m_bossImage = newBossImage;
    if (Missing(newLiveWeaponImage, "newLiveWeaponImage", kCraft))
        return false;
    m_liveWeaponImage = newLiveWeaponImage;
    if (Missing(newDeadWeaponImage, "newDeadWeaponImage", kCraft))
        return false;
    m_deadWeaponImage = newDeadWeaponImage;
    if (!LinkLists(newEnemyBulletList, newEnemyMissileList, newExplosionList, newDebrisList, newParticleList,
                   newAuraList, newCollisions, newBossProjectileList, newMessageList, soundList, newMainSoundList,
                   kCraft))
        return false;
    if (!MovingSprite::Initialize(newVideoTimer, newBossImage, kAltitude, 0.0)) {
        ZX_LOG("Couldn't initialize sprite so boss initialization failed!");
        return false;
    }
    // Half the image's size, so an image 200 wide gives 100. The collision box and the sighting
    // box of WatchFor are both built from it.
    m_halfWidth = 0.5 * newBossImage->GetWidth();
    m_halfHeight = 0.5 * newBossImage->GetHeight();
    m_initialized = 1;
    // Reset, above, has put every level state as a boss has it before its
    // first level.
    LoadParameters();
    for (BossWeapon& weapon : m_weapons)
        weapon.SetActive(false);
    // Ready but not yet flying: TakeDamage refuses hits until Launch makes the state Alive.
    m_hull.state = SetUp;
    ZX_LOG("Boss initialization was successful.");
    return true;
}

// Fills the shields as well as reading the tuning, so calling it during a fight would restore a
// worn boss.
void Boss::LoadParameters()
{
    if (!m_general)
        return;
    ReadParameters(kParameterIds);
    m_minimumProjectileReload = m_general->GetParameter(RealParam::BossMinimumProjectileReloadTime);
    m_maximumProjectileReload = m_general->GetParameter(RealParam::BossMaximumProjectileReloadTime);
    // Both ram damages are shares of full shields. With 500 maximum shields on each side, a ram
    // costs the aircraft 200 and the boss 100. The boss's share needs ReadParameters to have run
    // first.
    m_ramDamageToShip = 0.4 * m_ship->GetMaxShields();
    m_ramDamageToBoss = 0.2 * m_hull.maxShields;
}

// Brings the boss into the world with the shields that LoadParameters gave it; they are not
// refilled here.
void Boss::StartBoss()
{
    ZX_TRACE("Boss::StartBoss");
    ZX_LOG("Starting new boss for this level.");
    if (!m_initialized) {
        ZX_LOG("Boss was not valid so it couldn't be started.");
        // Counts as started even though no boss will fly.
        m_hull.started = 1;
        return;
    }
    int level = m_general->GetLevel();
    // Levels outside the table use its nearest end: -1 reads entry 0, and kLevelCount reads the
    // last entry.
    level = level < 0 ? 0 : (level >= kLevelCount ? kLevelCount - 1 : level);
    m_level.bossType = BossTypeByLevel[static_cast<std::size_t>(level)];
    Launch();
    // Zero means no reload is running, so the first projectile is due as soon as the aircraft is
    // in range.
    m_level.nextProjectileTime = 0.0;

    const BossWeaponRow& row = BossWeaponLayout[static_cast<std::size_t>(m_level.bossType)];
    m_hull.weaponCount = row.count;
    for (int i = 0; i < m_hull.weaponCount; ++i) {
        const TurretMount& mount = row.mounts[static_cast<std::size_t>(i)];
        m_weapons[static_cast<std::size_t>(i)].Mount(m_ship, m_timer, m_liveWeaponImage, m_deadWeaponImage,
                                                     m_enemyBullets, m_enemyMissiles, m_airParticles, m_soundList,
                                                     m_sounds, &m_timing, mount.kind, mount.dx, mount.dy);
    }
    // The hull points into the layout table rather than owning the circles. Count and pointer must
    // be set together, since HullCircle checks an index against the count only.
    const HitCircleList& circles = BossHitCircles[static_cast<std::size_t>(m_level.bossType)];
    m_hull.hitCircleCount = circles.count;
    m_hull.hitCircles = circles.circles;
    Announce(MessageText::BossApproaching);
    ZX_LOG("Boss was activated.");
}

// One step of the boss. BeginStep takes the sine and cosine before Cruise turns the heading, so
// the turrets and hit circles use the heading the hull moved along, while the sprite already shows
// the new one.
void Boss::Update()
{
    double now = 0.0;
    double dt = 0.0;
    if (!BeginStep(now, dt))
        return;
    if (m_hull.state == Alive)
        Cruise(dt, 0.25, 0.5, 0.06, 0.09);
    else if (m_hull.state == Dying)
        FadeOut(now, dt);
    // Everything below reads the folded position, so this has to follow the movement. From here on
    // the step is the same for a living and a dying hull.
    Settle();

    for (int i = 0; i < m_hull.weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Update(m_hull.posX, m_hull.posY, m_hull.sinH, m_hull.cosH);

    const double shipX = m_ship->GetX();
    const double shipY = m_ship->GetY();
    if (IsShipInRange(shipX, shipY) && (now >= m_level.nextProjectileTime || m_level.nextProjectileTime == 0.0))
        ThrowProjectile(now);

    WatchFor(shipX, shipY);
    m_collisions->AddLargeObject(GetX(), GetY(), m_halfWidth, m_halfHeight, 0, 0, CollisionBoss);
}

// Needs at least one hit circle, as the pick is a remainder by their count; IsShipInRange has
// checked that before Update calls this.
void Boss::ThrowProjectile(double now)
{
    const std::uint32_t pick = Random::Next();
    const auto i = static_cast<std::int16_t>(pick % static_cast<std::uint32_t>(m_hull.hitCircleCount));
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    double r2 = 0.0;
    GetHitCircle(i, cx, cy, r, r2);
    // The root of a draw up to the squared radius spreads the points evenly over the disc. With a
    // radius of 10, a draw of 25 out of 100 gives a distance of 5: a quarter of the draws fall
    // within half the radius, which holds a quarter of the area.
    const double rho = std::sqrt(Random::RandomUpTo(r2));
    const double theta = Random::RandomRange(0.0, kTurn);
    const double lx = cx + rho * std::sin(theta);
    const double ly = cy + rho * std::cos(theta);
    m_projectiles->Fire(BossProjectileKindByType[static_cast<std::size_t>(m_level.bossType)], lx, ly);
    m_level.nextProjectileTime = now + Random::RandomRange(m_minimumProjectileReload, m_maximumProjectileReload);
}

void Boss::Draw()
{
    if (!DrawHull())
        return;
    for (int i = 0; i < m_hull.weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Draw();
}

void Boss::DrawShadow()
{
    DrawHullShadow();
}

// Hits on a dying boss are turned away here, because Wear would otherwise set the death time anew
// and prolong the dying.
bool Boss::TakeDamage(double amount)
{
    if (m_hull.state != Alive)
        return false;
    return Wear(amount);
}

// Takes at most one turret per call, so a hit that costs several shares of the shields needs
// several calls to catch up.
bool Boss::DestroyRandomWeapon()
{
    // Counted afresh from the turrets' own states, so a turret destroyed in some other way counts
    // towards the losses too.
    m_level.deadWeaponCount = 0;
    for (int i = 0; i < m_hull.weaponCount; ++i)
        if (m_weapons[static_cast<std::size_t>(i)].GetState() == BossWeapon::Destroyed)
            ++m_level.deadWeaponCount;
    if (m_hull.weaponCount <= 0 || !(m_hull.maxShields > 0.0))
        return false;
    // With 10 turrets and 650 of 1000 shields left this is 3.5, cut to 3 due: a third turret goes
    // if two are dead, and none if three are.
    const double lost = m_hull.weaponCount * (1.0 - m_hull.shields / m_hull.maxShields);
    // Converting a share that is not a finite number to an integer is
    // undefined: nothing is lost then.
    if (!std::isfinite(lost))
        return false;
    const auto due = static_cast<std::int32_t>(std::trunc(lost));
    if (due <= m_level.deadWeaponCount)
        return false;
    const auto count = static_cast<std::uint32_t>(m_hull.weaponCount);
    auto slot = static_cast<std::size_t>(Random::Next() % count);
    // Draws again while the slot holds a dead turret, at most 20 times. Shields below zero can
    // make more turrets due than there are, even with all of them dead, and then only this limit
    // ends the loop.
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
    return HullCircle(i, x, y, r, r2);
}

// Adds the turrets in use only; slots past the count take no part.
void Boss::HashInto(WorldHash& h) const
{
    HashHead(h);
    h.Add(static_cast<std::int64_t>(IsPlayerInRange()));
    h.Add(static_cast<std::int64_t>(IsRangeAlertShown()));
    h.Add(static_cast<std::int64_t>(GetDebrisKind()));
    HashMotion(h);
    h.Add(GetNextProjectileTime());
    h.Add(static_cast<std::int64_t>(GetWeaponCount()));
    for (int i = 0; i < GetWeaponCount(); ++i)
        GetWeapon(i).HashInto(h);
}
