#include "platform/CDirectSound.h"

#include "platform/Trace.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

CDirectSound::~CDirectSound()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    if (m_subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool CDirectSound::Init(int channels, int samplesPerSecond, int bitsPerSample)
{
    ZX_TRACE("CDirectSound::Init");

    // The device.
    if (!m_subsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ZX_LOG("DirectSoundCreate Failure!");
            return false;
        }
        m_subsystemStarted = true;
    }

    // The mixer behind the output (the "primary buffer").
    if (samplesPerSecond <= 0 || samplesPerSecond > 200000) {
        ZX_LOG("Can't Create Primary Buffer");
        return false;
    }
    if (!m_mixer)
        m_mixer = std::make_shared<Mixer>(samplesPerSecond);

    // The output format.
    if ((channels != 1 && channels != 2) || (bitsPerSample != 8 && bitsPerSample != 16)) {
        ZX_LOG("Unable To Set Primary Buffer Format");
        return false;
    }
    m_primaryFormat = WaveFormat();
    m_primaryFormat.channels = static_cast<std::uint16_t>(channels);
    m_primaryFormat.samplesPerSecond = static_cast<std::uint32_t>(samplesPerSecond);
    m_primaryFormat.bitsPerSample = static_cast<std::uint16_t>(bitsPerSample);
    m_primaryFormat.blockAlign = static_cast<std::uint16_t>(channels * (bitsPerSample / 8));
    m_primaryFormat.averageBytesPerSecond = m_primaryFormat.samplesPerSecond * m_primaryFormat.blockAlign;

    SDL_AudioSpec want{};
    want.freq = samplesPerSecond;
    want.format = bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = &CDirectSound::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts from this format to the hardware's.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        ZX_LOGF("SDL: %s", SDL_GetError());
        ZX_LOG("Unable To Set Primary Buffer Format");
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);

    ZX_LOG("Activated DirectSound");
    return true;
}

bool CDirectSound::InitWithoutDevice(int samplesPerSecond)
{
    if (samplesPerSecond <= 0 || samplesPerSecond > 200000)
        return false;
    if (!m_mixer)
        m_mixer = std::make_shared<Mixer>(samplesPerSecond);
    m_primaryFormat = WaveFormat();
    m_primaryFormat.channels = 2;
    m_primaryFormat.samplesPerSecond = static_cast<std::uint32_t>(samplesPerSecond);
    m_primaryFormat.bitsPerSample = 16;
    m_primaryFormat.blockAlign = 4;
    m_primaryFormat.averageBytesPerSecond = m_primaryFormat.samplesPerSecond * 4;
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
    static_cast<CDirectSound*>(userdata)->Fill(stream, length);
}

void CDirectSound::Fill(std::uint8_t* stream, int length)
{
    const int channels = m_primaryFormat.channels;
    const int bytesPerSample = m_primaryFormat.bitsPerSample / 8;
    const int frameBytes = channels * bytesPerSample;
    Mixer* mixer = m_mixer.get();
    if (!mixer || frameBytes <= 0) {
        std::fill(stream, stream + length, static_cast<std::uint8_t>(bytesPerSample == 1 ? 128 : 0));
        return;
    }
    std::size_t frames = static_cast<std::size_t>(length / frameBytes);
    std::uint8_t* out = stream;
    while (frames > 0) {
        std::size_t n = std::min(frames, Mixer::ChunkFrames);
        mixer->Mix(m_scratch.data(), n);
        for (std::size_t f = 0; f < n; ++f) {
            int left = m_scratch[2 * f];
            int right = m_scratch[2 * f + 1];
            int values[2] = {left, right};
            if (channels == 1)
                values[0] = (left + right) / 2;
            for (int c = 0; c < channels; ++c) {
                if (bytesPerSample == 1) {
                    *out++ = static_cast<std::uint8_t>((values[c] >> 8) + 128);
                } else {
                    std::int16_t v = static_cast<std::int16_t>(values[c]);
                    std::memcpy(out, &v, 2);
                    out += 2;
                }
            }
        }
        frames -= n;
    }
    std::uint8_t* end = stream + length;
    if (out < end)
        std::fill(out, end, static_cast<std::uint8_t>(bytesPerSample == 1 ? 128 : 0));
}
