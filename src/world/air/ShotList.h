#pragma once
// What the pools of enemy bullets and enemy missiles share: the collaborators
// and the sound they fire with, the level's speed, life and damage of a shot,
// the level's cap on shots in flight, and the look-up of a shot by its slot
// for the collision checks. The bullets chain their pool and the missiles
// keep a plain one (Pool); each list keeps its own level values and starts.
#include <cmath>
#include <cstdint>

class General;
class PlayerShip;
class SoundEffects;
class SpriteImage;

template <class Pool, class Shot>
class ShotList : public Pool {
public:
    bool IsReady() const { return m_ready != 0; }

    double GetVelocity() const { return m_velocity; }
    double GetLifeTime() const { return m_lifeTime; }
    double GetDamage() const { return m_damage; }

protected:
    // The level's cap on shots in flight: a finite positive value cut to
    // 65535, anything else 0.
    static std::int32_t LimitOf(double limit)
    {
        return std::isfinite(limit) && limit > 0.0 ? static_cast<std::int32_t>(limit < 65535.0 ? limit : 65535.0)
                                                   : 0;
    }

    // The shot in slot i; null for an index outside the allocation.
    Shot* Slot(std::int32_t i)
    {
        if (i < 0 || i >= this->GetNumberAllocated())
            return nullptr;
        return this->GetAllocatedObject(static_cast<std::uint16_t>(i));
    }
    // Its hit radius squared; 0 for an index outside the allocation.
    double RadiusSquaredOf(std::int32_t i)
    {
        const Shot* shot = Slot(i);
        return shot ? shot->GetRadiusSquared() : 0.0;
    }

    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_images = nullptr;
    std::uint16_t m_soundSet = 0;
    SoundEffects* m_sounds = nullptr;
    double m_velocity = 0.0;
    double m_lifeTime = 0.0;
    double m_damage = 0.0;
};
