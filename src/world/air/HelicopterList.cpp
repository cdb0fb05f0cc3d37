#include "world/air/HelicopterList.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"

namespace {
constexpr std::array<IntParam, Helicopter::kKinds> kCountTables = {
    IntParam::HelicoptersNumberApacheHelicopters,
    IntParam::HelicoptersNumberCobraHelicopters,
    IntParam::HelicoptersNumberStallionHelicopters,
    IntParam::HelicoptersNumberChinookHelicopters,
};
} // namespace

bool HelicopterList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* bodyImages,
                                SpriteImage* rotorImages, EnemyBulletList* enemyBullets,
                                EnemyMissileList* enemyMissiles, ExplosionList* airExplosions, DebrisList* debris,
                                ParticleList* airParticles, AuraList* airAuras, Collisions* grid)
{
    m_initialized = 0;
    m_general = general;
    m_ship = ship;
    if (!timer)
        return false;
    m_bodyImages = bodyImages;
    m_rotorImages = rotorImages;
    if (!enemyBullets || !enemyMissiles || !airExplosions || !debris || !airParticles || !airAuras)
        return false;
    if (!ObjectList<Helicopter>::Initialize())
        return false;
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i) {
        if (!m_objects[i].Initialize(m_general, m_ship, timer, enemyBullets, enemyMissiles, airExplosions, debris,
                                     airParticles, airAuras, grid, &m_parameters, i))
            return false;
    }
    ReadLevelParameters();
    m_initialized = 1;
    return true;
}

void HelicopterList::ReadLevelParameters()
{
    if (!m_general)
        return;
    m_counts.Read(*m_general, kCountTables, kMaxTotal);

    Helicopter::Parameters& p = m_parameters;
    p.minimumVelocity = m_general->GetParameter(RealParam::HelicoptersMinimumVelocity);
    p.maximumVelocity = m_general->GetParameter(RealParam::HelicoptersMaximumVelocity);
    p.minimumTurnTime = m_general->GetParameter(RealParam::HelicoptersMinimumTurnTime);
    p.maximumTurnTime = m_general->GetParameter(RealParam::HelicoptersMaximumTurnTime);
    p.minimumBearingChange = m_general->GetParameter(RealParam::HelicoptersMinimumBearingChange) * kDegreesToRadians;
    p.maximumBearingChange = m_general->GetParameter(RealParam::HelicoptersMaximumBearingChange) * kDegreesToRadians;
    p.courseRatio = Helicopter::kCourseRatio;
    p.minimumTurnDelay = m_general->GetParameter(RealParam::HelicoptersMinimumTurnDelay);
    p.maximumTurnDelay = m_general->GetParameter(RealParam::HelicoptersMaximumTurnDelay);
    p.minimumInitialBulletTime = m_general->GetParameter(RealParam::HelicoptersMinimumInitialBulletTime);
    p.maximumInitialBulletTime = m_general->GetParameter(RealParam::HelicoptersMaximumInitialBulletTime);
    p.minimumReloadBulletTime = m_general->GetParameter(RealParam::HelicoptersMinimumReloadBulletTime);
    p.maximumReloadBulletTime = m_general->GetParameter(RealParam::HelicoptersMaximumReloadBulletTime);
    p.minimumInitialMissileTime = m_general->GetParameter(RealParam::HelicoptersMinimumInitialMissileTime);
    p.maximumInitialMissileTime = m_general->GetParameter(RealParam::HelicoptersMaximumInitialMissileTime);
    p.minimumReloadMissileTime = m_general->GetParameter(RealParam::HelicoptersMinimumReloadMissileTime);
    p.maximumReloadMissileTime = m_general->GetParameter(RealParam::HelicoptersMaximumReloadMissileTime);
    p.shields = m_general->GetParameter(RealParam::HelicoptersShields);

}

bool HelicopterList::StartHelicopters()
{
    int started = 0;
    for (int k = 0; k < Helicopter::kKinds; ++k) {
        for (int n = 0; n < m_counts.GetCount(k) && started < m_counts.GetTotal(); ++n, ++started) {
            if (!StartHelicopter(k))
                return false;
        }
    }
    return true;
}

bool HelicopterList::StartHelicopter(std::int32_t kind)
{
    if (!m_initialized || kind < 0 || kind >= Helicopter::kKinds || !m_bodyImages || !m_rotorImages)
        return false;
    Helicopter* helicopter = GetNextObject();
    if (!helicopter)
        return false;
    const double x = Random::RandomRange(-1024.0, 1024.0);
    const double y = Random::RandomRange(-1024.0, 1024.0);
    const double speed = Random::RandomRange(m_parameters.minimumVelocity, m_parameters.maximumVelocity);
    const double heading = Random::RandomRange(0.0, Helicopter::kTurn);
    return helicopter->Start(kind, &m_bodyImages[kind], &m_rotorImages[kind], x, y, speed, heading);
}

bool HelicopterList::AppearsInLevel(std::int32_t kind) const
{
    return m_general && m_counts.AppearsInLevel(kind, m_general->GetLevel());
}
