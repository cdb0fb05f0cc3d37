/*
 * Hands out enemy shots from a fixed pool and answers the collision checks by node index.
 * Initialize wires each node to its collaborators, and ReadLevelParameters then copies the level's
 * speed, life, damage and accuracy, which later shots take as they start. A shot passes through a
 * range check, a free node and the bullet's own start, and the gun sounds only when all three
 * succeed.
 */
#include "world/air/EnemyBulletList.h"

#include "game/General.h"
#include "game/SoundNumbers.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "world/combat/Collisions.h"

#include <cmath>

bool EnemyBulletList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* bulletImages,
                                 SplashList* splashes, ParticleList* groundParticles, Collisions* grid,
                                 bool bossList, std::uint16_t soundSet, SoundEffects* sounds)
{
    // Stays 0 until the last node is set up, so a failure part way leaves both fire methods
    // refusing.
    m_ready = 0;
    if (!general || !ship || !timer || !bulletImages || !sounds)
        return false;
    m_general = general;
    m_ship = ship;
    m_images = bulletImages;
    m_soundSet = soundSet;
    m_sounds = sounds;
    if (!LinkedObjectList<EnemyBullet>::Initialize())
        return false;
    // Chosen before the loop because each node receives its own copy, narrowed to 16 signed bits.
    m_collisionKind = bossList ? CollisionBossBullet : CollisionEnemyBullet;
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i) {
        EnemyBullet* bullet = GetAllocatedObject(i);
        if (!bullet || !bullet->Initialize(general, ship, timer, bulletImages, splashes, groundParticles, grid,
                                           static_cast<std::int16_t>(i),
                                           static_cast<std::int16_t>(m_collisionKind)))
            return false;
    }
    m_ready = 1;
    ReadLevelParameters();
    return true;
}

void EnemyBulletList::ReadLevelParameters()
{
    // Guards a call made before Initialize has stored the general.
    if (!m_general)
        return;
    m_bulletLimit = LimitOf(m_general->GetParameter(RealParam::EnemyBulletsBulletLimit));
    m_bulletType = static_cast<double>(m_general->GetIntParameter(IntParam::EnemyBulletsBulletType));
    m_velocity = m_general->GetParameter(RealParam::EnemyBulletsVelocity);
    m_lifeTime = m_general->GetParameter(RealParam::EnemyBulletsLifeTime);
    m_damage = m_general->GetParameter(RealParam::EnemyBulletsDamage);
    m_accuracy = m_general->GetParameter(RealParam::EnemyBulletsAccuracy);
    SetMaximumObjects(static_cast<std::uint16_t>(m_bulletLimit));
}

void EnemyBulletList::PlayFireSound(double x, double y)
{
    m_sounds->PlaySoundAt(m_soundSet, Sound::EnemyGun, x, y, 1);
}

bool EnemyBulletList::Fire(std::int32_t kind, double x, double y)
{
    // The kind also indexes m_images, so the range test protects that array, and it comes before
    // AddObject so that a bad kind costs no node.
    if (!m_ready || kind < 0 || kind >= EnemyBullet::kKinds)
        return false;
    EnemyBullet* bullet = AddObject();
    if (!bullet)
        return false;
    if (!bullet->StartAimed(kind, &m_images[kind], x, y, m_velocity, m_accuracy, m_lifeTime, m_damage))
        return false;
    PlayFireSound(x, y);
    return true;
}

bool EnemyBulletList::FireDirected(double x, double y, double heading)
{
    const auto type = static_cast<std::int32_t>(m_bulletType);
    if (!m_ready || type < 0 || type >= EnemyBullet::kKinds)
        return false;
    EnemyBullet* bullet = AddObject();
    if (!bullet)
        return false;
    // The level's type selects only the picture; the flight is straight. With type 9 the bullet
    // shows m_images[9] but moves as kind 0.
    if (!bullet->StartDirected(0, &m_images[type], x, y, m_velocity, heading, m_lifeTime, m_damage))
        return false;
    PlayFireSound(x, y);
    return true;
}

void EnemyBulletList::KillBullet(std::int32_t i)
{
    if (EnemyBullet* bullet = Slot(i))
        bullet->Kill();
}

bool EnemyBulletList::GetBulletPosition(std::int32_t i, double& x, double& y)
{
    const EnemyBullet* bullet = Slot(i);
    // On a refused index x and y keep the caller's values.
    if (!bullet)
        return false;
    x = bullet->GetBulletX();
    y = bullet->GetBulletY();
    return true;
}

double EnemyBulletList::GetBulletRadiusSquared(std::int32_t i)
{
    return RadiusSquaredOf(i);
}

double EnemyBulletList::GetBulletDamage(std::int32_t i)
{
    const EnemyBullet* bullet = Slot(i);
    return bullet ? bullet->GetDamage() : 0.0;
}
