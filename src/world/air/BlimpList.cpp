/*
 * Fills a level with blimps from a fixed pool. Initialize hands every slot the same collaborators
 * and the address of one tuning record, then reads the level's values; StartBlimps launches the
 * counted number. Since the blimps hold only that address, new tuning reaches them without arming
 * them again.
 */
#include "world/air/BlimpList.h"

#include "game/General.h"
#include "media/SpriteImage.h"

#include <array>

namespace {
// The counts of Fat and Slim blimps.
constexpr std::array<IntParam, Blimp::kKinds> kCountTables = {
    IntParam::BlimpsNumberFatBlimps,
    IntParam::BlimpsNumberSlimBlimps,
};

// The entries are matched to the fields of Ids by position and share one type, so two swapped
// lines would still compile.
constexpr CraftParameters::Ids kParameterIds = {
    RealParam::BlimpsMinimumVelocity,
    RealParam::BlimpsMaximumVelocity,
    RealParam::BlimpsMinimumTurnTime,
    RealParam::BlimpsMaximumTurnTime,
    RealParam::BlimpsMinimumBearingChange,
    RealParam::BlimpsMaximumBearingChange,
    RealParam::BlimpsMinimumTurnDelay,
    RealParam::BlimpsMaximumTurnDelay,
    RealParam::BlimpsMinimumInitialBulletTime,
    RealParam::BlimpsMaximumInitialBulletTime,
    RealParam::BlimpsMinimumReloadBulletTime,
    RealParam::BlimpsMaximumReloadBulletTime,
    RealParam::BlimpsShields,
};
} // namespace

bool BlimpList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                           EnemyBulletList* enemyBullets, ExplosionList* airExplosions, DebrisList* debris,
                           ParticleList* airParticles, AuraList* airAuras, Collisions* grid)
{
    // Stays 0 on every early return, and is set only once all slots are armed and the tuning is
    // read.
    m_initialized = 0;
    m_general = general;
    m_ship = ship;
    if (!timer)
        return false;
    m_images = images;
    if (!enemyBullets || !airExplosions || !debris || !airParticles || !airAuras)
        return false;
    if (!ArmCraft([&](Blimp& blimp, std::uint16_t i) {
            return blimp.Initialize(m_general, m_ship, timer, enemyBullets, airExplosions, debris, airParticles,
                                    airAuras, grid, &m_parameters, i);
        }))
        return false;
    ReadLevelParameters();
    m_initialized = 1;
    return true;
}

void BlimpList::ReadLevelParameters()
{
    if (!m_general)
        return;
    ReadCraftParameters(kCountTables, kParameterIds);
}

bool BlimpList::StartBlimps()
{
    for (int i = 0; i < m_counts.GetTotal(); ++i) {
        // With 2 Slim and 3 Fat, indexes 0 and 1 are Slim and 2 to 4 are Fat. When the total is
        // cut, Fat blimps are the first to go.
        const std::int32_t kind = i < m_counts.GetCount(Blimp::kSlim) ? Blimp::kSlim : Blimp::kFat;
        if (!StartBlimp(kind))
            return false;
    }
    return true;
}

bool BlimpList::StartBlimp(std::int32_t kind)
{
    if (!m_images)
        return false;
    Launch launch;
    Blimp* blimp = TakeCraft(kind, launch);
    // The null test comes first, so a refused kind is never used to index the images.
    return blimp && blimp->Start(kind, &m_images[kind], launch.x, launch.y, launch.speed, launch.heading);
}
