/*
 * Owns the pool of projectiles and fires them with the level's values. Initialize links every slot
 * and then reads the level's parameters; until it has succeeded, Take hands out nothing. Fire and
 * FireDirected both get a slot from Take and start it, aimed or along a given heading. The
 * remaining methods reach a projectile by its slot number, the one it enters in the collision
 * grid.
 */
#include "world/boss/BossProjectileList.h"

#include "game/General.h"
#include "game/SoundNumbers.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"

#include <algorithm>
#include <cmath>

bool BossProjectileList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                                    EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles,
                                    ExplosionList* airExplosions, SplashList* splashes, ParticleList* airParticles,
                                    ParticleList* groundParticles, Collisions* collisions, std::uint16_t soundList,
                                    SoundEffects* sounds)
{
    // Lowered first and raised only after every slot is linked, so a failure part way leaves the
    // list refusing to fire.
    m_ready = 0;
    if (!(m_general = general) || !(m_ship = ship) || !(m_images = images) || !timer)
        return false;
    m_soundList = soundList;
    if (!(m_sounds = sounds))
        return false;
    if (!LinkedObjectList<BossProjectile>::Initialize())
        return false;
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i) {
        BossProjectile* p = GetAllocatedObject(i);
        if (!p || !p->Initialize(general, ship, timer, images, enemyBullets, enemyMissiles, airExplosions, splashes, airParticles,
                                 groundParticles, collisions, i, soundList, sounds))
            return false;
    }
    m_ready = 1;
    ReadLevelParameters();
    return true;
}

void BossProjectileList::ReadLevelParameters()
{
    // The values are handed to each projectile as it starts, so reading them again changes later
    // shots and not those in flight.
    if (!m_general)
        return;
    const double most = m_general->GetParameter(RealParam::BossMaximumNumberActiveProjectiles);
    m_velocity = m_general->GetParameter(RealParam::BossProjectileVelocity);
    m_lifeTime = m_general->GetParameter(RealParam::BossProjectileLifeTime);
    m_coastTime = m_general->GetParameter(RealParam::BossProjectileCoastTime);
    m_damage = m_general->GetParameter(RealParam::BossProjectileDamage);
    m_accuracy = m_general->GetParameter(RealParam::BossProjectileAccuracy);
    // Held to the pool's 50 (and nothing for a value that is not a count),
    // so the cap is the level's own whatever was played before it.
    const double count = std::isfinite(most) && most > 0.0 ? std::min(most, static_cast<double>(kCapacity)) : 0.0;
    // The cast drops the fraction: 7.9 allows 7 and 80 allows 50. Infinity gives 0, not 50,
    // because it fails the finite test. The bounds also keep the value within what the 16-bit type
    // can hold.
    SetMaximumObjects(static_cast<std::uint16_t>(count));
}

BossProjectile* BossProjectileList::Take(std::int32_t kind, double x, double y)
{
    // The kind is checked before a slot is taken, since StartAimed and StartDirected return
    // without starting anything for a bad kind and the slot would be used up with its sound
    // already played.
    if (!m_ready || kind < 0 || kind >= BossProjectile::kKindCount)
        return nullptr;
    BossProjectile* p = AddObject();
    if (!p)
        return nullptr;
    m_sounds->PlaySoundAt(m_soundList, Sound::EnemyGun, x, y, 1);
    return p;
}

void BossProjectileList::Fire(std::int32_t kind, double x, double y)
{
    // The kind also picks the image, so the array given to Initialize needs one for each of the 11
    // kinds.
    if (BossProjectile* p = Take(kind, x, y))
        p->StartAimed(kind, &m_images[kind], x, y, m_velocity, m_accuracy, m_lifeTime, m_coastTime, m_damage);
}

void BossProjectileList::FireDirected(std::int32_t kind, double x, double y, double heading)
{
    if (BossProjectile* p = Take(kind, x, y))
        p->StartDirected(kind, &m_images[kind], x, y, m_velocity, heading, m_lifeTime, m_coastTime, m_damage);
}

// Only takes the projectile out of action: no burst, splash or sound follows.
void BossProjectileList::KillProjectile(std::uint16_t i)
{
    if (BossProjectile* p = GetAllocatedObject(i))
        p->Kill();
}

// On false, x and y are left untouched. The active flag is not looked at, so an idle slot gives
// the last position it held.
bool BossProjectileList::GetProjectilePosition(std::uint16_t i, double& x, double& y)
{
    BossProjectile* p = GetAllocatedObject(i);
    if (!p)
        return false;
    x = p->GetX();
    y = p->GetY();
    return true;
}

double BossProjectileList::GetProjectileRadiusSquared(std::uint16_t i)
{
    BossProjectile* p = GetAllocatedObject(i);
    return p ? p->GetRadiusSquared() : 0.0;
}

double BossProjectileList::GetProjectileDamage(std::uint16_t i)
{
    BossProjectile* p = GetAllocatedObject(i);
    return p ? p->GetDamage() : 0.0;
}
