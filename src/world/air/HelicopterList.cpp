/*
 * Arms the helicopter pool and launches a level's helicopters from the counts and tuning held by
 * General. All helicopters point at the one m_parameters here, so ReadLevelParameters retunes the
 * whole pool without initializing it again. StartHelicopters walks the kinds and leaves each
 * launch to StartHelicopter, which takes a free craft with its drawn position and course and
 * passes it the sheets of its kind.
 */
#include "world/air/HelicopterList.h"

#include "game/General.h"
#include "media/SpriteImage.h"

#include <array>

namespace {
// The counts of Apache, Cobra, Stallion and Chinook.
constexpr std::array<IntParam, Helicopter::kKinds> kCountTables = {
    IntParam::HelicoptersNumberApacheHelicopters,
    IntParam::HelicoptersNumberCobraHelicopters,
    IntParam::HelicoptersNumberStallionHelicopters,
    IntParam::HelicoptersNumberChinookHelicopters,
};

// Filled by position, so the order must match the members of CraftParameters::Ids. Two swapped
// entries would still compile, as they share one type, and would quietly exchange their settings.
constexpr CraftParameters::Ids kParameterIds = {
    RealParam::HelicoptersMinimumVelocity,
    RealParam::HelicoptersMaximumVelocity,
    RealParam::HelicoptersMinimumTurnTime,
    RealParam::HelicoptersMaximumTurnTime,
    RealParam::HelicoptersMinimumBearingChange,
    RealParam::HelicoptersMaximumBearingChange,
    RealParam::HelicoptersMinimumTurnDelay,
    RealParam::HelicoptersMaximumTurnDelay,
    RealParam::HelicoptersMinimumInitialBulletTime,
    RealParam::HelicoptersMaximumInitialBulletTime,
    RealParam::HelicoptersMinimumReloadBulletTime,
    RealParam::HelicoptersMaximumReloadBulletTime,
    RealParam::HelicoptersShields,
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
    // The general, ship and grid are not tested above because each helicopter's Link rejects a
    // null one. The address of m_parameters can be handed out before it is filled, since
    // initializing only stores it.
    if (!ArmCraft([&](Helicopter& helicopter, std::uint16_t i) {
            return helicopter.Initialize(m_general, m_ship, timer, enemyBullets, enemyMissiles, airExplosions,
                                         debris, airParticles, airAuras, grid, &m_parameters, i);
        }))
        return false;
    ReadLevelParameters();
    m_initialized = 1;
    return true;
}

void HelicopterList::ReadLevelParameters()
{
    if (!m_general)
        return;
    ReadCraftParameters(kCountTables, kParameterIds);
    Helicopter::Parameters& p = m_parameters;
    // The shared reader covers what every large craft needs; these fields exist only in the
    // helicopter's own parameters.
    p.courseRatio = Helicopter::kCourseRatio;
    p.minimumInitialMissileTime = m_general->GetParameter(RealParam::HelicoptersMinimumInitialMissileTime);
    p.maximumInitialMissileTime = m_general->GetParameter(RealParam::HelicoptersMaximumInitialMissileTime);
    p.minimumReloadMissileTime = m_general->GetParameter(RealParam::HelicoptersMinimumReloadMissileTime);
    p.maximumReloadMissileTime = m_general->GetParameter(RealParam::HelicoptersMaximumReloadMissileTime);
}

bool HelicopterList::StartHelicopters()
{
    int started = 0;
    for (int k = 0; k < Helicopter::kKinds; ++k) {
        // The started count carries over between kinds, so the total cuts off the later ones. With
        // counts 60, 30, 20 and 10 and a total of 100, the Stallions get 10 and the Chinooks none.
        for (int n = 0; n < m_counts.GetCount(k) && started < m_counts.GetTotal(); ++n, ++started) {
            if (!StartHelicopter(k))
                return false;
        }
    }
    return true;
}

bool HelicopterList::StartHelicopter(std::int32_t kind)
{
    // Tested before a craft is taken, so missing sheets cost no slot and no draw. Start could not
    // catch them: an element address for kinds 1 to 3 is not null even when the array pointer is.
    if (!m_bodyImages || !m_rotorImages)
        return false;
    Launch launch;
    Helicopter* helicopter = TakeCraft(kind, launch);
    return helicopter && helicopter->Start(kind, &m_bodyImages[kind], &m_rotorImages[kind], launch.x, launch.y,
                                           launch.speed, launch.heading);
}
