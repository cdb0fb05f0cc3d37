/*
 * Manages the player's pool of bombs, the sight that shows where a bomb would land, and the number
 * of bombs allowed in the air. Initialize prepares the slots and works out damage and sight
 * distance, which DropBomb hands to each bomb. Update moves the sight with the ship and then steps
 * the bombs. The allowance is stored as the pool's maximum, so changing it directly changes when
 * DropBomb is refused.
 */
#include "world/player/BombList.h"

#include "game/General.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"

#include <array>
#include <cmath>

namespace {

// Game levels at which one more bomb slot is due.
constexpr std::array<int, 9> kUpgradeLevels = {3, 6, 9, 12, 16, 18, 21, 24, 27};

} // namespace

bool BombList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* bombImage,
                          SpriteImage* markerImage, SpriteImage* sightImage, ExplosionList* explosions,
                          SplashList* splashes, ParticleList* particles, Collisions* grid)
{
    if (!ObjectList<Bomb>::Initialize())
        return false;
    m_ready = 0;
    m_general = general;
    if (!m_general)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    m_bombImage = bombImage;
    if (!m_bombImage)
        return false;
    m_markerImage = markerImage;
    if (!m_markerImage)
        return false;
    m_sightImage = sightImage;
    if (!m_sightImage)
        return false;
    // All allocated slots are prepared, not just the allowed ones, because the allowance can rise
    // later.
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i) {
        if (!m_objects[i].Initialize(m_general, timer, m_bombImage, m_markerImage, explosions, splashes,
                                     particles, grid))
            return false;
    }
    if (!m_sight.Initialize(timer, m_sightImage, 0.0, 0.0))
        return false;
    m_ready = 1;

    if (m_general->IsSuperBullets())
        m_bombDamage = kSuperBombDamage;
    else
        m_bombDamage = m_general->GetParameter(RealParam::PlayerBombsBombDamage);

    // Released 14 ahead at 125 units/s slowing by 50 per s^2, a bomb falls
    // from altitude 32 at 64 per s^2 for t = sqrt(1) s.
    const double t = std::sqrt(1.0);
    // Drag takes off half of 50 times t squared, so the distance is 14 + 125 - 25 = 114. These
    // numbers repeat the constants in Bomb and must change with them, or bombs will miss the
    // sight.
    m_sightDistance = 14.0 + 125.0 * t - 25.0 * t * t;

    if (m_general->IsUnlimitedBombs())
        SetMaximumObjects(kMaxAllowance);
    return true;
}

bool BombList::DropBomb(double x, double y, double heading)
{
    if (!m_ready)
        return false;
    // Null here means the allowance is used up; nothing is counted as fired then.
    Bomb* bomb = GetNextObject();
    if (!bomb)
        return false;
    bomb->Drop(x, y, heading, m_bombDamage, m_sightDistance);
    return bomb->IsActive();
}

void BombList::Update()
{
    if (!m_ready)
        return;
    const double heading = m_ship->GetHeading();
    m_sightX = m_ship->GetDrawnX() + TrigTable::Sin(heading) * m_sightDistance;
    m_sightY = m_ship->GetDrawnY() + TrigTable::Cos(heading) * m_sightDistance;
    // The world wraps at 1024 on both axes. A ship at x = 1000 with the sight 114 further along x
    // gives 1114, which becomes -934. One wrap is enough because the distance is far below 2048.
    if (m_sightX > 1024.0)
        m_sightX -= 2048.0;
    else if (m_sightX < -1024.0)
        m_sightX += 2048.0;
    if (m_sightY > 1024.0)
        m_sightY -= 2048.0;
    else if (m_sightY < -1024.0)
        m_sightY += 2048.0;
    m_sight.SetPlacement(m_sightX, m_sightY, heading);
    ObjectList<Bomb>::Update();
}

void BombList::Draw()
{
    if (!m_ready)
        return;
    if (m_ship->GetState() == ShipState::Flying)
        m_sight.Draw();
    ObjectList<Bomb>::Draw();
}

void BombList::SetLevelAllowance()
{
    // This replaces the current allowance, including slots gained through AddBombSlot. Without a
    // general the level counts as 0, which gives one bomb.
    const int level = m_general ? m_general->GetLevel() : 0;
    std::uint16_t allowance = 1;
    if (level >= 19)
        allowance = 3;
    else if (level >= 9)
        allowance = 2;
    if (m_general && m_general->IsUnlimitedBombs())
        allowance = kMaxAllowance;
    SetMaximumObjects(allowance);
}

void BombList::RestoreAllowance(std::int16_t n)
{
    // The sign is tested before the cast to unsigned, where -1 would turn into 65535. A bad value
    // is refused, not clamped.
    if (n < 0 || n > static_cast<std::int16_t>(kMaxAllowance) || n > static_cast<std::int16_t>(m_numberAllocated)) {
        ZX_TRACE("BombList::RestoreAllowance");
        ZX_LOGF("Bomb allowance %d refused; the allowance stays %d.", static_cast<int>(n),
                static_cast<int>(GetMaximumObjects()));
        return;
    }
    SetMaximumObjects(static_cast<std::uint16_t>(n));
}

void BombList::AddBombSlot()
{
    if (GetMaximumObjects() < kMaxAllowance)
        SetMaximumObjects(static_cast<std::uint16_t>(GetMaximumObjects() + 1));
}

bool BombList::NeedsUpgrade() const
{
    const std::uint16_t allowance = GetMaximumObjects();
    if (allowance >= kMaxAllowance)
        return false;
    const int level = m_general ? m_general->GetLevel() : 0;
    int reached = 0;
    for (int threshold : kUpgradeLevels)
        if (level >= threshold)
            ++reached;
    // The allowance expected is one more than the levels reached. At level 9 three are reached, so
    // an allowance of 3 is still due a slot and 4 is not.
    return reached >= allowance;
}
