/*
 * Runs the level's enemy missile pool: it copies the level's missile values, hands each allocated
 * missile its collaborators, and launches missiles on request. Initialize must succeed before Fire
 * does anything, because only its last step sets the ready flag. ReadLevelParameters refreshes the
 * stored values, which Fire then passes to the missile it starts. The position and radius readers
 * look missiles up by slot index.
 */
#include "world/air/EnemyMissileList.h"

#include "game/General.h"
#include "game/SoundNumbers.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"

#include <cmath>

bool EnemyMissileList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* missileImages,
                                  SplashList* splashes, ParticleList* groundParticles, Collisions* grid,
                                  std::uint16_t soundSet, SoundEffects* sounds)
{
    // Cleared first, so that every early return below leaves a list whose Fire refuses.
    m_ready = 0;
    if (!ObjectList<EnemyMissile>::Initialize())
        return false;
    // The chain stores as it tests and stops at the first null, so the members after that one keep
    // their earlier values.
    if (!(m_general = general) || !(m_ship = ship) || !(m_timer = timer) || !(m_images = missileImages) ||
        !(m_splashes = splashes) || !(m_groundParticles = groundParticles) || !(m_grid = grid))
        return false;
    if (!sounds) {
        m_soundSet = 0;
        m_sounds = nullptr;
        return false;
    }
    m_soundSet = soundSet;
    m_sounds = sounds;
    // Needs m_general, which the chain above has just stored.
    ReadLevelParameters();
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i) {
        EnemyMissile* missile = GetAllocatedObject(i);
        if (!missile || !missile->Initialize(general, ship, timer, missileImages, splashes, groundParticles, grid,
                                             static_cast<std::int16_t>(i)))
            return false;
    }
    m_ready = 1;
    return true;
}

void EnemyMissileList::ReadLevelParameters()
{
    // Without a General the values and the object limit stay as they were.
    if (!m_general)
        return;
    m_missileLimit = LimitOf(m_general->GetParameter(RealParam::EnemyMissilesMissileLimit));
    m_missileType = m_general->GetIntParameter(IntParam::EnemyMissilesMissileType);
    m_velocity = m_general->GetParameter(RealParam::EnemyMissilesVelocity);
    m_yawRate = m_general->GetParameter(RealParam::EnemyMissilesYawRate);
    m_maximumYawRate = m_general->GetParameter(RealParam::EnemyMissilesMaximumYawRate);
    m_lifeTime = m_general->GetParameter(RealParam::EnemyMissilesLifeTime);
    m_damage = m_general->GetParameter(RealParam::EnemyMissilesDamage);
    SetMaximumObjects(static_cast<std::uint16_t>(m_missileLimit));
}

bool EnemyMissileList::Fire(double x, double y, double heading)
{
    if (!m_ready || m_missileType == kNoMissiles)
        return false;
    EnemyMissile* missile = GetNextObject();
    if (!missile)
        return false;
    // SetMissileType accepts any number, and the type indexes m_images below. Type 3, for example,
    // passes the kNoMissiles test above and is stopped here.
    if (m_missileType < 0 || m_missileType > 2)
        return false;
    if (!missile->Start(&m_images[m_missileType], m_missileType, x, y, m_velocity, heading, m_yawRate,
                        m_maximumYawRate, m_lifeTime, m_damage))
        return false;
    // Reached only once the missile has started, so a refused shot makes no sound. m_sounds needs
    // no null test because a ready list has one.
    m_sounds->PlaySoundAt(m_soundSet, Sound::EnemyMissile, x, y, 1);
    return true;
}

bool EnemyMissileList::GetMissilePosition(std::int32_t i, double& x, double& y)
{
    const EnemyMissile* missile = Slot(i);
    // On a refused index x and y keep the caller's values.
    if (!missile)
        return false;
    x = missile->GetMissileX();
    y = missile->GetMissileY();
    return true;
}

double EnemyMissileList::GetMissileRadiusSquared(std::int32_t i)
{
    return RadiusSquaredOf(i);
}
