#pragma once
// The engine noise of the player's aircraft: one sound looping on one buffer
// at the drone's own volume level for as long as a level runs.
#include "platform/Mixer.h"
#include "platform/TrigTable.h"

#include <cstdint>

class PlayerShip;
class VideoTimer;

class PlayerDrone {
public:
    PlayerDrone() = default;
    PlayerDrone(const PlayerDrone&) = delete;
    PlayerDrone& operator=(const PlayerDrone&) = delete;

    bool Initialize(PlayerShip* newShip, VideoTimer* newVideoTimer, std::int16_t firstSoundNumber,
                    std::int32_t numberOfSounds);
    void Start();
    void Update();
    void StopBuffer();
    void Play();
    void Stop();
    void Release();
    void SetVolumeLevel(std::uint16_t level);
    std::uint16_t GetVolumeLevel() const { return m_volumeLevel; }
    std::int16_t GetVolume() const { return m_volume; }
    bool LoadWave(const char* path, int index);

    bool IsInitialized() const { return m_initialized != 0; }
    bool IsStarted() const { return m_started != 0; }
    const SoundBuffer& GetBuffer() const { return m_buffer; }

private:
    void UpdateVolume();

    unsigned char m_initialized = 0;
    unsigned char m_loaded = 0;
    unsigned char m_enabled = 0;
    unsigned char m_started = 0;
    std::int32_t m_soundCount = 1;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_videoTimer = nullptr;
    SoundBuffer m_buffer;
    std::uint16_t m_volumeLevel = 10;
    std::int16_t m_volume = 0;
};
