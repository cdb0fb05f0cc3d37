#include "media/SoundList.h"

#include "platform/PlatformGlobals.h"
#include "platform/MappedFile.h"
#include "platform/DataPath.h"
#include "platform/ReadOnlyFile.h"
#include "platform/TickCount.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
} // namespace

SoundList::SoundList() = default;

// ---------------------------------------------------------------- wave loader

const char* SoundList::ParseWave(const std::uint8_t* bytes, std::size_t size, WaveFormat& format,
                                 std::size_t& dataOffset, std::size_t& dataSize)
{
    format = WaveFormat();
    dataOffset = 0;
    dataSize = 0;
    if (!bytes || size < 4 || std::memcmp(bytes, "RIFF", 4) != 0)
        return "Could Not Open Wav File. Is Not Wav";
    if (size < 12 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return "Could Not Load Sound Due To Un-Orthadox Format, WAVE != WAVE";

    // Walk the chunks by their sizes; an odd-sized chunk is followed by a pad byte.
    bool formatSeen = false;
    bool dataFound = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = bytes + pos;
        std::uint32_t chunkSize = Le32(chunk + 4);
        std::uint64_t body = pos + 8;
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (!formatSeen)
                return "Wave FMT Chunk Missing";
            std::uint64_t present = size - body;
            std::uint64_t n = std::min<std::uint64_t>(chunkSize, present);
            n = std::min<std::uint64_t>(n, Mixer::MaxBufferBytes);
            dataOffset = static_cast<std::size_t>(body);
            dataSize = static_cast<std::size_t>(n);
            dataFound = true;
            break;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16 && body + 16 <= size) {
            const std::uint8_t* f = bytes + body;
            format.formatTag = Le16(f);
            format.channels = Le16(f + 2);
            format.samplesPerSecond = Le32(f + 4);
            format.averageBytesPerSecond = Le32(f + 8);
            format.blockAlign = Le16(f + 12);
            format.bitsPerSample = Le16(f + 14);
            format.extraSize = (chunkSize >= 18 && body + 18 <= size) ? Le16(f + 16) : 0;
            formatSeen = true;
        }
        pos = body + chunkSize + (chunkSize & 1u);
    }
    if (!formatSeen)
        return "Wave FMT Chunk Missing";
    // Only what the mixer plays: PCM, 8 or 16 bits, one or two channels.
    if (!dataFound || dataSize == 0 || format.formatTag != 1 ||
        (format.channels != 1 && format.channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSecond == 0 ||
        format.averageBytesPerSecond == 0 ||
        dataSize < static_cast<std::size_t>(format.channels * (format.bitsPerSample / 8)))
        return "Failed To Create Sound Buffer";
    return nullptr;
}

SoundBuffer SoundList::LoadWaveBuffer(const char* path, const char* traceName)
{
    ZX_TRACE(traceName);
    // The samples are played from the mapped file where they lie: a sound
    // holds in memory only the pages that have played.
    if (!path) {
        ZX_LOG("Could Not Open Sound File");
        return SoundBuffer();
    }
    auto file = std::make_shared<MappedFile>();
    const std::string resolved = DataPath::Resolve(path);
    if (!file->Open(resolved)) {
        ZX_LOGF("Could Not Open Sound File %s: %s", resolved.c_str(), ReadOnlyFile::Describe(file->Error()));
        return SoundBuffer();
    }
    WaveFormat format;
    std::size_t offset = 0;
    std::size_t size = 0;
    if (const char* failure = ParseWave(file->Data(), file->Size(), format, offset, size)) {
        ZX_LOG(failure);
        return SoundBuffer();
    }
    file->ForgetTouchedPages();
    Mixer* mixer = g_DirectSound.GetDirectSound();
    SoundBuffer buffer;
    if (mixer) {
        const std::uint8_t* data = file->Data() + offset;
        buffer = mixer->CreateBuffer(format, data, size, std::move(file));
    }
    if (!buffer)
        ZX_LOG("Failed To Create Sound Buffer");
    return buffer;
}

