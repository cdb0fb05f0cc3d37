/*
 * Scatters a level's platforms over open sea. PlaceInstallations draws a grid cell, then a random
 * point around its centre, and tests that point against the islands and the platforms already set
 * down. The islands must therefore be placed first, and the platforms go in slot order. Each
 * accepted point goes to StartInstallation, which adds a random angle and the pictures of the
 * kind.
 */
#include "world/surface/SeaInstallationList.h"

#include "game/GameTables.h"
#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"

#include <cmath>
#include <cstddef>

namespace {
// Positional, in the same order as the fields of InstallationTables, which the shared ReadLevel
// uses to look up the sea figures.
constexpr InstallationTables kTables = {
    RealParam::SeaInstallationsMinimumInitialFireTime, RealParam::SeaInstallationsMaximumInitialFireTime,
    RealParam::SeaInstallationsMinimumReloadWeaponTime, RealParam::SeaInstallationsMaximumReloadWeaponTime,
    RealParam::SeaInstallationsShields};
} // namespace

bool SeaInstallationList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* liveBaseImages,
                                     SpriteImage* liveTopImages, SpriteImage* wavesImage, IslandList* islands,
                                     EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles,
                                     ExplosionList* groundExplosions, DebrisList* debris, ParticleList* groundParticles,
                                     AuraList* groundAuras, SplashList* splashes, Collisions* collisions)
{
    m_ready = 0;
    m_general = general;
    m_ship = ship;
    if (!timer)
        return false;
    if (!(m_liveBaseImages = liveBaseImages) || !(m_liveTopImages = liveTopImages))
        return false;
    // Not tested here; a null wave picture is refused later by each platform's Start, which makes
    // placement fail.
    m_wavesImage = wavesImage;
    if (!(m_islands = islands))
        return false;
    if (!ObjectList<SeaInstallation>::Initialize())
        return false;
    ReadLevelParameters();
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i)
        if (!m_objects[i].Initialize(m_ship, timer, &m_parameters, enemyBullets, enemyMissiles, groundExplosions,
                                     debris, groundParticles, groundAuras, splashes, collisions, i))
            return false;
    m_ready = 1;
    return true;
}

void SeaInstallationList::ReadLevelParameters()
{
    if (!m_general)
        return;
    Installation::ReadLevel(*m_general, kTables, SeaInstallationTypes, m_parameters, m_installationCount,
                            m_firstLevels);
}

namespace {
int DrawCell()
{
    // Maps a draw to a cell from 0 to 7: 700 / 256 is 2.73, giving cell 2. The clamp covers a draw
    // of the full 2048, which would give 8.
    const int c = static_cast<int>(Random::RandomUpTo(2048.0) / 256.0);
    return c < 0 ? 0 : (c > 7 ? 7 : c);
}
} // namespace

bool SeaInstallationList::PlaceInstallations()
{
    if (!m_ready || !m_general)
        return false;
    bool taken[kGridCells][kGridCells] = {};
    const double w = m_liveBaseImages[0].GetWidth();
    // Farthest a platform may lie from its cell's centre. A base 128 wide gives 128 + 0.25 * 1.414
    // * 128, about 173. The width of kind 0 serves for every kind.
    const double r = 128.0 + 0.25 * std::sqrt(2.0) * w;
    int level = m_general->GetLevel();
    level = level < 0 ? 0 : (level >= kLevelCount ? kLevelCount - 1 : level);
    const std::uint16_t islands = m_islands->GetNumberObjects();

    for (std::int32_t p = 0; p < m_installationCount; ++p) {
        std::int32_t kind = SeaInstallationTypes[static_cast<std::size_t>(level)][static_cast<std::size_t>(p)];
        kind = kind < 0 ? 0 : (kind > 3 ? 3 : kind);
        int cx = 0;
        int cy = 0;
        double x = 0.0;
        double y = 0.0;
        // A crowded sea takes the last candidate rather than fail the level.
        for (int candidate = 1; candidate <= kMaxCandidates; ++candidate) {
            // Overwritten for each platform, so after the call it tells how many candidates the
            // last one took.
            m_lastCandidates = candidate;
            for (int draw = 1;; ++draw) {
                cx = DrawCell();
                cy = DrawCell();
                // Prefers an unused cell, but accepts a taken one at the draw limit so that a full
                // grid cannot loop for ever.
                if (!taken[cx][cy] || draw >= kMaxCellDraws)
                    break;
            }
            x = (cx + 0.5) * kCellSize - 1024.0;
            y = (cy + 0.5) * kCellSize - 1024.0;
            // The distance is drawn evenly, not by area, so points gather towards the cell's
            // centre.
            const double d = Random::RandomUpTo(r);
            const double theta = Random::RandomUpTo(Installation::kFullTurn);
            x += TrigTable::Cos(theta) * d;
            y += TrigTable::Sin(theta) * d;
            x = WorldGeometry::Fold(x);
            y = WorldGeometry::Fold(y);

            bool clear = true;
            // The clearances are compared with squared distances, so they must be squares
            // themselves. A point exactly at the limit is refused.
            for (std::uint16_t j = 0; j < islands && clear; ++j) {
                const Island* island = m_islands->GetObject(j);
                if (island &&
                    WorldGeometry::WrappedDistanceSquared(x, y, island->GetX(), island->GetY()) <= kIslandClearance)
                    clear = false;
            }
            // Looks only at slots below p, which this call has already started; later slots may
            // still hold old positions.
            for (std::int32_t j = 0; j < p && clear; ++j) {
                const SeaInstallation* other = GetAllocatedObject(static_cast<std::uint16_t>(j));
                if (WorldGeometry::WrappedDistanceSquared(x, y, other->GetX(), other->GetY()) <= kPlatformClearance)
                    clear = false;
            }
            if (clear)
                break;
        }
        // Marks the cell that was drawn, even if the random offset carried the point into a
        // neighbouring one.
        taken[cx][cy] = true;
        // Truncation goes towards zero, so 10.7 becomes 10 and -10.7 becomes -10. It follows the
        // clearance tests, so the final spot can differ from the tested one by less than 1 on each
        // axis.
        if (!StartInstallation(static_cast<std::uint16_t>(p), kind, std::trunc(x), std::trunc(y)))
            return false;
    }
    // Starting slots by number bypasses the object count, so it is rebuilt once all are up.
    RecountObjects();
    return true;
}

bool SeaInstallationList::StartInstallation(std::uint16_t slot, std::int32_t kind, double x, double y)
{
    // Tested before the angle is drawn, so a refused kind uses up no random number.
    if (kind < 0 || kind >= Installation::kKinds)
        return false;
    SeaInstallation* installation = GetAllocatedObject(slot);
    if (!installation)
        return false;
    const double angle = Random::RandomRange(0.0, Installation::kFullTurn);
    const std::size_t k = static_cast<std::size_t>(kind);
    // Base and turret pictures are picked by kind, while all kinds share one wave picture.
    return installation->Start(kind, &m_liveBaseImages[k], &m_liveTopImages[k], m_wavesImage, x, y, angle);
}

bool SeaInstallationList::AppearsInLevel(std::int32_t kind) const
{
    // Relies on m_firstLevels, which ReadLevelParameters has filled.
    return Installation::AppearsInLevel(m_general, m_firstLevels, kind);
}
