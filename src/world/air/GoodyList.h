#pragma once
// The pool of goodies (50): each level a fresh set is scattered over the
// world, a few of each common kind, an extra life when one is due, a gun
// upgrade for each power level the guns lag behind the level, missile
// refills on missile levels, a bomb slot when the allowance lags, and by
// chance a time bonus and a refill. The passes are the plain ObjectList ones.
#include "game/ObjectList.h"
#include "world/air/Goody.h"

#include <array>
#include <cstdint>

class AuraList;
class BombList;
class BulletList;
class Collisions;
class DebrisList;
class General;
class MissileList;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;

class GoodyList : public ObjectList<Goody> {
public:
    static constexpr std::uint16_t kCapacity = 50;
    static constexpr int kMaxKinds = kCapacity; // the level's kind list
    static constexpr std::int32_t kUpgradeKind = 12;
    static constexpr std::int32_t kBombSlotKind = 13;
    static constexpr std::int32_t kTimeKind = 11;
    static constexpr std::int32_t kRefillKind = 14;
    static constexpr std::int32_t kMissileKinds = 4;

    GoodyList() = default;

    // goodyImages points at the first of 15 consecutive sheets (kinds 0..14).
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* goodyImages,
                    DebrisList* debris, ParticleList* particles, AuraList* auras, BulletList* bullets,
                    MissileList* missiles, BombList* bombs, Collisions* grid);
    bool IsReady() const { return m_ready != 0; }

    // Builds the level's kind list and starts each in list order; false at
    // the first goody that cannot start, leaving those started in play.
    bool StartGoodies();
    // One goody of the kind at a random place, speed and heading; false for a
    // kind outside 0..14 or with no free goody.
    bool StartGoody(std::int32_t kind);

    // The kinds the last StartGoodies built, in order.
    int GetKindCount() const { return m_kindCount; }
    std::int32_t GetKindAt(int i) const { return m_kinds[static_cast<std::size_t>(i)]; }

private:
    void AddKind(std::int32_t kind);

    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_goodyImages = nullptr;
    BulletList* m_bullets = nullptr;
    MissileList* m_missiles = nullptr;
    BombList* m_bombs = nullptr;
    int m_kindCount = 0;
    std::array<std::int32_t, kMaxKinds> m_kinds{};
};
