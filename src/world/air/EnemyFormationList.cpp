/*
 * Fills a pool of formations for a level and runs it step by step. Initialize copies the level's
 * limits into one FormationParameters that the slots share by pointer, then sets up the allocated
 * slots; PlaceFormations starts as many as the level asks for, from slot 0 up. Update flies the
 * active slots first and only then serves split requests, moving one plane into a slot of its own.
 * Until Initialize has succeeded, Update does nothing.
 */
#include "world/air/EnemyFormationList.h"

#include "game/GameTables.h"
#include "game/General.h"
#include "platform/Random.h"
#include "platform/Trace.h"

bool EnemyFormationList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* image0,
                                    SpriteImage* image1, SpriteImage* image2, SpriteImage* image3,
                                    SpriteImage* image4, EnemyBulletList* enemyBullets,
                                    EnemyMissileList* enemyMissiles, MessageList* messages,
                                    ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles,
                                    Collisions* grid)
{
    // Stays 0 on every early return below, so a failed set-up leaves Update idle instead of flying
    // slots that lack collaborators.
    m_ready = 0;
    if (!(m_general = general) || !(m_ship = ship) || !(m_timer = timer))
        return false;
    const std::array<SpriteImage*, EnemyPlane::kKinds> images = {image0, image1, image2, image3, image4};
    for (SpriteImage* image : images)
        if (!image)
            return false;
    if (!ObjectList<EnemyFormation>::Initialize())
        return false;
    m_formationCount = 0;
    m_previousCount = 0;
    m_totalAircraft = 0;
    // The slots are handed the address of m_parameters, so the values must be in place before the
    // loop; a later call changes them for the slots through the same address.
    ReadLevelParameters();
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i) {
        if (!m_objects[i].Initialize(m_general, m_ship, m_timer, images, airExplosions, debris, enemyBullets,
                                     enemyMissiles, messages, airParticles, grid, &m_parameters,
                                     static_cast<std::int16_t>(i)))
            return false;
    }
    m_ready = 1;
    return true;
}

void EnemyFormationList::ReadLevelParameters()
{
    if (!m_general)
        return;
    General& g = *m_general;
    m_formationCount = g.GetIntParameter(IntParam::EnemyFormationsNumberFormations);
    m_previousCount = m_formationCount;
    FormationParameters& p = m_parameters;
    p.minimumVelocity = g.GetParameter(RealParam::EnemyFormationsMinimumVelocity);
    p.maximumVelocity = g.GetParameter(RealParam::EnemyFormationsMaximumVelocity);
    p.minimumYawRate = g.GetParameter(RealParam::EnemyFormationsMinimumYawRate);
    p.maximumYawRate = g.GetParameter(RealParam::EnemyFormationsMaximumYawRate);
    p.minimumYawRateChange = g.GetParameter(RealParam::EnemyFormationsMinimumYawRateChange);
    p.maximumYawRateChange = g.GetParameter(RealParam::EnemyFormationsMaximumYawRateChange);
    p.minimumInitialBulletTime = g.GetParameter(RealParam::EnemyFormationsMinimumInitialBulletTime);
    p.maximumInitialBulletTime = g.GetParameter(RealParam::EnemyFormationsMaximumInitialBulletTime);
    p.minimumReloadBulletTime = g.GetParameter(RealParam::EnemyFormationsMinimumReloadBulletTime);
    p.maximumReloadBulletTime = g.GetParameter(RealParam::EnemyFormationsMaximumReloadBulletTime);
    p.minimumInitialMissileTime = g.GetParameter(RealParam::EnemyFormationsMinimumInitialMissileTime);
    p.maximumInitialMissileTime = g.GetParameter(RealParam::EnemyFormationsMaximumInitialMissileTime);
    p.minimumReloadMissileTime = g.GetParameter(RealParam::EnemyFormationsMinimumReloadMissileTime);
    p.maximumReloadMissileTime = g.GetParameter(RealParam::EnemyFormationsMaximumReloadMissileTime);
    p.flimsyShields = g.GetParameter(RealParam::EnemyFormationsFlimsyShields);
    p.smallShields = g.GetParameter(RealParam::EnemyFormationsSmallShields);
    p.largeShields = g.GetParameter(RealParam::EnemyFormationsLargeShields);
}

