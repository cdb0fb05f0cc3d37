#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr std::uint64_t kOne = 1ull << 32; // one frame in 32.32 fixed point
constexpr std::uint32_t kMaxRate = 200000;

std::uint32_t IndexOf(std::uint32_t id) { return id & 0xFFFFu; }
std::uint32_t GenerationOf(std::uint32_t id) { return id >> 16; }

float Lerp(float a, float b, std::uint64_t fraction)
{
    return a + (b - a) * static_cast<float>(static_cast<double>(fraction) * (1.0 / 4294967296.0));
}
} // namespace

// ---------------------------------------------------------------- SoundBuffer

SoundBuffer::SoundBuffer(SoundBuffer&& other) noexcept
    : m_mixer(std::move(other.m_mixer)), m_id(other.m_id)
{
    other.m_id = 0;
}

SoundBuffer& SoundBuffer::operator=(SoundBuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        m_mixer = std::move(other.m_mixer);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

bool SoundBuffer::IsValid() const
{
    if (!m_mixer || m_id == 0)
        return false;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    return m_mixer->Find(m_id) != nullptr;
}

SoundBuffer SoundBuffer::Duplicate() const
{
    if (!m_mixer || m_id == 0)
        return SoundBuffer();
    std::uint32_t id = m_mixer->DuplicateId(m_id);
    if (id == 0)
        return SoundBuffer();
    return SoundBuffer(m_mixer, id);
}

bool SoundBuffer::Play(bool looping)
{
    if (!m_mixer)
        return false;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    Mixer::Voice* v = m_mixer->Find(m_id);
    if (!v)
        return false;
    v->looping = looping;
    v->playing = true;
    return true;
}

void SoundBuffer::Stop()
{
    if (!m_mixer)
        return;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    if (Mixer::Voice* v = m_mixer->Find(m_id))
        v->playing = false;
}

void SoundBuffer::SetCurrentPosition(std::uint32_t bytes)
{
    if (!m_mixer)
        return;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    if (Mixer::Voice* v = m_mixer->Find(m_id)) {
        std::uint32_t frame = bytes / v->raw->bytesPerFrame;
        if (frame >= v->raw->frames)
            frame = 0;
        v->position = static_cast<std::uint64_t>(frame) << 32;
    }
}

std::uint32_t SoundBuffer::GetCurrentPosition() const
{
    if (!m_mixer)
        return 0;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    return v ? static_cast<std::uint32_t>(v->position >> 32) * v->raw->bytesPerFrame : 0;
}

void SoundBuffer::SetVolume(std::int32_t hundredthsDb)
{
    if (!m_mixer)
        return;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    if (Mixer::Voice* v = m_mixer->Find(m_id)) {
        v->volume = std::clamp<std::int32_t>(hundredthsDb, Mixer::SilentVolume, 0);
        Mixer::UpdateGains(*v);
    }
}

std::int32_t SoundBuffer::GetVolume() const
{
    if (!m_mixer)
        return Mixer::SilentVolume;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    return v ? v->volume : Mixer::SilentVolume;
}

void SoundBuffer::SetPan(std::int32_t pan)
{
    if (!m_mixer)
        return;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    if (Mixer::Voice* v = m_mixer->Find(m_id)) {
        v->pan = std::clamp<std::int32_t>(pan, -10000, 10000);
        Mixer::UpdateGains(*v);
    }
}

std::int32_t SoundBuffer::GetPan() const
{
    if (!m_mixer)
        return 0;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    return v ? v->pan : 0;
}

void SoundBuffer::SetFrequency(std::uint32_t hz)
{
    if (!m_mixer)
        return;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    if (Mixer::Voice* v = m_mixer->Find(m_id))
        v->frequency = std::min(hz, kMaxRate);
}

std::uint32_t SoundBuffer::GetFrequency() const
{
    if (!m_mixer)
        return 0;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    if (!v)
        return 0;
    return v->frequency ? v->frequency : v->raw->format.samplesPerSecond;
}

bool SoundBuffer::IsPlaying() const
{
    if (!m_mixer)
        return false;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    return v && v->playing;
}

bool SoundBuffer::IsLooping() const
{
    if (!m_mixer)
        return false;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    return v && v->looping;
}

std::uint32_t SoundBuffer::GetSize() const
{
    if (!m_mixer)
        return 0;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    return v ? v->raw->byteSize : 0;
}

WaveFormat SoundBuffer::GetFormat() const
{
    if (!m_mixer)
        return WaveFormat();
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    return v ? v->raw->format : WaveFormat();
}

void SoundBuffer::Release()
{
    if (m_mixer && m_id != 0)
        m_mixer->ReleaseId(m_id);
    m_id = 0;
    m_mixer.reset();
}

// ---------------------------------------------------------------------- Mixer

Mixer::Mixer(int outputRate, int voiceCapacity)
    : m_outputRate(outputRate > 0 ? outputRate : 22250)
{
    voiceCapacity = std::clamp(voiceCapacity, 1, 0xFFFF);
    m_voices.resize(static_cast<std::size_t>(voiceCapacity));
    m_freeSlots.reserve(m_voices.size());
    for (int i = voiceCapacity - 1; i >= 0; --i)
        m_freeSlots.push_back(i);
    m_accum.resize(2 * ChunkFrames);
}

Mixer::~Mixer() = default;

float Mixer::GainOf(std::int32_t hundredthsDb)
{
    if (hundredthsDb <= SilentVolume)
        return 0.0f;
    if (hundredthsDb >= 0)
        return 1.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void Mixer::UpdateGains(Voice& v)
{
    // The pan attenuates the far side only: a pan to the right lowers the left.
    std::int32_t left = v.volume - std::max<std::int32_t>(0, v.pan);
    std::int32_t right = v.volume - std::max<std::int32_t>(0, -v.pan);
    v.gainLeft = GainOf(left);
    v.gainRight = GainOf(right);
}

Mixer::Voice* Mixer::Find(std::uint32_t id)
{
    std::uint32_t index = IndexOf(id);
    if (id == 0 || index >= m_voices.size())
        return nullptr;
    Voice& v = m_voices[index];
    if (!v.used || v.generation != GenerationOf(id))
        return nullptr;
    return &v;
}

const Mixer::Voice* Mixer::Find(std::uint32_t id) const
{
    return const_cast<Mixer*>(this)->Find(id);
}

std::uint32_t Mixer::Allocate(std::shared_ptr<const SharedData> data)
{
    // Called with the lock held.
    if (m_freeSlots.empty())
        return 0;
    int index = m_freeSlots.back();
    m_freeSlots.pop_back();
    Voice& v = m_voices[static_cast<std::size_t>(index)];
    v.generation = (v.generation + 1) & 0xFFFFu;
    if (v.generation == 0)
        v.generation = 1;
    v.used = true;
    v.playing = false;
    v.looping = false;
    v.raw = data.get();
    v.data = std::move(data);
    v.position = 0;
    v.frequency = 0;
    v.volume = 0;
    v.pan = 0;
    UpdateGains(v);
    return (v.generation << 16) | static_cast<std::uint32_t>(index);
}

SoundBuffer Mixer::CreateBuffer(const WaveFormat& format, const std::uint8_t* data, std::size_t bytes)
{
    if (format.formatTag != 1 || (format.channels != 1 && format.channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSecond == 0 ||
        format.samplesPerSecond > kMaxRate || !data)
        return SoundBuffer();
    bytes = std::min<std::size_t>(bytes, MaxBufferBytes);
    std::uint32_t bytesPerFrame = format.channels * (format.bitsPerSample / 8u);
    std::size_t frames = bytes / bytesPerFrame;
    std::shared_ptr<Mixer> self = weak_from_this().lock(); // made with make_shared?
    if (frames == 0 || !self)
        return SoundBuffer();

    auto shared = std::make_shared<SharedData>();
    shared->frames = static_cast<std::uint32_t>(frames);
    shared->channels = format.channels;
    shared->bytesPerFrame = bytesPerFrame;
    shared->byteSize = static_cast<std::uint32_t>(bytes);
    shared->format = format;
    std::size_t count = frames * format.channels;
    shared->samples.resize(count);
    if (format.bitsPerSample == 8) {
        // 8-bit PCM is unsigned: 128 is silence.
        for (std::size_t i = 0; i < count; ++i)
            shared->samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            shared->samples[i] =
                static_cast<std::int16_t>(static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    }

    std::uint32_t id;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        id = Allocate(std::move(shared));
    }
    if (id == 0)
        return SoundBuffer();
    return SoundBuffer(std::move(self), id);
}

std::uint32_t Mixer::DuplicateId(std::uint32_t id)
{
    std::lock_guard<std::mutex> hold(m_lock);
    Voice* v = Find(id);
    if (!v)
        return 0;
    std::shared_ptr<const SharedData> data = v->data;
    return Allocate(std::move(data));
}

void Mixer::ReleaseId(std::uint32_t id)
{
    std::shared_ptr<const SharedData> drop; // freed after the lock is let go
    std::lock_guard<std::mutex> hold(m_lock);
    Voice* v = Find(id);
    if (!v)
        return;
    v->used = false;
    v->playing = false;
    v->raw = nullptr;
    drop = std::move(v->data);
    m_freeSlots.push_back(static_cast<int>(IndexOf(id)));
}

int Mixer::PlayingVoices() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    int n = 0;
    for (const Voice& v : m_voices)
        n += (v.used && v.playing) ? 1 : 0;
    return n;
}

int Mixer::BufferCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<int>(m_voices.size() - m_freeSlots.size());
}

void Mixer::MixVoice(Voice& v, float* accum, std::size_t frames)
{
    const SharedData& d = *v.raw;
    std::uint32_t rate = v.frequency ? v.frequency : d.format.samplesPerSecond;
    std::uint64_t step = (static_cast<std::uint64_t>(rate) << 32) / static_cast<std::uint64_t>(m_outputRate);
    if (step == 0)
        step = 1;
    const std::uint64_t end = static_cast<std::uint64_t>(d.frames) << 32;
    const std::int16_t* s = d.samples.data();
    const bool stereo = d.channels == 2;

    for (std::size_t f = 0; f < frames; ++f) {
        if (v.position >= end) {
            if (v.looping) {
                v.position %= end;
            } else {
                v.playing = false;
                v.position = 0;
                return;
            }
        }
        std::uint32_t i = static_cast<std::uint32_t>(v.position >> 32);
        std::uint32_t j = i + 1;
        if (j >= d.frames)
            j = v.looping ? 0 : i;
        std::uint64_t frac = v.position & 0xFFFFFFFFull;
        float left, right;
        if (stereo) {
            left = Lerp(s[2 * i], s[2 * j], frac);
            right = Lerp(s[2 * i + 1], s[2 * j + 1], frac);
        } else {
            left = right = Lerp(s[i], s[j], frac);
        }
        accum[2 * f] += left * v.gainLeft;
        accum[2 * f + 1] += right * v.gainRight;
        v.position += step;
    }
    if (v.position >= end) {
        if (v.looping) {
            v.position %= end;
        } else {
            v.playing = false;
            v.position = 0;
        }
    }
}

void Mixer::MixStream(float* accum, std::size_t frames)
{
    Stream& st = m_stream;
    if (!st.open || !st.playing || st.rate == 0) {
        return;
    }
    std::uint64_t step = (static_cast<std::uint64_t>(st.rate) << 32) / static_cast<std::uint64_t>(m_outputRate);
    for (std::size_t f = 0; f < frames; ++f) {
        if (st.count == 0) {
            // Underrun: silence, and wait for more.
            st.underruns += frames - f;
            return;
        }
        std::size_t a = st.readIndex;
        std::size_t b = st.count > 1 ? (a + 1) % st.capacity : a;
        float left = Lerp(st.ring[2 * a], st.ring[2 * b], st.fraction);
        float right = Lerp(st.ring[2 * a + 1], st.ring[2 * b + 1], st.fraction);
        accum[2 * f] += left * st.gain;
        accum[2 * f + 1] += right * st.gain;
        st.fraction += step;
        std::uint64_t whole = st.fraction >> 32;
        st.fraction &= 0xFFFFFFFFull;
        if (whole >= st.count) {
            whole = st.count;
            st.fraction = 0;
        }
        st.readIndex = (st.readIndex + whole) % st.capacity;
        st.count -= whole;
    }
}

void Mixer::Mix(std::int16_t* out, std::size_t frames)
{
    if (!out)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    while (frames > 0) {
        std::size_t n = std::min(frames, ChunkFrames);
        float* accum = m_accum.data();
        std::fill(accum, accum + 2 * n, 0.0f);
        for (Voice& v : m_voices)
            if (v.used && v.playing)
                MixVoice(v, accum, n);
        MixStream(accum, n);
        for (std::size_t k = 0; k < 2 * n; ++k) {
            float x = std::nearbyint(accum[k]);
            x = std::clamp(x, -32768.0f, 32767.0f);
            out[k] = static_cast<std::int16_t>(x);
        }
        out += 2 * n;
        frames -= n;
    }
}

// --------------------------------------------------------------- stream voice

bool Mixer::StreamOpen(std::uint32_t rate, std::size_t capacityFrames)
{
    if (rate == 0 || rate > kMaxRate || capacityFrames == 0)
        return false;
    std::vector<std::int16_t> ring(2 * capacityFrames, 0);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stream.ring.swap(ring);
        m_stream.capacity = capacityFrames;
        m_stream.readIndex = 0;
        m_stream.count = 0;
        m_stream.rate = rate;
        m_stream.fraction = 0;
        m_stream.gain = 1.0f;
        m_stream.open = true;
        m_stream.playing = false;
        m_stream.underruns = 0;
    }
    return true; // the old ring is freed here, outside the lock
}

