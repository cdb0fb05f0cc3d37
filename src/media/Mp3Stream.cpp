#include "media/Mp3Stream.h"

#include "platform/PlatformGlobals.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>

namespace {
bool LibraryReady()
{
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}
constexpr std::size_t kDecodeFrames = 4096;
} // namespace

Mp3Stream::~Mp3Stream()
{
    DisposeMovie();
}

void Mp3Stream::CloseHandle()
{
    if (m_handle) {
        mpg123_close(m_handle);
        mpg123_delete(m_handle);
        m_handle = nullptr;
    }
}

int Mp3Stream::OpenMovieFile(const std::string& path)
{
    DisposeMovie();
    if (!LibraryReady())
        return -1;
    int error = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h)
        return error != MPG123_OK ? error : -1;
    // Stereo signed 16-bit only, at whatever standard rate the file has:
    // mono is doubled by the decoder, the mixer does the resampling. These
    // go on top of the decoder's own flags, whose gapless decoding (kept on
    // here) leaves out the encoder's delay and padding that a LAME tag
    // names: without it every loop would carry some 30 ms of near silence.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET | MPG123_GAPLESS, 0.0);
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(h, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, path.c_str()) != MPG123_OK) {
        int code = mpg123_errcode(h);
        mpg123_delete(h);
        return code != 0 ? code : -1;
    }
    m_handle = h;
    return 0;
}

bool Mp3Stream::NewMovieFromFile()
{
    if (!m_handle)
        return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        channels != MPG123_STEREO || encoding != MPG123_ENC_SIGNED_16) {
        CloseHandle();
        return false;
    }
    std::shared_ptr<Mixer> mixer = m_mixer ? m_mixer : g_DirectSound.GetMixer();
    if (!mixer) {
        CloseHandle();
        return false;
    }
    auto capacity = static_cast<std::size_t>(static_cast<double>(rate) * RingSeconds);
    if (!mixer->StreamOpen(static_cast<std::uint32_t>(rate), capacity)) {
        CloseHandle();
        return false;
    }
    m_active = std::move(mixer);
    m_decode.assign(2 * kDecodeFrames, 0);
    m_rate = rate;
    m_made = true;
    m_playing = false;
    m_ended = false;
    m_pendingRate = 0;
    m_framesSinceSeek = 0;
    m_framesDecoded = 0;
    m_loops = 0;
    m_active->StreamSetGain(static_cast<float>(m_volume) / FullVolume);
    return true;
}

void Mp3Stream::CloseMovieFile()
{
    // The decoder keeps reading the file it opened; nothing to do here.
}

void Mp3Stream::SetMovieVolume(int volume)
{
    m_volume = std::clamp(volume, 0, FullVolume);
    if (m_active)
        m_active->StreamSetGain(static_cast<float>(m_volume) / FullVolume);
}

void Mp3Stream::StartMovie()
{
    if (!m_made || !m_active)
        return;
    if (m_playing || m_framesDecoded > 0) {
        // From the beginning again.
        m_active->StreamClear();
        mpg123_seek(m_handle, 0, SEEK_SET);
        m_framesSinceSeek = 0;
        m_ended = false;
    }
    Fill(); // preroll
    m_playing = true;
    m_active->StreamPlay(true);
}

void Mp3Stream::StopMovie()
{
    m_playing = false;
    if (m_active)
        m_active->StreamPlay(false);
}

void Mp3Stream::MoviesTask()
{
    if (m_playing)
        Fill();
}

void Mp3Stream::Fill()
{
    if (!m_handle || !m_active || m_ended)
        return;
    // A new rate waits until the mixer has played out the frames of the
    // rate before the last change; until then nothing more is decoded.
    if (m_pendingRate != 0) {
        if (!m_active->StreamSetRate(static_cast<std::uint32_t>(m_pendingRate)))
            return;
        m_pendingRate = 0;
    }
    // Bounded work per call: at most a few dozen decoder passes.
    for (int pass = 0; pass < 64; ++pass) {
        std::size_t space = m_active->StreamSpace();
        if (space == 0)
            return;
        std::size_t want = std::min(space, kDecodeFrames);
        std::size_t done = 0;
        int result = mpg123_read(m_handle, reinterpret_cast<unsigned char*>(m_decode.data()),
                                 want * 2 * sizeof(std::int16_t), &done);
        std::size_t frames = done / (2 * sizeof(std::int16_t));
        if (frames > 0) {
            m_active->StreamWrite(m_decode.data(), frames);
            m_framesSinceSeek += frames;
            m_framesDecoded += frames;
        }
        if (result == MPG123_OK)
            continue;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            if (mpg123_getformat(m_handle, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
                // The frames queued so far keep the rate they were decoded at.
                m_rate = rate;
                if (!m_active->StreamSetRate(static_cast<std::uint32_t>(rate))) {
                    m_pendingRate = rate;
                    return;
                }
            }
            continue;
        }
        if (result == MPG123_DONE && m_framesSinceSeek > 0 && mpg123_seek(m_handle, 0, SEEK_SET) >= 0) {
            m_framesSinceSeek = 0;
            ++m_loops;
            continue;
        }
        // The end of a file that gave nothing since the last seek, or an error.
        m_ended = true;
        return;
    }
}

void Mp3Stream::DisposeMovie()
{
    if (m_active) {
        m_active->StreamClose();
        m_active.reset();
    }
    CloseHandle();
    m_made = false;
    m_playing = false;
    m_ended = false;
    m_pendingRate = 0;
    m_rate = 0;
}
