/*
 * Keeps one looping sound going on a single buffer. Initialize loads it and raises the flags
 * Update waits for; the first Update after that calls Start, which sets volume and position, and
 * later ones restart a loop that has stopped. A volume level of 0 keeps Start, Update and Play
 * from playing anything.
 */
#include "media/PlayerDrone.h"

#include "media/SoundList.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>

// A failed call leaves m_initialized at 0, so Update stays idle and Initialize may be tried again;
// after a success, further calls change nothing.
bool PlayerDrone::Initialize(PlayerShip* newShip, VideoTimer* newVideoTimer, std::int16_t firstSoundNumber,
                             std::int32_t /*numberOfSounds*/)
{
    ZX_TRACE("PlayerDrone::Initialize");
    if (m_initialized)
        return true;
    ZX_LOG("Initializing PlayerDrone object.");
    m_initialized = 0;
    m_loaded = 0;
    m_enabled = 0;
    m_started = 0;
    if (!newShip) {
        ZX_LOG("newShip was NULL so PlayerDrone initialization failed!");
        return false;
    }
    if (!newVideoTimer) {
        ZX_LOG("newVideoTimer was NULL so PlayerDrone initialization failed!");
        return false;
    }
    m_ship = newShip;
    m_videoTimer = newVideoTimer;
    ZX_LOG("Allocating single sound channel.");
    for (int i = 0; i < m_soundCount; ++i) {
        ZX_LOGF("Obtaining sound handle with resource %d.", firstSoundNumber + i);
        char path[64];
        // A first number of 5 gives "sounds/snd .5.dat".
        std::snprintf(path, sizeof path, "sounds/snd .%d.dat", firstSoundNumber + i);
        if (!LoadWave(path, i)) {
            ZX_LOG("Could Not Load Player Drone");
            return false;
        }
    }
    m_initialized = 1;
    m_loaded = 1;
    m_enabled = 1;
    m_started = 0;
    ZX_LOG("PlayerDrone object initialization was successful.");
    return true;
}

bool PlayerDrone::LoadWave(const char* path, int index)
{
    // There is one buffer, so only index 0 has a place to load into.
    if (index != 0)
        return false;
    m_buffer = SoundList::LoadWaveBuffer(path, "PlayerDrone::LoadWave");
    return static_cast<bool>(m_buffer);
}

void PlayerDrone::Start()
{
    if (m_buffer && m_volumeLevel != 0) {
        m_buffer.Stop();
        m_buffer.SetVolume(m_volume);
        m_buffer.SetCurrentPosition(0);
        m_buffer.Play(true);
    }
    // Set even at level 0, so Update calls Start only once.
    m_started = 1;
}

void PlayerDrone::Update()
{
    if (!m_initialized || !m_loaded)
        return;
    // Whatever stopped the loop, it comes back on the next step.
    if (m_volumeLevel != 0 && m_buffer && !m_buffer.IsPlaying())
        m_buffer.Play(true);
    if (!m_started)
        Start();
}

void PlayerDrone::StopBuffer()
{
    m_buffer.Stop();
}

void PlayerDrone::Play()
{
    if (m_volumeLevel != 0)
        m_buffer.Play(true);
}

void PlayerDrone::Stop()
{
    if (m_buffer) {
        m_buffer.Stop();
        m_buffer.SetVolume(Mixer::SilentVolume);
        m_buffer.SetCurrentPosition(0);
    }
}

void PlayerDrone::Release()
{
    Stop();
    m_buffer.Release();
}

void PlayerDrone::SetVolumeLevel(std::uint16_t level)
{
    // Levels above 10 count as 10, which keeps m_volume at or below 0.
    m_volumeLevel = std::min<std::uint16_t>(level, 10);
    UpdateVolume();
}

void PlayerDrone::UpdateVolume()
{
    if (m_volumeLevel == 0)
        Stop();
    // Level 10 gives 0, level 7 gives -900 and level 1 gives -2700.
    m_volume = static_cast<std::int16_t>(m_volumeLevel * 300 - 3000);
}
