#pragma once
// One numbered range of sound effects ("sounds/snd .<n>.dat"), up to 200,
// each loaded once into a master buffer with 16 duplicate voices played in
// turn, so a sound can overlap itself. Optionally cut into categories from
// which one sound is picked at a time.
#include "platform/Mixer.h"
#include "platform/Random.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class SoundList {
public:
    static constexpr int MaxSounds = 200;
    static constexpr int VoicesPerSound = 16;
    static constexpr int MaxCategories = 50;

    SoundList();
    SoundList(const SoundList&) = delete;
    SoundList& operator=(const SoundList&) = delete;

    bool Initialize(std::int16_t count, std::int16_t firstSoundNumber);
    bool SetSoundCategorization(std::int16_t categoryCount, const std::int16_t* sizes);
    std::int16_t PickSoundFromCategory(std::int16_t category);
    // Plays the sound on its next voice; an index outside the list is ignored.
    void Play(std::int16_t sound, std::int32_t priority, std::int32_t pan, std::int32_t volume);

    void SetVolumeLevel(std::uint16_t level);
    void ApplyVolumeLevel();
    std::uint16_t GetVolumeLevel() const { return m_volumeLevel; }
    std::int32_t GetVolume() const { return m_volume; }

    double GetDuration(std::int16_t sound) const;
    double GetBufferDuration(std::int16_t sound) const;
    bool LoadWave(const char* path, std::int16_t sound);

    void StopAll();
    void Release();

    bool IsValid() const { return m_valid != 0 && m_enabled != 0; }
    bool IsCategorized() const { return m_categorized != 0; }
    std::int16_t GetSoundCount() const { return m_soundCount; }
    std::int16_t GetFirstSoundNumber() const { return m_firstSound; }
    std::int16_t GetCategoryCount() const { return m_categoryCount; }
    // The voice that plays the sound's next start (0..15).
    int GetNextVoice(std::int16_t sound) const;
    const SoundBuffer* GetVoice(std::int16_t sound, int voice) const;
    // Reseeds the category picks (they start from the tick count).
    void SetPickSeed(std::int32_t seed) { m_random.SetSeed(seed); }
    // The category picks from the start: no last pick, no uses, the pick
    // generator on the given seed. The same seed then picks the same clips.
    void RestartPicks(std::int32_t seed);

    // ---- the wave loader, shared with the engine drones ----
    // Walks a RIFF WAVE image; nullptr when it holds a playable sound (PCM,
    // 8 or 16 bits, mono or stereo), else the failure text.
    static const char* ParseWave(const std::uint8_t* bytes, std::size_t size, WaveFormat& format,
                                 std::size_t& dataOffset, std::size_t& dataSize);
    // Loads a sound file into a new buffer on the sound device's mixer,
    // tracing under traceName; an invalid buffer on failure.
    static SoundBuffer LoadWaveBuffer(const char* path, const char* traceName);

private:
    struct Category {
        std::int16_t first = 0;
        std::int16_t size = 0;
        std::int32_t lastPick = -1;
    };

    bool InRange(std::int16_t sound) const { return sound >= 0 && sound < m_soundCount; }

    std::array<SoundBuffer, MaxSounds> m_buffers;
    std::array<std::int32_t, MaxSounds> m_nextVoice{};
    std::array<std::array<SoundBuffer, VoicesPerSound>, MaxSounds> m_voices;
    unsigned char m_valid = 0;
    unsigned char m_enabled = 0;
    std::int16_t m_soundCount = 0;
    unsigned char m_categorized = 0;
    std::int16_t m_categoryCount = 0;
    std::array<Category, MaxCategories> m_categories{};
    std::int16_t m_firstSound = 0;
    std::uint16_t m_volumeLevel = 10;
    std::int32_t m_volume = 0;
    std::array<double, MaxSounds> m_durations{};
    std::array<std::int32_t, MaxSounds> m_useCounts{};
    Random m_random;
};
