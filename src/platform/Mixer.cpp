/*
 * Mixes any number of held PCM voices and one ring-fed stream into interleaved 16-bit stereo. A
 * SoundBuffer is a handle, a mixer reference plus an id, and its calls look the voice up under the
 * mixer's single lock; an id that finds no voice gives a no-op or a default value. Voices are
 * grouped by playback rate into buses: Mix goes chunk by chunk, has each occupied bus sum its
 * voices, through a converter where the rate differs, then adds the stream and clamps. Converters
 * and sample copies are made outside the lock, so the calls that need them lock twice and must
 * look everything up again the second time. Whoever gets a bus from AcquireBus owns one count on
 * it and must give it back if the voice is not made.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr std::uint32_t kMaxRate = Mixer::MaxFrequency;

// An id holds the slot index in its low 16 bits and the slot's generation in the high 16:
// 0x00030005 is slot 5, generation 3.
std::uint32_t IndexOf(std::uint32_t id) { return id & 0xFFFFu; }
std::uint32_t GenerationOf(std::uint32_t id) { return id >> 16; }
} // namespace

// ---------------------------------------------------------------- SoundBuffer

SoundBuffer::SoundBuffer(SoundBuffer&& other) noexcept
    : m_mixer(std::move(other.m_mixer)), m_id(other.m_id)
{
    // The move has emptied the other's mixer pointer; with the id cleared too, its destructor
    // releases nothing and the voice keeps one owner.
    other.m_id = 0;
}

SoundBuffer& SoundBuffer::operator=(SoundBuffer&& other) noexcept
{
    // Release clears this handle's mixer and id, so without the check a self-assignment would
    // throw away the very voice it should keep.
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
    // No lock is held here: DuplicateId takes it itself, and std::mutex cannot be locked twice by
    // one thread.
    std::uint32_t id = m_mixer->DuplicateId(m_id);
    if (id == 0)
        return SoundBuffer();
    return SoundBuffer(m_mixer, id);
}

// Playing a voice that already plays changes only its looping flag; it does not rewind. Mix holds
// the lock for its whole length, so the change is heard from the next Mix call on.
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
        // The offset is in bytes of the source format, rounded down to a whole frame: for 16-bit
        // stereo, 4 bytes a frame, byte 10 gives frame 2 and reads back as 8. An offset at or past
        // the end goes to the start, not to the last frame.
        std::uint32_t frame = bytes / v->raw->bytesPerFrame;
        if (frame >= v->raw->frames)
            frame = 0;
        v->position = frame;
    }
}

std::uint32_t SoundBuffer::GetCurrentPosition() const
{
    if (!m_mixer)
        return 0;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    // Both factors come from data capped at MaxBufferBytes, so the product fits 32 bits.
    return v ? v->position * v->raw->bytesPerFrame : 0;
}

void SoundBuffer::SetVolume(std::int32_t hundredthsDb)
{
    if (!m_mixer)
        return;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    if (Mixer::Voice* v = m_mixer->Find(m_id)) {
        v->volume = std::clamp<std::int32_t>(hundredthsDb, Mixer::SilentVolume, 0);
        // MixVoice reads the two gains and never the volume or pan, so a change is not heard until
        // they are worked out again.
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
    // The lock is not taken here because SetFrequencyOf must let go of it while a converter is
    // being made.
    if (m_mixer && m_id != 0)
        m_mixer->SetFrequencyOf(m_id, hz);
}

std::uint32_t SoundBuffer::GetFrequency() const
{
    if (!m_mixer)
        return 0;
    std::lock_guard<std::mutex> hold(m_mixer->m_lock);
    const Mixer::Voice* v = m_mixer->Find(m_id);
    if (!v)
        return 0;
    // A stored 0 means the data's own rate, so the caller gets that rate and never the 0 itself.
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
    // A second call does nothing, as the id is already 0. The voice goes back before the reference
    // is dropped, since this handle may be the last thing keeping the mixer alive.
    if (m_mixer && m_id != 0)
        m_mixer->ReleaseId(m_id);
    m_id = 0;
    m_mixer.reset();
}

// ---------------------------------------------------------------------- Mixer

Mixer::Mixer(int outputRate, int voiceCapacity)
    : m_outputRate(outputRate > 0 ? outputRate : 22250)
{
    // The index must fit the low 16 bits of an id.
    voiceCapacity = std::clamp(voiceCapacity, 1, 0xFFFF);
    m_voices.resize(static_cast<std::size_t>(voiceCapacity));
    m_freeSlots.reserve(m_voices.size());
    // Pushed from the highest down, as slots are taken from the back: the first buffer gets slot
    // 0.
    for (int i = voiceCapacity - 1; i >= 0; --i)
        m_freeSlots.push_back(i);
    // The mixing buffers get their full size now so that Mix need not allocate. The converted one
    // has room for the extra frames a converter may write past a chunk.
    m_accum.resize(2 * ChunkFrames);
    m_converted.resize(2 * (ChunkFrames + RateConverter::SpareFrames));
    m_silence.assign(2 * RateConverter::MaxPull, 0);
    // Each converter is handed the address of its bus as callback state, so the buses must stay
    // where they are for the mixer's life.
    for (int b = 0; b < MaxBuses; ++b) {
        m_buses[static_cast<std::size_t>(b)].owner = this;
        m_buses[static_cast<std::size_t>(b)].index = b;
        m_buses[static_cast<std::size_t>(b)].input.resize(2 * RateConverter::MaxPull);
    }
}

Mixer::~Mixer() = default;

float Mixer::GainOf(std::int32_t hundredthsDb)
{
    // The floor is made exactly 0, where the formula would still give 0.00001. Sums of volume and
    // pan below the floor end here too.
    if (hundredthsDb <= SilentVolume)
        return 0.0f;
    if (hundredthsDb >= 0)
        return 1.0f;
    // Hundredths of a decibel to a linear factor: -2000 is -20 dB and gives 0.1, -600 gives about
    // 0.5.
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void Mixer::UpdateGains(Voice& v)
{
    // The pan attenuates the far side only: a pan to the right lowers the left.
    std::int32_t left = v.volume - std::max<std::int32_t>(0, v.pan);
    // With volume -500 and pan 3000 the left side falls to -3500, a gain of about 0.018, while the
    // right stays at -500, about 0.56.
    std::int32_t right = v.volume - std::max<std::int32_t>(0, -v.pan);
    v.gainLeft = GainOf(left);
    v.gainRight = GainOf(right);
}

// Call with the lock held, and use the pointer only while it is held: once the lock is free,
// another thread may release the slot and give it to a new sound.
Mixer::Voice* Mixer::Find(std::uint32_t id)
{
    std::uint32_t index = IndexOf(id);
    if (id == 0 || index >= m_voices.size())
        return nullptr;
    Voice& v = m_voices[index];
    // The generation tells an old id from the slot's present user: after a release and a new
    // allocation the index matches but the generation does not.
    if (!v.used || v.generation != GenerationOf(id))
        return nullptr;
    return &v;
}

const Mixer::Voice* Mixer::Find(std::uint32_t id) const
{
    return const_cast<Mixer*>(this)->Find(id);
}

// ----------------------------------------------------------------------- buses

int Mixer::FindBus(std::uint32_t rate) const
{
    // An idle bus keeps its rate and converter, so a rate that comes back finds its old bus here
    // even with no voices on it. The rate asked for must not be 0, which marks the unused buses.
    for (const Bus& b : m_buses)
        if (b.rate == rate)
            return b.index;
    return -1;
}

// Works in three steps: find the rate or choose a slot under the lock, build the converter without
// it, then lock and look again, because another thread may have made the same bus or filled the
// slot meanwhile. Each success has counted one voice, even on a bus that was found.
int Mixer::AcquireBus(std::uint32_t rate)
{
    int slot = -1;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        int found = FindBus(rate);
        if (found >= 0) {
            ++m_buses[static_cast<std::size_t>(found)].voices;
            return found;
        }
        // Taking unused buses first leaves the idle ones ready with their converters in case their
        // rates are wanted again.
        for (const Bus& b : m_buses)
            if (b.voices == 0 && (slot < 0 || b.rate == 0))
                slot = b.index; // a never-used bus before an idle one
        if (slot < 0)
            return -1;
    }
    // The converter is made outside the lock: the callback goes on meanwhile.
    std::unique_ptr<RateConverter> made;
    // At the output rate the converter stays null, which MixBuses takes as the sign to add the
    // voices straight into the output sum.
    if (rate != static_cast<std::uint32_t>(m_outputRate)) {
        made = std::make_unique<RateConverter>();
        if (!made->Open(rate, m_outputRate, RateConverter::Input::Float, RateConverter::Filter::Short,
                        &Mixer::PullBus, &m_buses[static_cast<std::size_t>(slot)]))
            return -1;
        made->Prime(); // a bus's first sound may come late by the filter's few ms
    }
    // Locals are destroyed in reverse order, so this must be declared before the lock guard; the
    // other way round the converter would be freed while the audio callback waits.
    std::unique_ptr<RateConverter> drop; // freed after the lock is let go
    std::lock_guard<std::mutex> hold(m_lock);
    int found = FindBus(rate);
    if (found >= 0) {
        ++m_buses[static_cast<std::size_t>(found)].voices;
        drop = std::move(made);
        return found;
    }
    Bus& bus = m_buses[static_cast<std::size_t>(slot)];
    // The slot was only chosen in the first step, not reserved, so a voice of another rate may be
    // on it by now.
    if (bus.voices != 0) {
        drop = std::move(made);
        return -1;
    }
    // The old converter can be swapped out because the bus has no voices, and MixBuses skips such
    // a bus.
    drop = std::move(bus.converter);
    bus.converter = std::move(made);
    bus.rate = rate;
    bus.voices = 1;
    return slot;
}

std::uint32_t Mixer::Allocate(std::shared_ptr<const SharedData> data, int bus)
{
    // Called with the lock held.
    if (m_freeSlots.empty())
        return 0;
    int index = m_freeSlots.back();
    m_freeSlots.pop_back();
    Voice& v = m_voices[static_cast<std::size_t>(index)];
    // Generations run from 1 to 0xFFFF and then go back to 1. Skipping 0 keeps slot 0 from ever
    // yielding id 0, which means no buffer.
    v.generation = (v.generation + 1) & 0xFFFFu;
    if (v.generation == 0)
        v.generation = 1;
    v.used = true;
    v.playing = false;
    v.looping = false;
    // The plain pointer is taken before the move below empties data; both then refer to the same
    // block.
    v.raw = data.get();
    v.data = std::move(data);
    v.position = 0;
    v.frequency = 0;
    v.bus = bus;
    v.volume = 0;
    v.pan = 0;
    UpdateGains(v);
    return (v.generation << 16) | static_cast<std::uint32_t>(index);
}

SoundBuffer Mixer::CreateBuffer(const WaveFormat& format, const std::uint8_t* data, std::size_t bytes)
{
    return CreateBuffer(format, data, bytes, nullptr);
}

namespace {

bool LittleEndianHost()
{
    const std::uint16_t one = 1;
    std::uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

} // namespace

SoundBuffer Mixer::CreateBuffer(const WaveFormat& format, const std::uint8_t* data, std::size_t bytes,
                                std::shared_ptr<const void> keeper)
{
    // Only the fields checked here and used below count; the block align and the average byte rate
    // are not consulted.
    if (format.formatTag != 1 || (format.channels != 1 && format.channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSecond == 0 ||
        format.samplesPerSecond > kMaxRate || !data)
        return SoundBuffer();
    bytes = std::min<std::size_t>(bytes, MaxBufferBytes);
    // 16-bit stereo makes 2 * 2 = 4 bytes a frame, so 10 bytes hold 2 frames and the last 2 bytes
    // are never played.
    std::uint32_t bytesPerFrame = format.channels * (format.bitsPerSample / 8u);
    std::size_t frames = bytes / bytesPerFrame;
    // The handle needs a shared reference to this mixer. For a mixer no shared_ptr owns,
    // weak_from_this gives null, where shared_from_this would throw.
    std::shared_ptr<Mixer> self = weak_from_this().lock(); // made with make_shared?
    if (frames == 0 || !self)
        return SoundBuffer();

    auto shared = std::make_shared<SharedData>();
    shared->frames = static_cast<std::uint32_t>(frames);
    shared->channels = format.channels;
    shared->bytesPerFrame = bytesPerFrame;
    // This is the byte count after the cap, so GetSize includes a trailing part of a frame that
    // frames leaves out.
    shared->byteSize = static_cast<std::uint32_t>(bytes);
    shared->format = format;
    std::size_t count = frames * format.channels;
    // MixVoice reads native 16-bit samples through a pointer, so bytes can be used where they lie
    // only if they already have that width, alignment and byte order.
    const bool inPlace = keeper && format.bitsPerSample == 16 &&
                         reinterpret_cast<std::uintptr_t>(data) % alignof(std::int16_t) == 0 && LittleEndianHost();
    if (inPlace) {
        shared->samples = reinterpret_cast<const std::int16_t*>(data);
        shared->keeper = std::move(keeper);
    } else {
        shared->owned.resize(count);
        // Widening maps 0 to -32768, 128 to 0 and 255 to 32512, so no value leaves the 16-bit
        // range.
        if (format.bitsPerSample == 8) {
            // 8-bit PCM is unsigned: 128 is silence.
            for (std::size_t i = 0; i < count; ++i)
                shared->owned[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
        } else {
            // Building each sample from its low byte and high byte works at any alignment and on
            // any host: 0x34, 0x12 gives 0x1234.
            for (std::size_t i = 0; i < count; ++i)
                shared->owned[i] =
                    static_cast<std::int16_t>(static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
        }
        shared->samples = shared->owned.data();
        keeper.reset(); // the copy is made: the bytes may go
    }

    int bus = AcquireBus(format.samplesPerSecond);
    if (bus < 0)
        return SoundBuffer();
    std::uint32_t id;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        id = Allocate(std::move(shared), bus);
        // No voice was free, so the count AcquireBus added is given back; otherwise the bus could
        // never become idle again.
        if (id == 0)
            --m_buses[static_cast<std::size_t>(bus)].voices;
    }
    if (id == 0)
        return SoundBuffer();
    return SoundBuffer(std::move(self), id);
}

std::uint32_t Mixer::DuplicateId(std::uint32_t id)
{
    std::shared_ptr<const SharedData> data;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        Voice* v = Find(id);
        if (!v)
            return 0;
        // This reference keeps the samples alive while the lock is free, even if the original is
        // released in that time.
        data = v->data;
    }
    // A duplicate starts at the data's own rate, whatever the original plays at.
    int bus = AcquireBus(data->format.samplesPerSecond);
    if (bus < 0)
        return 0;
    std::lock_guard<std::mutex> hold(m_lock);
    // The original is looked up again because it may have gone while the bus was being made; then
    // no duplicate is made and the bus count is returned.
    std::uint32_t made = Find(id) ? Allocate(std::move(data), bus) : 0;
    if (made == 0)
        --m_buses[static_cast<std::size_t>(bus)].voices;
    return made;
}

void Mixer::SetFrequencyOf(std::uint32_t id, std::uint32_t hz)
{
    std::uint32_t rate;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        Voice* v = Find(id);
        if (!v)
            return;
        // A requested rate is clamped, so 50 becomes 100 and 300000 becomes 200000. The data's own
        // rate is used as it is, even below MinFrequency.
        rate = hz ? std::clamp(hz, MinFrequency, MaxFrequency) : v->raw->format.samplesPerSecond;
        // The voice is already on the right bus, so only the stored frequency changes and no count
        // moves.
        if (m_buses[static_cast<std::size_t>(v->bus)].rate == rate) {
            v->frequency = hz ? rate : 0;
            return;
        }
    }
    // The new bus is taken before the old one is given up, so a failure leaves the voice
    // untouched. The change therefore needs a free bus even when this voice is the last on its old
    // one.
    int bus = AcquireBus(rate);
    if (bus < 0)
        return; // every bus is taken: it keeps the rate it has
    std::lock_guard<std::mutex> hold(m_lock);
    Voice* v = Find(id);
    if (!v) {
        --m_buses[static_cast<std::size_t>(bus)].voices;
        return;
    }
    // The count moves with the voice: AcquireBus has already added it to the new bus, and here it
    // leaves the old one.
    --m_buses[static_cast<std::size_t>(v->bus)].voices;
    v->bus = bus;
    v->frequency = hz ? rate : 0;
}

void Mixer::ReleaseId(std::uint32_t id)
{
    std::shared_ptr<const SharedData> drop; // freed after the lock is let go
    std::lock_guard<std::mutex> hold(m_lock);
    Voice* v = Find(id);
    if (!v)
        return;
    // The generation stays as it is; Allocate raises it at the slot's next use, so the old id goes
    // on failing after that.
    v->used = false;
    v->playing = false;
    v->raw = nullptr;
    --m_buses[static_cast<std::size_t>(v->bus)].voices;
    v->bus = -1;
    // Samples may be large, and this may be their last reference, so they are handed to a local
    // that outlives the lock guard.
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
    // Each slot is either in use or on the free list, so stopped buffers count as well as playing
    // ones.
    return static_cast<int>(m_voices.size() - m_freeSlots.size());
}

// ----------------------------------------------------------------------- mixing

void Mixer::MixVoice(Voice& v, float* accum, std::size_t frames)
{
    // Sample for sample: the bus runs at the voice's rate.
    const SharedData& d = *v.raw;
    const std::int16_t* s = d.samples;
    const bool stereo = d.channels == 2;
    std::size_t f = 0;
    // Works in runs that end at the block's end or the data's end. A looping sound of 100 frames
    // mixed into 512 makes five full runs and one of 12, and stands at frame 12 afterwards.
    while (f < frames) {
        if (v.position >= d.frames) {
            v.position = 0;
            if (!v.looping) {
                v.playing = false;
                return;
            }
        }
        std::size_t run = std::min<std::size_t>(frames - f, d.frames - v.position);
        const std::int16_t* p = s + static_cast<std::size_t>(v.position) * d.channels;
        float* a = accum + 2 * f;
        for (std::size_t k = 0; k < run; ++k) {
            // A mono sample goes to both sides, so pan works on it as on stereo.
            float left = p[stereo ? 2 * k : k];
            float right = p[stereo ? 2 * k + 1 : k];
            a[2 * k] += left * v.gainLeft;
            a[2 * k + 1] += right * v.gainRight;
        }
        v.position += static_cast<std::uint32_t>(run);
        f += run;
    }
    // When the data ends exactly with the block the loop above does not come round again. Handling
    // it here makes IsPlaying false at once and leaves the position within the data.
    if (v.position >= d.frames) {
        v.position = 0;
        if (!v.looping)
            v.playing = false;
    }
}

void Mixer::MixVoicesOf(int bus, float* accum, std::size_t frames)
{
    for (Voice& v : m_voices)
        if (v.used && v.playing && v.bus == bus)
            MixVoice(v, accum, frames);
}

std::size_t Mixer::PullBus(void* state, const void** data, std::size_t wanted)
{
    // Inside Mix, with the lock held: the bus's next frames at its own rate.
    // A bus being made is primed outside the lock before any voice is on
    // it: it has only silence to give and touches no voice.
    Bus& bus = *static_cast<Bus*>(state);
    Mixer& m = *bus.owner;
    // The input buffer holds MaxPull frames, so a larger request is answered in part.
    std::size_t n = std::min(wanted, RateConverter::MaxPull);
    float* in = bus.input.data();
    std::fill(in, in + 2 * n, 0.0f);
    if (bus.voices > 0)
        m.MixVoicesOf(bus.index, in, n);
    *data = in;
    return n;
}

void Mixer::MixBuses(float* accum, std::size_t frames)
{
    for (Bus& bus : m_buses) {
        // The count includes stopped buffers, so a converter goes on being read, and fed silence,
        // after a sound ends, for as long as the buffer stays on the bus.
        if (bus.voices == 0)
            continue;
        if (!bus.converter) {
            MixVoicesOf(bus.index, accum, frames);
            continue;
        }
        // Read calls back into PullBus for the bus's frames, which is where its voices are mixed
        // and advanced. It may give fewer frames than asked, so only those are added.
        std::size_t got = bus.converter->Read(m_converted.data(), frames);
        for (std::size_t k = 0; k < 2 * got; ++k)
            accum[k] += m_converted[k];
    }
}

void Mixer::Mix(std::int16_t* out, std::size_t frames)
{
    if (!out)
        return;
    // Held to the end: the pull callbacks reached from here use voices and stream without locking
    // again.
    std::lock_guard<std::mutex> hold(m_lock);
    while (frames > 0) {
        // The buffers hold one chunk, so 1200 frames are mixed as 512, 512 and 176.
        std::size_t n = std::min(frames, ChunkFrames);
        float* accum = m_accum.data();
        std::fill(accum, accum + 2 * n, 0.0f);
        MixBuses(accum, n);
        MixStream(accum, n);
        for (std::size_t k = 0; k < 2 * n; ++k) {
            float x = std::nearbyint(accum[k]);
            // Voices add up in floats on the 16-bit scale and may pass its limits. Clamping before
            // the cast makes a sum of 40000 come out as 32767.
            x = std::clamp(x, -32768.0f, 32767.0f);
            out[k] = static_cast<std::int16_t>(x);
        }
        out += 2 * n;
        frames -= n;
    }
}

// --------------------------------------------------------------- stream voice

std::unique_ptr<RateConverter> Mixer::MakeStreamConverter(std::uint32_t rate)
{
    // Null can mean that no converter is needed or that opening one failed. StreamOpen and
    // StreamSetRate tell the two apart by comparing the rate with the output rate.
    if (rate == static_cast<std::uint32_t>(m_outputRate))
        return nullptr;
    auto made = std::make_unique<RateConverter>();
    if (!made->Open(rate, m_outputRate, RateConverter::Input::Int16, RateConverter::Filter::Long,
                    &Mixer::PullStream, this))
        return nullptr;
    return made;
}

std::size_t Mixer::PullStream(void* state, const void** data, std::size_t wanted)
{
    // Inside Mix, with the lock held: the ring's next frames at the song's rate.
    Mixer& m = *static_cast<Mixer*>(state);
    Stream& st = m.m_stream;
    std::size_t n = std::min(wanted, RateConverter::MaxPull);
    if (st.changePending) {
        if (st.framesBeforeChange == 0) {
            *data = m.m_silence.data();
            return 0; // the old rate's frames are in: let the converter give out the rest
        }
        // Frames beyond this count belong to the new rate and must not enter the old converter.
        n = std::min(n, st.framesBeforeChange);
    }
    // The missing frames are counted in output time: 400 at 44100 Hz with a 22050 Hz output add
    // 200. With a change pending the queue is never empty here, as framesBeforeChange is at most
    // count.
    if (st.count == 0) {
        // Underrun: silence, and wait for more.
        st.underruns += static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(m.m_outputRate) / st.rate;
        *data = m.m_silence.data();
        return n;
    }
    // The converter gets one unbroken block, so a pull stops at the ring's physical end: with
    // capacity 1000, read index 900 and 300 queued it gives 100 frames, and the next pull starts
    // at 0.
    n = std::min({n, st.count, st.capacity - st.readIndex});
    *data = &st.ring[2 * st.readIndex];
    st.readIndex = (st.readIndex + n) % st.capacity;
    st.count -= n;
    if (st.changePending)
        st.framesBeforeChange -= n;
    return n;
}

std::size_t Mixer::CopyStream(float* accum, std::size_t frames)
{
    // The song at the output rate, frame for frame; stops at a rate change.
    Stream& st = m_stream;
    for (std::size_t f = 0; f < frames; ++f) {
        // Returning fewer frames than asked tells MixStream that the old rate is used up and the
        // switch is due.
        if (st.changePending && st.framesBeforeChange == 0)
            return f;
        // The rest of the block stays silent but is reported as done, so MixStream does not ask
        // for it again.
        if (st.count == 0) {
            st.underruns += frames - f;
            return frames;
        }
        accum[2 * f] += st.ring[2 * st.readIndex] * st.gain;
        accum[2 * f + 1] += st.ring[2 * st.readIndex + 1] * st.gain;
        st.readIndex = (st.readIndex + 1) % st.capacity;
        --st.count;
        if (st.changePending)
            --st.framesBeforeChange;
    }
    return frames;
}

void Mixer::SwitchStreamRate()
{
    // The game's thread took the last retired converter when it asked for
    // this change, so the slot is free: nothing is freed here.
    Stream& st = m_stream;
    // Assigning over a filled retired slot would free a converter in the audio callback, which is
    // why it must be empty here. A null nextConverter means the new rate is the output rate and
    // frames are copied from now on.
    st.retired = std::move(st.converter);
    st.converter = std::move(st.nextConverter);
    st.rate = st.nextRate;
    st.changePending = false;
    st.framesBeforeChange = 0;
}

void Mixer::MixStream(float* accum, std::size_t frames)
{
    Stream& st = m_stream;
    if (!st.open || !st.playing || st.rate == 0)
        return;
    std::size_t done = 0;
    // A pass ends when the block is full or the source runs short at a rate change. With no
    // converter, 200 old frames left and 512 wanted, the first pass gives 200, the rate switches
    // and the second gives 312. The limit on passes bounds the work when reads come back short.
    for (int pass = 0; pass < 4 && done < frames; ++pass) {
        std::size_t got;
        if (st.converter) {
            got = st.converter->Read(m_converted.data(), frames - done);
            for (std::size_t k = 0; k < 2 * got; ++k)
                accum[2 * done + k] += m_converted[k] * st.gain;
        } else {
            got = CopyStream(accum + 2 * done, frames - done);
        }
        done += got;
        if (done < frames && st.changePending && st.framesBeforeChange == 0)
            SwitchStreamRate();
    }
}

bool Mixer::StreamOpen(std::uint32_t rate, std::size_t capacityFrames)
{
    if (rate == 0 || rate > kMaxRate || capacityFrames == 0)
        return false;
    // Ring and converter are made before the lock is taken, so a failure leaves an already open
    // stream as it was.
    std::vector<std::int16_t> ring(2 * capacityFrames, 0);
    std::unique_ptr<RateConverter> converter = MakeStreamConverter(rate);
    if (rate != static_cast<std::uint32_t>(m_outputRate) && !converter)
        return false;
    std::unique_ptr<RateConverter> dropOld, dropNext, dropRetired; // freed outside the lock
    {
        std::lock_guard<std::mutex> hold(m_lock);
        Stream& st = m_stream;
        // After the swap the local holds the old ring, which is freed on return; anything still
        // queued in it is dropped.
        st.ring.swap(ring);
        st.capacity = capacityFrames;
        st.readIndex = 0;
        st.count = 0;
        st.rate = rate;
        dropOld = std::move(st.converter);
        st.converter = std::move(converter);
        st.changePending = false;
        st.nextRate = 0;
        st.framesBeforeChange = 0;
        dropNext = std::move(st.nextConverter);
        dropRetired = std::move(st.retired);
        st.gain = 1.0f;
        st.open = true;
        st.playing = false;
        st.underruns = 0;
    }
    return true; // the old ring and converters are freed here, outside the lock
}

void Mixer::StreamClose()
{
    // Declared ahead of the lock guard so that the ring and converters are destroyed after the
    // lock is let go.
    std::vector<std::int16_t> drop;
    std::unique_ptr<RateConverter> dropOld, dropNext, dropRetired;
    std::lock_guard<std::mutex> hold(m_lock);
    Stream& st = m_stream;
    st.open = false;
    st.playing = false;
    st.count = 0;
    st.readIndex = 0;
    st.capacity = 0;
    st.changePending = false;
    drop.swap(st.ring);
    dropOld = std::move(st.converter);
    dropNext = std::move(st.nextConverter);
    dropRetired = std::move(st.retired);
}

bool Mixer::StreamIsOpen() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stream.open;
}

bool Mixer::StreamSetRate(std::uint32_t rate)
{
    if (rate == 0 || rate > kMaxRate)
        return false;
    std::unique_ptr<RateConverter> dropRetired;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Taken even when the call then fails. Clearing this slot before a change can be set up is
        // what lets SwitchStreamRate fill it without freeing anything.
        dropRetired = std::move(m_stream.retired);
        if (!m_stream.open || m_stream.changePending)
            return false;
        if (m_stream.rate == rate)
            return true;
    }
    std::unique_ptr<RateConverter> converter = MakeStreamConverter(rate);
    if (rate != static_cast<std::uint32_t>(m_outputRate) && !converter)
        return false;
    std::unique_ptr<RateConverter> drop;
    std::lock_guard<std::mutex> hold(m_lock);
    Stream& st = m_stream;
    // The stream may have been closed, or another change begun, while the converter was being
    // made.
    if (!st.open || st.changePending) {
        drop = std::move(converter);
        return false;
    }
    st.nextRate = rate;
    st.nextConverter = std::move(converter);
    // What is queued now plays at the old rate and later writes at the new one. A paused stream
    // does not drain, so its change stays pending until it plays again.
    st.framesBeforeChange = st.count;
    st.changePending = true;
    return true;
}

std::size_t Mixer::StreamWrite(const std::int16_t* samples, std::size_t frames)
{
    if (!samples)
        return 0;
    std::unique_ptr<RateConverter> dropRetired;
    std::lock_guard<std::mutex> hold(m_lock);
    Stream& st = m_stream;
    dropRetired = std::move(st.retired);
    // A closed stream has capacity 0, so this return must come before the remainders below.
    if (!st.open)
        return 0;
    std::size_t n = std::min(frames, st.capacity - st.count);
    std::size_t write = (st.readIndex + st.count) % st.capacity;
    // The free space may wrap: with capacity 1000, read index 900 and 50 queued, 200 new frames go
    // in as 50 at index 950 and 150 at index 0.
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
    // Frames the converter has already pulled are no longer counted, though they may not have been
    // heard yet.
    return m_stream.open ? m_stream.count : 0;
}

std::size_t Mixer::StreamSpace() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stream.open ? m_stream.capacity - m_stream.count : 0;
}

void Mixer::StreamClear()
{
    // What is queued goes, and so does what the converter still holds of it.
    std::uint32_t rate;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_stream.open)
            return;
        // With a change pending, the frames still to come are at the new rate, so the clear
        // completes that change at once.
        rate = m_stream.changePending ? m_stream.nextRate : m_stream.rate;
    }
    // A new converter is the way to lose the frames held in the old one. Gain and the playing flag
    // are kept, so a playing stream counts underruns until more is written.
    std::unique_ptr<RateConverter> fresh = MakeStreamConverter(rate);
    std::unique_ptr<RateConverter> dropOld, dropNext, dropRetired;
    std::lock_guard<std::mutex> hold(m_lock);
    Stream& st = m_stream;
    st.count = 0;
    st.readIndex = 0;
    st.rate = rate;
    st.changePending = false;
    st.framesBeforeChange = 0;
    dropOld = std::move(st.converter);
    dropNext = std::move(st.nextConverter);
    dropRetired = std::move(st.retired);
    st.converter = std::move(fresh);
}

void Mixer::StreamSetGain(float gain)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_stream.gain = std::clamp(gain, 0.0f, 1.0f);
}

void Mixer::StreamPlay(bool playing)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // A closed stream cannot be set playing; StreamOpen also leaves it paused, so play must be
    // asked for after opening.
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
    // The total goes back to 0 in StreamOpen only; closing or clearing the stream keeps it.
    return m_stream.underruns;
}