bool SoundList::LoadWave(const char* path, std::int16_t sound)
{
    if (sound < 0 || sound >= MaxSounds)
        return false;
    m_buffers[static_cast<std::size_t>(sound)] = LoadWaveBuffer(path, "SoundEffects::LoadWave");
    return static_cast<bool>(m_buffers[static_cast<std::size_t>(sound)]);
}

// ------------------------------------------------------------------- loading

bool SoundList::Initialize(std::int16_t count, std::int16_t firstSoundNumber)
{
    ZX_TRACE("SoundList::Initialize");
    ZX_LOG("Initialized a sound list.");
    m_random.SetSeed(static_cast<std::int32_t>(TickCount() + 556u));
    m_valid = 0;
    m_enabled = 0;
    if (count < 1 || count > MaxSounds)
        return false;
    Release();

    m_soundCount = count;
    m_firstSound = firstSoundNumber;
    for (std::int16_t i = 0; i < count; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "sounds/snd .%d.dat", firstSoundNumber + i);
        ZX_LOGF("Attempting To Load: %s", path);
        if (!LoadWave(path, i)) {
            ZX_LOG("Load Failed!");
            return false;
        }
        auto s = static_cast<std::size_t>(i);
        m_durations[s] = GetBufferDuration(i);
        m_useCounts[s] = 0;
        m_nextVoice[s] = 0;
        for (int k = 0; k < VoicesPerSound; ++k) {
            SoundBuffer& voice = m_voices[s][static_cast<std::size_t>(k)];
            voice = m_buffers[s].Duplicate();
            if (!voice) {
                ZX_LOGF("Failed To Duplicate Sound Buffer: voice %d of %s", k + 1, path);
                return false;
            }
        }
    }
    m_valid = 1;
    m_enabled = 1;
    ZX_LOG("Initialization of the sound list was successful.");
    return true;
}

double SoundList::GetBufferDuration(std::int16_t sound) const
{
    if (sound < 0 || sound >= MaxSounds)
        return 0.0;
    const SoundBuffer& b = m_buffers[static_cast<std::size_t>(sound)];
    if (!b)
        return 0.0;
    WaveFormat f = b.GetFormat();
    if (f.averageBytesPerSecond == 0)
        return 0.0;
    return static_cast<double>(b.GetSize()) / static_cast<double>(f.averageBytesPerSecond);
}

double SoundList::GetDuration(std::int16_t sound) const
{
    if (sound < 0 || sound >= MaxSounds)
        return 0.0;
    return m_durations[static_cast<std::size_t>(sound)];
}

// ---------------------------------------------------------------- categories

bool SoundList::SetSoundCategorization(std::int16_t categoryCount, const std::int16_t* sizes)
{
    ZX_TRACE("SoundList::SetSoundCategorization");
    if (!IsValid()) {
        ZX_LOG("SoundList was not valid or enabled so categorization failed!");
        return false;
    }
    if (categoryCount < 0 || categoryCount > MaxCategories || (categoryCount > 0 && !sizes)) {
        ZX_LOGF("Category count %d is out of range so categorization failed!", categoryCount);
        return false;
    }
    std::array<Category, MaxCategories> made{};
    int total = 0;
    for (int i = 0; i < categoryCount; ++i) {
        if (sizes[i] < 0) {
            ZX_LOGF("Category %d has a negative size so categorization failed!", i);
            return false;
        }
        made[static_cast<std::size_t>(i)].first = static_cast<std::int16_t>(total);
        made[static_cast<std::size_t>(i)].size = sizes[i];
        made[static_cast<std::size_t>(i)].lastPick = -1;
        ZX_LOGF("Handling category .... %d", i);
        ZX_LOGF("Starting index ....... %d", total);
        ZX_LOGF("Resource ID is ....... %d", m_firstSound + total);
        ZX_LOGF("Sounds in category ... %d", sizes[i]);
        g_LogFile.Write("\n");
        total += sizes[i];
    }
    if (total != m_soundCount) {
        ZX_LOGF("Number of sounds in list:   %d.", m_soundCount);
        ZX_LOGF("Total number in categories: %d.", total);
        ZX_LOG("Number of current and categorized sounds differ so categorization failed!");
        return false;
    }
    m_categories = made;
    m_categoryCount = categoryCount;
    m_categorized = 1;
    ZX_LOG("Sound categorization was successful.");
    return true;
}

