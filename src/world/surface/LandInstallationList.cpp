/*
 * Puts a level's land installations on its islands and tracks how many slots still matter.
 * Initialize prepares the slots and reads the level's figures. PlaceInstallations then pairs entry
 * p of the level's row with island p, asks FindIslandSite for a spot and starts slot p there. The
 * islands must already be in place, since their pictures, positions and angles decide the sites.
 * Update runs the common pass before recounting.
 */
#include "world/surface/LandInstallationList.h"

#include "game/GameTables.h"
#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"

#include <cstddef>

namespace {
// Tells the shared ReadLevel which real parameters belong to land sites. The entries are
// positional, so their order must follow the fields of InstallationTables.
constexpr InstallationTables kTables = {
    RealParam::LandInstallationsMinimumInitialFireTime, RealParam::LandInstallationsMaximumInitialFireTime,
    RealParam::LandInstallationsMinimumReloadWeaponTime, RealParam::LandInstallationsMaximumReloadWeaponTime,
    RealParam::LandInstallationsShields};
// Frame 0 of a sheet, read by the sheet's row stride and never past it.
struct FramePixels {
    const SpriteImage* image;
    int stride;
    int sheetHeight;
    bool Opaque(int column, int row) const
    {
        // The bounds are those of the whole sheet, so a probe outside it counts as not opaque
        // instead of reading stray memory.
        if (column < 0 || column >= stride || row < 0 || row >= sheetHeight)
            return false;
        // Only full alpha counts; a soft edge pixel of 254 is neither footprint nor land.
        return image->GetAlphaAt(static_cast<std::size_t>(column), static_cast<std::size_t>(row)) == 255;
    }
};

bool HasRgbaPixels(const SpriteImage* image)
{
    return image && image->HasAlpha();
}
} // namespace

bool LandInstallationList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                                      SpriteImage* liveBaseImages, SpriteImage* liveTopImages,
                                      SpriteImage* deadBaseImages, IslandList* islands, EnemyBulletList* enemyBullets,
                                      EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions,
                                      DebrisList* debris, ParticleList* groundParticles, AuraList* groundAuras,
                                      Collisions* collisions)
{
    // Cleared first so that any early return leaves the list not ready, and PlaceInstallations and
    // Update then refuse to run.
    m_ready = 0;
    m_general = general;
    m_ship = ship;
    if (!timer)
        return false;
    if (!(m_liveBaseImages = liveBaseImages) || !(m_liveTopImages = liveTopImages) ||
        !(m_deadBaseImages = deadBaseImages) || !(m_islands = islands))
        return false;
    if (!ObjectList<LandInstallation>::Initialize())
        return false;
    ReadLevelParameters();
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i)
        if (!m_objects[i].Initialize(m_ship, timer, &m_parameters, enemyBullets, enemyMissiles, groundExplosions,
                                     debris, groundParticles, groundAuras, collisions, i))
            return false;
    m_numberRemaining = 0;
    m_ready = 1;
    return true;
}

void LandInstallationList::ReadLevelParameters()
{
    // Initialize accepts a null General; the parameters then keep their earlier values and
    // PlaceInstallations refuses.
    if (!m_general)
        return;
    Installation::ReadLevel(*m_general, kTables, LandInstallationTypes, m_parameters, m_installationCount,
                            m_firstLevels);
}

bool LandInstallationList::PlaceInstallations()
{
    if (!m_ready || !m_general)
        return false;
    int level = m_general->GetLevel();
    // An out-of-range level uses the nearest row: -1 reads row 0, and kLevelCount reads the last.
    level = level < 0 ? 0 : (level >= kLevelCount ? kLevelCount - 1 : level);
    for (std::int32_t p = 0; p < m_installationCount; ++p) {
        std::int32_t kind = LandInstallationTypes[static_cast<std::size_t>(level)][static_cast<std::size_t>(p)];
        kind = kind < 0 ? 0 : (kind > 3 ? 3 : kind);
        Island* island = m_islands->GetObject(static_cast<std::uint16_t>(p));
        // The island must exist and lie within the count in use: with 5 islands, p = 5 fails the
        // whole placement.
        if (!island || static_cast<std::uint16_t>(p) >= m_islands->GetNumberObjects())
            return false;
        double x = 0.0;
        double y = 0.0;
        // The footprint is measured on the dead base's picture, not the live one's.
        if (!FindIslandSite(&m_deadBaseImages[kind], island->GetImage(), island->GetX(), island->GetY(),
                            island->GetAngle(), x, y))
            return false;
        if (!StartInstallation(static_cast<std::uint16_t>(p), kind, x, y))
            return false;
    }
    // Slots were started directly by number, so the object count has to be rebuilt before
    // m_numberRemaining can be taken from it. A failure above returns before this, leaving the
    // earlier slots started.
    RecountObjects();
    m_numberRemaining = m_numberObjects;
    return true;
}

