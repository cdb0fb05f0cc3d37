#include "world/air/BlimpList.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"

namespace {
constexpr std::array<IntParam, Blimp::kKinds> kCountTables = {
    IntParam::BlimpsNumberFatBlimps,
    IntParam::BlimpsNumberSlimBlimps,
};
} // namespace

bool BlimpList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                           EnemyBulletList* enemyBullets, ExplosionList* airExplosions, DebrisList* debris,
                           ParticleList* airParticles, AuraList* airAuras, Collisions* grid)
{
    m_initialized = 0;
    m_general = general;
    m_ship = ship;
    if (!timer)
        return false;
    m_images = images;
    if (!enemyBullets || !airExplosions || !debris || !airParticles || !airAuras)
        return false;
    if (!ObjectList<Blimp>::Initialize())
        return false;
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i) {
        if (!m_objects[i].Initialize(m_general, m_ship, timer, enemyBullets, airExplosions, debris, airParticles,
                                     airAuras, grid, &m_parameters, i))
            return false;
    }
    ReadLevelParameters();
    m_initialized = 1;
    return true;
}

void BlimpList::ReadLevelParameters()
{
    if (!m_general)
        return;
    m_counts.Read(*m_general, kCountTables, kMaxTotal);

    Blimp::Parameters& p = m_parameters;
    p.minimumVelocity = m_general->GetParameter(RealParam::BlimpsMinimumVelocity);
    p.maximumVelocity = m_general->GetParameter(RealParam::BlimpsMaximumVelocity);
    p.minimumTurnTime = m_general->GetParameter(RealParam::BlimpsMinimumTurnTime);
    p.maximumTurnTime = m_general->GetParameter(RealParam::BlimpsMaximumTurnTime);
    p.minimumBearingChange = m_general->GetParameter(RealParam::BlimpsMinimumBearingChange) * kDegreesToRadians;
    p.maximumBearingChange = m_general->GetParameter(RealParam::BlimpsMaximumBearingChange) * kDegreesToRadians;
    p.minimumTurnDelay = m_general->GetParameter(RealParam::BlimpsMinimumTurnDelay);
    p.maximumTurnDelay = m_general->GetParameter(RealParam::BlimpsMaximumTurnDelay);
    p.minimumInitialBulletTime = m_general->GetParameter(RealParam::BlimpsMinimumInitialBulletTime);
    p.maximumInitialBulletTime = m_general->GetParameter(RealParam::BlimpsMaximumInitialBulletTime);
    p.minimumReloadBulletTime = m_general->GetParameter(RealParam::BlimpsMinimumReloadBulletTime);
    p.maximumReloadBulletTime = m_general->GetParameter(RealParam::BlimpsMaximumReloadBulletTime);
    p.shields = m_general->GetParameter(RealParam::BlimpsShields);

}

bool BlimpList::StartBlimps()
{
    for (int i = 0; i < m_counts.GetTotal(); ++i) {
        const std::int32_t kind = i < m_counts.GetCount(Blimp::kSlim) ? Blimp::kSlim : Blimp::kFat;
        if (!StartBlimp(kind))
            return false;
    }
    return true;
}

bool BlimpList::StartBlimp(std::int32_t kind)
{
    if (!m_initialized || kind < 0 || kind >= Blimp::kKinds || !m_images)
        return false;
    Blimp* blimp = GetNextObject();
    if (!blimp)
        return false;
    const double x = Random::RandomRange(-1024.0, 1024.0);
    const double y = Random::RandomRange(-1024.0, 1024.0);
    const double speed = Random::RandomRange(m_parameters.minimumVelocity, m_parameters.maximumVelocity);
    const double heading = Random::RandomRange(0.0, Blimp::kTurn);
    return blimp->Start(kind, &m_images[kind], x, y, speed, heading);
}

bool BlimpList::AppearsInLevel(std::int32_t kind) const
{
    return m_general && m_counts.AppearsInLevel(kind, m_general->GetLevel());
}