void Mixer::StreamClose()
{
    std::vector<std::int16_t> drop;
    std::lock_guard<std::mutex> hold(m_lock);
    m_stream.open = false;
    m_stream.playing = false;
    m_stream.count = 0;
    m_stream.readIndex = 0;
    m_stream.capacity = 0;
    drop.swap(m_stream.ring);
}

bool Mixer::StreamIsOpen() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stream.open;
}

void Mixer::StreamSetRate(std::uint32_t rate)
{
    if (rate == 0 || rate > kMaxRate)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_stream.rate = rate;
}

std::size_t Mixer::StreamWrite(const std::int16_t* samples, std::size_t frames)
{
    if (!samples)
        return 0;
    std::lock_guard<std::mutex> hold(m_lock);
    Stream& st = m_stream;
    if (!st.open)
        return 0;
    std::size_t n = std::min(frames, st.capacity - st.count);
    std::size_t write = (st.readIndex + st.count) % st.capacity;
    std::size_t first = std::min(n, st.capacity - write);
    std::memcpy(&st.ring[2 * write], samples, first * 2 * sizeof(std::int16_t));
    if (n > first)
        std::memcpy(&st.ring[0], samples + 2 * first, (n - first) * 2 * sizeof(std::int16_t));
    st.count += n;
    return n;
}

std::size_t Mixer::StreamQueued() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stream.open ? m_stream.count : 0;
}

std::size_t Mixer::StreamSpace() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stream.open ? m_stream.capacity - m_stream.count : 0;
}

void Mixer::StreamClear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_stream.count = 0;
    m_stream.readIndex = 0;
    m_stream.fraction = 0;
}

void Mixer::StreamSetGain(float gain)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_stream.gain = std::clamp(gain, 0.0f, 1.0f);
}

void Mixer::StreamPlay(bool playing)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_stream.playing = playing && m_stream.open;
}

bool Mixer::StreamIsPlaying() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stream.playing;
}

std::uint64_t Mixer::StreamUnderruns() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stream.underruns;
}
