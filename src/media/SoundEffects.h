#pragma once
// A set of up to four sound lists with a listener (the player's aircraft).
// Sounds play centred at their list's volume, or positioned relative to the
// listener: panned by the wrapped horizontal offset and quieter with distance
// beyond 100 units.
#include "media/SoundList.h"

#include <array>
#include <cstddef>
#include <cstdint>

class SoundEffects {
public:
    static constexpr int MaxLists = 4;
    static constexpr std::uint16_t NoList = 0xFFFF;

    SoundEffects() = default;
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // The listener is any object with GetX() and GetY() (world units): the
    // player aircraft in the game. Returns the new list's index or 0xFFFF.
    template <class Listener>
    std::uint16_t NewSoundList(std::int16_t count, std::int16_t firstSoundNumber, Listener* listener)
    {
        SetListener(listener);
        return AddList(count, firstSoundNumber, 0, nullptr, false);
    }
    std::uint16_t NewSoundList(std::int16_t count, std::int16_t firstSoundNumber, std::nullptr_t)
    {
        SetListener(nullptr);
        return AddList(count, firstSoundNumber, 0, nullptr, false);
    }
    template <class Listener>
    std::uint16_t NewCategorizedSoundList(std::int16_t count, std::int16_t firstSoundNumber,
                                          std::int16_t categoryCount, const std::int16_t* sizes,
                                          Listener* listener)
    {
        SetListener(listener);
        return AddList(count, firstSoundNumber, categoryCount, sizes, true);
    }

    void PlaySound(std::int16_t list, std::int16_t sound, std::int32_t priority);
    double PlaySoundFromCategory(std::int16_t list, std::int16_t category, std::int32_t priority);
    void PlaySoundAt(std::uint16_t list, std::int32_t sound, double x, double y, std::int32_t priority);
    void SetVolumeLevel(std::int16_t list, std::uint16_t level);
    std::uint16_t GetVolumeLevel(std::int16_t list) const;
    void StopAll();
    void ReleaseAll();

    // The list at an index, null when there is none.
    SoundList* GetList(std::int16_t list);
    int GetLastListIndex() const { return m_lastList; }

    // The positioning laws: pan = dx x 50 within -10000..10000; the list's
    // volume up to 100 units, then falling as 1/distance (-6 dB per doubling).
    static std::int32_t PanFor(double dx);
    static std::int32_t VolumeFor(std::int32_t listVolume, double distance);

private:
    template <class Listener>
    void SetListener(Listener* listener)
    {
        m_listener = listener;
        m_listenerX = listener ? &ListenerX<Listener> : nullptr;
        m_listenerY = listener ? &ListenerY<Listener> : nullptr;
    }
    void SetListener(std::nullptr_t)
    {
        m_listener = nullptr;
        m_listenerX = nullptr;
        m_listenerY = nullptr;
    }
    template <class Listener>
    static double ListenerX(void* p) { return static_cast<double>(static_cast<Listener*>(p)->GetX()); }
    template <class Listener>
    static double ListenerY(void* p) { return static_cast<double>(static_cast<Listener*>(p)->GetY()); }

    std::uint16_t AddList(std::int16_t count, std::int16_t first, std::int16_t categoryCount,
                          const std::int16_t* sizes, bool categorized);

    void* m_listener = nullptr;
    double (*m_listenerX)(void*) = nullptr;
    double (*m_listenerY)(void*) = nullptr;
    int m_lastList = -1;
    std::array<SoundList, MaxLists> m_lists;
};
