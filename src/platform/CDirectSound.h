#pragma once
// The sound device: opens the SDL audio device in the format the game asks
// for (SDL converts for the hardware) and runs the game's own mixer from the
// audio callback. The sound loaders create and duplicate their buffers on the
// mixer that GetDirectSound hands out; the device itself plays nothing.
#include "platform/Mixer.h"

#include <array>
#include <cstdint>
#include <memory>

class CDirectSound {
public:
    CDirectSound() = default;
    ~CDirectSound();
    CDirectSound(const CDirectSound&) = delete;
    CDirectSound& operator=(const CDirectSound&) = delete;

    // Opens the device: 1 or 2 channels, 8 (unsigned) or 16 (signed) bits.
    bool Init(int channels, int samplesPerSecond, int bitsPerSample);
    // Makes the mixer without opening any device: nothing is heard and the
    // owner drives Mixer::Mix itself (headless tools and tests).
    bool InitWithoutDevice(int samplesPerSecond);
    void Release();

    // The open mixer, null before Init and after Release.
    Mixer* GetDirectSound() const { return m_mixer.get(); }
    std::shared_ptr<Mixer> GetMixer() const { return m_mixer; }

    // The format the primary output was set to.
    const WaveFormat& GetPrimaryFormat() const { return m_primaryFormat; }
    bool HasDevice() const { return m_device != 0; }

private:
    static void AudioCallback(void* userdata, std::uint8_t* stream, int length);
    void Fill(std::uint8_t* stream, int length);

    std::shared_ptr<Mixer> m_mixer;
    std::uint32_t m_device = 0;
    bool m_subsystemStarted = false;
    WaveFormat m_primaryFormat;
    std::array<std::int16_t, 2 * Mixer::ChunkFrames> m_scratch{};
};
