#pragma once
// The pool of air mines (100). Every level the world set-up arms it and
// starts the level's Floaters, Bouncers and Zippers, in that order, at random
// places; the counts are level values, and a total beyond the pool is cut to
// the pool's size in that start order. The passes are the plain pool's.
#include "game/ObjectList.h"
#include "world/air/AirMine.h"

#include <array>
#include <cstdint>

class Collisions;
class General;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;

class AirMineList : public ObjectList<AirMine> {
public:
    static constexpr std::uint16_t kCapacity = 100;
    static constexpr int kLevels = 30;

    AirMineList() = default;

    // mineImages points at the first of the three sheets 11000-11002 (image
    // k belongs to kind k); glowImage is sheet 11003.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* mineImages,
                    SpriteImage* glowImage, ParticleList* airParticles, Collisions* grid);
    void ReadLevelParameters();
    bool IsReady() const { return m_ready != 0; }

    // The level's mines, Floaters first; false at the first that cannot start.
    bool StartAirMines();
    // One mine of the kind anywhere in the world; false for a kind outside
    // 0..2 (before any draw) or with no free slot.
    bool StartAirMine(std::int32_t kind);

    // True on the first level whose count of the kind is above 0 at the
    // current difficulty (the briefing names the new kinds).
    bool AppearsInLevel(std::int32_t kind) const;
    std::int16_t GetFirstLevel(std::int32_t kind) const;

    // Shields the aircraft loses per step of contact.
    double GetRamDamage() const { return m_ramDamage; }
    std::int32_t GetTotal() const { return m_total; }
    // The count of the kind that StartAirMines starts (after the cut).
    std::int32_t GetCount(std::int32_t kind) const;

private:
    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_images = nullptr;
    std::int32_t m_total = 0;
    std::array<std::int32_t, AirMine::kKinds> m_counts{};
    std::array<std::int16_t, AirMine::kKinds> m_firstLevels{-1, -1, -1};
    double m_ramDamage = 0.0;
};
