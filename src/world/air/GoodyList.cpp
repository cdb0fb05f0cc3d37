/*
 * Stocks a level with goodies in two passes: StartGoodies first fills a list of kinds from random
 * draws and from what the ship, guns, missiles and bombs report, then hands each entry to
 * StartGoody, which takes a free pool object and launches it. The draws that settle the list
 * therefore all come before those for places and courses. Initialize must succeed first, since
 * both start methods refuse while m_ready is 0.
 */
#include "world/air/GoodyList.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/player/BombList.h"
#include "world/player/BulletList.h"
#include "world/player/MissileList.h"
#include "world/player/PlayerShip.h"

bool GoodyList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* goodyImages,
                           DebrisList* debris, ParticleList* particles, AuraList* auras, BulletList* bullets,
                           MissileList* missiles, BombList* bombs, Collisions* grid)
{
    // Cleared first so that a failed call, even after an earlier good one, leaves the list
    // refusing to start anything.
    m_ready = 0;
    m_general = general;
    if (!m_general)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    if (!timer)
        return false;
    m_goodyImages = goodyImages;
    if (!m_goodyImages)
        return false;
    m_bullets = bullets;
    if (!m_bullets)
        return false;
    m_missiles = missiles;
    if (!m_missiles)
        return false;
    m_bombs = bombs;
    if (!m_bombs)
        return false;
    if (!ObjectList<Goody>::Initialize())
        return false;
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i) {
        if (!m_objects[i].Initialize(m_general, m_ship, timer, debris, particles, auras, grid, i))
            return false;
    }
    m_kindCount = 0;
    m_ready = 1;
    return true;
}

void GoodyList::AddKind(std::int32_t kind)
{
    // The worst case builds one more than the pool holds; the extra is dropped.
    if (m_kindCount < kMaxKinds)
        m_kinds[static_cast<std::size_t>(m_kindCount++)] = kind;
}

bool GoodyList::StartGoody(std::int32_t kind)
{
    // The range test also guards the index into m_goodyImages below.
    if (!m_ready || kind < 0 || kind >= Goody::kKinds)
        return false;
    Goody* goody = GetNextObject();
    if (!goody)
        return false;
    // Each draw is its own statement because C++ leaves the order of argument evaluation open;
    // drawn inside the call, one random sequence could give different goodies.
    const double x = Random::RandomRange(-1024.0, 1024.0);
    const double y = Random::RandomRange(-1024.0, 1024.0);
    const double speed = Random::RandomRange(20.0, 40.0);
    const double heading = Random::RandomRange(0.0, 6.283185307);
    return goody->Start(kind, &m_goodyImages[kind], x, y, speed, heading);
}

bool GoodyList::StartGoodies()
{
    if (!m_ready)
        return false;
    m_kindCount = 0;
    for (std::int32_t kind : {7, 10, 9, 8}) {
        const std::uint32_t value = Random::Next();
        // The remainder is 0 to 3, so each kind gets 1 to 4: a draw of 10 gives 10 % 4 + 1 = 3.
        const int n = static_cast<int>(value % 4u) + 1;
        for (int i = 0; i < n; ++i)
            AddKind(kind);
    }
    if (m_general->IsExtraLifeDue())
        AddKind(static_cast<std::int32_t>(m_ship->GetShipType()));
    const int upgrades = m_bullets->CountMissingUpgrades();
    for (int i = 0; i < upgrades; ++i)
        AddKind(kUpgradeKind);
    const std::int32_t missileType = m_missiles->GetMissileType();
    // Tested before the draw, so a level without missiles uses up no random number here.
    if (missileType != MissileList::kNoMissiles) {
        const std::uint32_t value = Random::Next();
        const int n = static_cast<int>(value % 2u) + 1;
        for (int i = 0; i < n; ++i)
            AddKind(kMissileKinds + missileType);
    }
    if (m_bombs->NeedsUpgrade())
        AddKind(kBombSlotKind);
    // Both bits are drawn every level: each kind has its even chance.
    const int timeBit = Random::RandomBitShared();
    const int refillBit = Random::RandomBitShared();
    if (timeBit == 0)
        AddKind(kTimeKind);
    if (refillBit == 0)
        AddKind(kRefillKind);

    for (int i = 0; i < m_kindCount; ++i) {
        if (!StartGoody(m_kinds[static_cast<std::size_t>(i)]))
            return false;
    }
    return true;
}
