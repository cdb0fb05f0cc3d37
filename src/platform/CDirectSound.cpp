#include "platform/CDirectSound.h"

#include "platform/Trace.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

CDirectSound::~CDirectSound()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    if (m_subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

WaveFormat CDirectSound::PcmFormat(int channels, int samplesPerSecond, int bitsPerSample)
{
    WaveFormat f;
    f.channels = static_cast<std::uint16_t>(channels);
    f.samplesPerSecond = static_cast<std::uint32_t>(samplesPerSecond);
    f.bitsPerSample = static_cast<std::uint16_t>(bitsPerSample);
    f.blockAlign = static_cast<std::uint16_t>(channels * (bitsPerSample / 8));
    f.averageBytesPerSecond = f.samplesPerSecond * f.blockAlign;
    return f;
}

bool CDirectSound::Init(int channels, int samplesPerSecond, int bitsPerSample)
{
    ZX_TRACE("CDirectSound::Init");

    // The device.
    if (!m_subsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // SDL says why: no such driver, or no sound server behind it.
            ZX_LOGF("SDL: %s", SDL_GetError());
            ZX_LOG("DirectSoundCreate Failure!");
            return false;
        }
        m_subsystemStarted = true;
    }

    // The mixer behind the output (the "primary buffer") takes any rate.
    if (samplesPerSecond <= 0 || samplesPerSecond > static_cast<int>(Mixer::MaxFrequency)) {
        ZX_LOG("Can't Create Primary Buffer");
        return false;
    }

    // The primary format the game asked for, and is told back.
    if ((channels != 1 && channels != 2) || (bitsPerSample != 8 && bitsPerSample != 16)) {
        ZX_LOG("Unable To Set Primary Buffer Format");
        return false;
    }

    // What the device gets: 16-bit stereo at the device's own rate (SDL
    // converts to the hardware's channels and sample type where they differ).
    if (m_device == 0) {
        int rate = FallbackOutputRate;
        SDL_AudioSpec preferred{};
        if (SDL_GetDefaultAudioInfo(nullptr, &preferred, 0) == 0 && preferred.freq >= 8000 &&
            preferred.freq <= static_cast<int>(Mixer::MaxFrequency))
            rate = preferred.freq;
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &CDirectSound::AudioCallback;
        want.userdata = this;
        SDL_AudioSpec have{};
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (m_device != 0 && (have.freq <= 0 || have.freq > static_cast<int>(Mixer::MaxFrequency))) {
            SDL_CloseAudioDevice(m_device);
            m_device = 0;
        }
        if (m_device == 0) {
            ZX_LOGF("SDL: %s", SDL_GetError());
            ZX_LOG("Unable To Set Primary Buffer Format");
            return false;
        }
        // The device starts paused: the callback sees the mixer once it exists.
        m_mixer = std::make_shared<Mixer>(have.freq);
    }
    m_primaryFormat = PcmFormat(channels, samplesPerSecond, bitsPerSample);
    m_outputFormat = PcmFormat(2, m_mixer->OutputRate(), 16);
    SDL_PauseAudioDevice(m_device, 0);

    ZX_LOGF("Sound output: 16-bit stereo at %d Hz", m_mixer->OutputRate());
    ZX_LOG("Activated DirectSound");
    return true;
}

bool CDirectSound::InitWithoutDevice(int samplesPerSecond, int voiceCapacity)
{
    if (samplesPerSecond <= 0 || samplesPerSecond > static_cast<int>(Mixer::MaxFrequency))
        return false;
    if (!m_mixer)
        m_mixer = std::make_shared<Mixer>(samplesPerSecond, voiceCapacity);
    m_primaryFormat = PcmFormat(2, samplesPerSecond, 16);
    m_outputFormat = PcmFormat(2, m_mixer->OutputRate(), 16);
    return true;
}

void CDirectSound::Release()
{
    ZX_TRACE("CDirectSound::Release");
    if (m_device != 0) {
        // Closing waits for the callback: afterwards nothing reads the mixer.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    // Buffers still held elsewhere keep the mixer alive until they go.
    m_mixer.reset();
    if (m_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemStarted = false;
    }
    ZX_LOG("Released DirectSound");
}

void CDirectSound::AudioCallback(void* userdata, std::uint8_t* stream, int length)
{
    static_cast<const CDirectSound*>(userdata)->Render(stream, length);
}

void CDirectSound::Render(std::uint8_t* stream, int length) const
{
    if (!stream || length <= 0)
        return;
    std::uint8_t* out = stream;
    std::uint8_t* end = stream + length;
    Mixer* mixer = m_mixer.get();
    if (mixer) {
        constexpr std::size_t frameBytes = 2 * sizeof(std::int16_t);
        std::array<std::int16_t, 2 * Mixer::ChunkFrames> chunk;
        std::size_t frames = static_cast<std::size_t>(length) / frameBytes;
        while (frames > 0) {
            std::size_t n = std::min(frames, Mixer::ChunkFrames);
            mixer->Mix(chunk.data(), n);
            std::memcpy(out, chunk.data(), n * frameBytes);
            out += n * frameBytes;
            frames -= n;
        }
    }
    std::fill(out, end, static_cast<std::uint8_t>(0)); // signed 16-bit silence
}