bool EnemyFormationList::StartFormation(std::int32_t i, std::int32_t pattern, double x, double y)
{
    // A negative pattern is refused here, before Start could clamp it: -1 gives false, not pattern
    // 0.
    if (pattern < 0 || i < 0)
        return false;
    // The cast can wrap, so the test on the full i below is what rejects large values: 65537 would
    // fetch slot 1, but fails against m_numberAllocated.
    EnemyFormation* formation = GetAllocatedObject(static_cast<std::uint16_t>(i));
    if (i >= m_numberAllocated || !formation)
        return false;
    const double heading = Random::RandomUpTo(6.283185307);
    return formation->Start(pattern, x, y, heading, 32.0);
}

bool EnemyFormationList::PlaceFormations()
{
    // A level count of 0 places nothing and still succeeds; a count above the allocation fails at
    // the first slot past its end.
    m_totalAircraft = 0;
    for (std::int32_t i = 0; i < m_formationCount; ++i) {
        const std::int16_t pattern = Random::RandomBelow(kFormationPatternCount);
        const double x = Random::RandomRange(-1024.0, 1024.0);
        const double y = Random::RandomRange(-1024.0, 1024.0);
        if (!StartFormation(i, pattern, x, y))
            return false;
        // Counts the planes placed: patterns of 3 and 5 planes give 8. Splits leave it alone, as
        // they move a plane and add none.
        m_totalAircraft += FormationPatterns[static_cast<std::size_t>(pattern)].count;
    }
    // The slots were started by index and not taken through GetNextObject, so the count that
    // bounds the split pass in Update is refreshed here.
    RecountObjects();
    return true;
}

void EnemyFormationList::Update()
{
    if (!m_ready)
        return;
    const int before = GetNumberObjects();
    ObjectList<EnemyFormation>::Update();
    const int after = GetNumberObjects();
    // The comparison serves the log only; nothing below depends on it.
    if (after != before) {
        ZX_TRACE("EnemyFormationList::Update");
        ZX_LOGF("Number of formations went from %d to %d", before, after);
    }
    // Becomes 1 + the highest active slot visited: with slots 0, 2 and 5 active it ends at 6, and
    // with none at 0.
    std::int32_t last = 0;
    // The bound is read afresh: a formation a split has just started in a
    // higher slot is visited in the same pass.
    for (std::uint16_t i = 0; i < GetNumberObjects(); ++i) {
        EnemyFormation& formation = m_objects[i];
        if (!formation.IsActive())
            continue;
        last = i + 1;
        // All flights are over by now, so a formation born here makes its first move in the next
        // step.
        if (formation.CheckSplit())
            Split(formation);
    }
    m_formationCount = last;
}

void EnemyFormationList::Split(EnemyFormation& formation)
{
    // Any step that fails leaves the request set: it is tried again next step.
    const std::int16_t m = formation.PickRandomLiveMember();
    double x = 0.0;
    double y = 0.0;
    if (m < 0 || !formation.GetPlanePosition(m, x, y))
        return;
    EnemyFormation* split = GetNextObject();
    double heading = 0.0;
    if (!split || !formation.GetMemberHeading(m, heading))
        return;
    // Pattern 0 supplies a single member, which takes over the position and heading of plane m, so
    // the plane seems to carry on without a jump.
    if (!split->Start(0, x, y, heading, 32.0))
        return;
    // Follows Start, which sets the member up from the pattern and would overwrite a kind set
    // earlier.
    split->SetMemberKind(0, formation.GetPlaneKind(m));
    split->BoostAfterSplit();
    // Comes last: the source keeps its plane until the new formation flies, and m is still needed
    // above to read the plane's kind.
    formation.RemoveMember(m);
}
