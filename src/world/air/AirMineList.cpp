/*
 * Fills the mine pool with the level's share of each kind and answers on which level a kind first
 * turns up. Initialize hands every pooled mine its collaborators and then reads the level values;
 * only after both does it set the ready flag that StartAirMine asks for. StartAirMines works from
 * the counts ReadLevelParameters stored, so that method has to run again when the level or the
 * difficulty changes, or the old counts are started.
 */
#include "world/air/AirMineList.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "world/player/PlayerShip.h"

namespace {
constexpr IntParam kCountTables[AirMine::kKinds] = {IntParam::AirMinesNumberFloaterMines,
                                                    IntParam::AirMinesNumberBouncerMines,
                                                    IntParam::AirMinesNumberZipperMines};
} // namespace

bool AirMineList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* mineImages,
                             SpriteImage* glowImage, ParticleList* airParticles, Collisions* grid)
{
    // Cleared first, so that a set-up that fails halfway leaves StartAirMine refusing, even after
    // an earlier success.
    m_ready = 0;
    if (!general || !ship || !timer || !mineImages || !airParticles)
        return false;
    m_general = general;
    m_ship = ship;
    m_images = mineImages;
    if (!ObjectList<AirMine>::Initialize())
        return false;
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i) {
        AirMine* mine = GetAllocatedObject(i);
        if (!mine || !mine->Initialize(general, ship, timer, glowImage, airParticles, grid,
                                       static_cast<std::int16_t>(i)))
            return false;
    }
    ReadLevelParameters();
    m_ready = 1;
    return true;
}

void AirMineList::ReadLevelParameters()
{
    if (!m_general)
        return;
    // The pool holds no more than its allocation: a total beyond it is cut
    // in start order, so the level still starts.
    std::int32_t room = GetNumberAllocated();
    m_total = 0;
    // With room for 100 and level values of 60, 50 and 20 the kinds get 60, 40 and 0. A negative
    // value counts as none, so it cannot give room back to the later kinds.
    for (int k = 0; k < AirMine::kKinds; ++k) {
        std::int32_t n = m_general->GetIntParameter(kCountTables[k]);
        if (n < 0)
            n = 0;
        if (n > room)
            n = room;
        room -= n;
        m_counts[static_cast<std::size_t>(k)] = n;
        m_total += n;
    }
    // Levels count from 0. A kind found on none of them keeps -1, which equals no level from 0 up
    // in AppearsInLevel.
    for (int k = 0; k < AirMine::kKinds; ++k) {
        std::int16_t first = -1;
        for (std::int16_t level = 0; level < kLevels && first < 0; ++level)
            if (m_general->GetIntParameter(kCountTables[k], level) > 0)
                first = level;
        m_firstLevels[static_cast<std::size_t>(k)] = first;
    }
    m_ramDamage = 0.75 * m_ship->GetMaxShields();
}

std::int32_t AirMineList::GetCount(std::int32_t kind) const
{
    return kind >= 0 && kind < AirMine::kKinds ? m_counts[static_cast<std::size_t>(kind)] : 0;
}

std::int16_t AirMineList::GetFirstLevel(std::int32_t kind) const
{
    return kind >= 0 && kind < AirMine::kKinds ? m_firstLevels[static_cast<std::size_t>(kind)] : -1;
}

bool AirMineList::AppearsInLevel(std::int32_t kind) const
{
    if (!m_general || kind < 0 || kind >= AirMine::kKinds)
        return false;
    return m_general->GetLevel() == m_firstLevels[static_cast<std::size_t>(kind)];
}

bool AirMineList::StartAirMines()
{
    if (m_total == 0)
        return true;
    for (std::int32_t kind = 0; kind < AirMine::kKinds; ++kind)
        for (std::int32_t i = 0; i < m_counts[static_cast<std::size_t>(kind)]; ++i)
            if (!StartAirMine(kind))
                return false;
    return true;
}

bool AirMineList::StartAirMine(std::int32_t kind)
{
    if (!m_ready || kind < 0 || kind >= AirMine::kKinds)
        return false;
    AirMine* mine = GetNextObject();
    if (!mine)
        return false;
    // Drawn only once a slot is found, x before y: a start refused above leaves the random
    // sequence where it was.
    const double x = Random::RandomRange(-1024.0, 1024.0);
    const double y = Random::RandomRange(-1024.0, 1024.0);
    return mine->Start(kind, &m_images[kind], x, y);
}