void SoundList::RestartPicks(std::int32_t seed)
{
    m_random.SetSeed(seed);
    for (Category& c : m_categories)
        c.lastPick = -1;
    m_useCounts.fill(0);
}

std::int16_t SoundList::PickSoundFromCategory(std::int16_t category)
{
    ZX_TRACE("SoundList::PickSoundFromCategory");
    if (!IsValid()) {
        ZX_LOG("The sound list is either not valid or not enabled so sound picking failed!");
        return 0;
    }
    if (!m_categorized) {
        ZX_LOG("The sounds are not categorized so sound picking failed!");
        return 0;
    }
    if (category < 0 || category >= m_categoryCount) {
        ZX_LOG("The category is out of range so sound picking failed!");
        return 0;
    }
    Category& c = m_categories[static_cast<std::size_t>(category)];
    const int s = c.first;
    const int n = c.size;
    const int last = c.lastPick;
    int pick;
    if (n <= 1) {
        pick = s;
    } else if (n == 2) {
        pick = (last == s) ? s + 1 : s;
    } else if (n == 3) {
        if (last == -1) {
            pick = s + m_random.RandomBelowOwn(3);
        } else if (last == s) {
            pick = s + 1;
        } else if (last == s + 1) {
            pick = s + 2;
        } else {
            pick = s;
        }
    } else {
        pick = -1;
        for (int k = 0; k < 5; ++k) {
            int candidate;
            do {
                candidate = s + m_random.RandomBelowOwn(static_cast<std::int16_t>(n));
            } while (candidate == last);
            if (pick < 0 || m_useCounts[static_cast<std::size_t>(candidate)] <
                                m_useCounts[static_cast<std::size_t>(pick)])
                pick = candidate;
        }
    }
    c.lastPick = pick;
    if (pick >= 0 && pick < MaxSounds)
        ++m_useCounts[static_cast<std::size_t>(pick)];
    ZX_LOGF("Sound index picked was %d.", pick);
    return static_cast<std::int16_t>(pick);
}

// ------------------------------------------------------------------- playing

void SoundList::Play(std::int16_t sound, std::int32_t /*priority*/, std::int32_t pan, std::int32_t volume)
{
    if (m_volumeLevel == 0 || !InRange(sound))
        return;
    auto s = static_cast<std::size_t>(sound);
    std::int32_t& next = m_nextVoice[s];
    SoundBuffer& voice = m_voices[s][static_cast<std::size_t>(next)];
    voice.Stop();
    voice.SetCurrentPosition(0);
    voice.SetVolume(volume);
    voice.SetPan(pan);
    voice.Play(false);
    next = (next == VoicesPerSound - 1) ? 0 : next + 1;
}

void SoundList::SetVolumeLevel(std::uint16_t level)
{
    m_volumeLevel = std::min<std::uint16_t>(level, 10);
    ApplyVolumeLevel();
}

void SoundList::ApplyVolumeLevel()
{
    if (m_volumeLevel == 0)
        StopAll();
    m_volume = static_cast<std::int32_t>(m_volumeLevel) * 300 - 3000;
}

int SoundList::GetNextVoice(std::int16_t sound) const
{
    return InRange(sound) ? m_nextVoice[static_cast<std::size_t>(sound)] : 0;
}

const SoundBuffer* SoundList::GetVoice(std::int16_t sound, int voice) const
{
    if (!InRange(sound) || voice < 0 || voice >= VoicesPerSound)
        return nullptr;
    return &m_voices[static_cast<std::size_t>(sound)][static_cast<std::size_t>(voice)];
}

void SoundList::StopAll()
{
    for (int i = 0; i < m_soundCount && i < MaxSounds; ++i)
        for (SoundBuffer& voice : m_voices[static_cast<std::size_t>(i)])
            voice.Stop();
}

void SoundList::Release()
{
    for (auto& voices : m_voices)
        for (SoundBuffer& voice : voices)
            voice.Release();
    for (SoundBuffer& b : m_buffers)
        b.Release();
    m_valid = 0;
    m_enabled = 0;
    m_categorized = 0;
    m_categoryCount = 0;
}