bool LandInstallationList::StartInstallation(std::uint16_t slot, std::int32_t kind, double x, double y)
{
    if (kind < 0 || kind >= Installation::kKinds)
        return false;
    LandInstallation* installation = GetAllocatedObject(slot);
    if (!installation)
        return false;
    const double angle = Random::RandomRange(0.0, Installation::kFullTurn);
    const std::size_t k = static_cast<std::size_t>(kind);
    return installation->Start(kind, &m_liveBaseImages[k], &m_liveTopImages[k], &m_deadBaseImages[k], x, y, angle);
}

bool LandInstallationList::FindIslandSite(const SpriteImage* installation, const SpriteImage* island, double islandX,
                                          double islandY, double islandAngle, double& x, double& y)
{
    if (!HasRgbaPixels(installation) || !HasRgbaPixels(island))
        return false;
    const int w = installation->GetWidth();
    const int h = installation->GetHeight();
    const int W = island->GetWidth();
    const int H = island->GetHeight();
    // Both differences must be at least 1, as they are the ranges the offsets are drawn from.
    if (W <= w || H <= h)
        return false;
    // The offsets are drawn in 16 bits.
    if (W - w > 32767 || H - h > 32767)
        return false;
    const FramePixels site{installation, installation->GetSheetWidth(), installation->GetSheetHeight()};
    const FramePixels land{island, island->GetSheetWidth(), island->GetSheetHeight()};

    // Opaque pixels in the footprint: the score of a perfect site.
    int needed = 0;
    for (int l = 0; l < h; ++l)
        for (int m = 0; m < w; ++m)
            needed += site.Opaque(m, l) ? 1 : 0;

    int best = 0;
    int bestX = 0;
    int bestY = 0;
    bool searching = true;
    for (int candidate = 0; candidate < kSiteCandidates && searching; ++candidate) {
        int ox = 0;
        int oy = 0;
        bool onLand = false;
        for (int draw = 0; draw <= kMaxSiteRedraws && !onLand; ++draw) {
            ox = Random::RandomBelow(static_cast<std::int16_t>(W - w));
            oy = Random::RandomBelow(static_cast<std::int16_t>(H - h));
            // One cheap probe, a quarter of the way in from the footprint's top left, spares the
            // full pixel count for offsets over water. A 64 by 64 footprint at offset (10, 20)
            // probes (26, 36).
            onLand = land.Opaque(ox + w / 4, oy + h / 4);
        }
        // An island bare where it is sampled ends the search with what it has.
        if (!onLand)
            break;
        int k = 0;
        for (int l = 0; l < h; ++l)
            for (int m = 0; m < w; ++m)
                if (site.Opaque(m, l) && land.Opaque(ox + m, oy + l))
                    ++k;
        // Overlap cannot exceed needed, so this means every footprint pixel is on land and no
        // better site exists. Otherwise a later candidate must beat the best strictly, so the
        // first of equals stays.
        if (k >= needed) {
            bestX = ox;
            bestY = oy;
            searching = false;
        } else if (k > best) {
            best = k;
            bestX = ox;
            bestY = oy;
        }
    }

    // Site centre relative to the island's centre, in whole pixels, with y turned upwards because
    // picture rows run down. With a 256 square island, a 64 square footprint and offset (32, 32),
    // dx = 32 + 32 - 128 = -64 and dy = 256 - 32 - 32 - 128 = 64.
    const double dx = bestX + w / 2 - W / 2;
    const double dy = H - bestY - h / 2 - H / 2;
    const double c = TrigTable::Cos(islandAngle);
    const double s = TrigTable::Sin(islandAngle);
    // Turns the offset with the island, clockwise when y points up. With c = 0 and s = 1, (-64,
    // 64) becomes (64, 64).
    x = WorldGeometry::Fold(islandX + c * dx + s * dy);
    y = WorldGeometry::Fold(islandY - s * dx + c * dy);
    return true;
}

void LandInstallationList::Update()
{
    if (!m_ready || !IsArmed())
        return;
    ObjectList<LandInstallation>::Update();
    m_numberRemaining = 0;
    // Holds a slot bound rather than a tally: with only slots 0 and 3 standing it ends at 4, not
    // 2.
    for (std::uint16_t i = 0; i < m_numberObjects; ++i)
        if (m_objects[i].IsActive() && !m_objects[i].IsDestroyed())
            m_numberRemaining = i + 1;
}

bool LandInstallationList::AppearsInLevel(std::int32_t kind) const
{
    return Installation::AppearsInLevel(m_general, m_firstLevels, kind);
}

std::int32_t LandInstallationList::GetFirstLevel(std::int32_t kind) const
{
    // An unknown kind gives -1, the value the table itself starts with.
    return kind >= 0 && kind < Installation::kKinds ? m_firstLevels[static_cast<std::size_t>(kind)] : -1;
}
