/*
 * Sets up the pool of blimps, reads the level's blimp settings and launches the blimps. Initialize
 * gives every pooled object its collaborators and the address of the one m_parameters block, then
 * has ReadLevelParameters fill that block and the counts. StartBlimps relies on those counts and
 * takes its objects from the pool through StartBlimp, which refuses to work until Initialize has
 * succeeded.
 */
#include "world/BlimpList.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"

namespace {
constexpr const char* kCountNames[Blimp::kKinds] = {
    "Blimps - Number Fat Blimps",
    "Blimps - Number Slim Blimps",
};
} // namespace

bool BlimpList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                           EnemyBulletList* enemyBullets, ExplosionList* airExplosions, DebrisList* debris,
                           ParticleList* airParticles, AuraList* airAuras, Collisions* grid)
{
    // Cleared first, so that after a failed return below StartBlimp refuses to launch, even if an
    // earlier call had succeeded.
    m_initialized = 0;
    m_general = general;
    m_ship = ship;
    if (!timer)
        return false;
    // A null image array does not fail here; StartBlimp tests for it at launch.
    m_images = images;
    if (!airExplosions || !debris || !airParticles || !airAuras)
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
    // Without a General the counts and parameters keep the values they had, and Initialize still
    // succeeds.
    if (!m_general)
        return;
    int total = 0;
    for (int k = 0; k < Blimp::kKinds; ++k) {
        m_counts[static_cast<std::size_t>(k)] = m_general->GetIntParameter(kCountNames[k]);
        total += m_counts[static_cast<std::size_t>(k)];
    }
    // Only the total is held to 0..kMaxTotal; m_counts keeps the values as read, so the counts can
    // add up to more than m_total. The clamp works on the int, before the narrowing cast.
    m_total = static_cast<std::int16_t>(total > kMaxTotal ? kMaxTotal : (total < 0 ? 0 : total));

    Blimp::Parameters& p = m_parameters;
    p.minimumVelocity = m_general->GetParameter("Blimps - Minimum Velocity");
    p.maximumVelocity = m_general->GetParameter("Blimps - Maximum Velocity");
    p.minimumTurnTime = m_general->GetParameter("Blimps - Minimum Turn Time");
    p.maximumTurnTime = m_general->GetParameter("Blimps - Maximum Turn Time");
    p.minimumBearingChange = m_general->GetParameter("Blimps - Minimum Bearing Change") * kDegreesToRadians;
    p.maximumBearingChange = m_general->GetParameter("Blimps - Maximum Bearing Change") * kDegreesToRadians;
    p.minimumTurnDelay = m_general->GetParameter("Blimps - Minimum Turn Delay");
    p.maximumTurnDelay = m_general->GetParameter("Blimps - Maximum Turn Delay");
    p.minimumInitialBulletTime = m_general->GetParameter("Blimps - Minimum Initial Bullet Time");
    p.maximumInitialBulletTime = m_general->GetParameter("Blimps - Maximum Initial Bullet Time");
    p.minimumReloadBulletTime = m_general->GetParameter("Blimps - Minimum Reload Bullet Time");
    p.maximumReloadBulletTime = m_general->GetParameter("Blimps - Maximum Reload Bullet Time");
    p.shields = m_general->GetParameter("Blimps - Shields");

    m_firstLevels.fill(-1);
    for (std::int16_t level = 0; level < kLevels; ++level) {
        for (int k = 0; k < Blimp::kKinds; ++k) {
            const std::int16_t count = m_general->GetIntParameter(kCountNames[k], level);
            // Levels are walked upwards and an entry is written only while it still holds -1, so
            // the lowest level with a positive count stays. Counts of 0, 0, 3, 5 give first level
            // 2.
            if (count > 0 && m_firstLevels[static_cast<std::size_t>(k)] < 0)
                m_firstLevels[static_cast<std::size_t>(k)] = level;
        }
    }
}

bool BlimpList::StartBlimps()
{
    for (int i = 0; i < m_total; ++i) {
        // The slim blimps go first and the fat ones fill what is left, so a cut total costs fat
        // blimps first: with 5 slim, 10 fat and a total cut to 8, 5 slim and 3 fat ones start.
        const std::int32_t kind = i < m_counts[Blimp::kSlim] ? Blimp::kSlim : Blimp::kFat;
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
    // The bounds span the whole wrapping world, so the start point is not kept away from the view
    // or the ship.
    const double x = Random::RandomRange(-1024.0, 1024.0);
    const double y = Random::RandomRange(-1024.0, 1024.0);
    const double speed = Random::RandomRange(m_parameters.minimumVelocity, m_parameters.maximumVelocity);
    const double heading = Random::RandomRange(0.0, Blimp::kTurn);
    // The kind is also the index of its image, so the array given to Initialize needs
    // Blimp::kKinds entries in kind order.
    return blimp->Start(kind, &m_images[kind], x, y, speed, heading);
}

bool BlimpList::AppearsInLevel(std::int32_t kind) const
{
    if (!m_general || kind < 0 || kind >= Blimp::kKinds)
        return false;
    // A kind met on no level holds -1 here, which no level index from 0 up equals.
    return m_general->GetLevel() == m_firstLevels[static_cast<std::size_t>(kind)];
}

std::int16_t BlimpList::GetCount(std::int32_t kind) const
{
    return kind >= 0 && kind < Blimp::kKinds ? m_counts[static_cast<std::size_t>(kind)] : 0;
}

std::int16_t BlimpList::GetFirstLevel(std::int32_t kind) const
{
    return kind >= 0 && kind < Blimp::kKinds ? m_firstLevels[static_cast<std::size_t>(kind)] : -1;
}
