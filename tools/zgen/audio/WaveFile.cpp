/*
 * Turns float samples into wave bytes and back, putting numbers together byte by byte, low byte
 * first, so the host's byte order does not matter. Writing lays down a fixed 44-byte header and
 * then the samples. Reading walks the chunks until it meets the sample data, and must have seen
 * the format before that.
 */
#include "audio/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zaudio {

namespace {

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& b, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does no range check: the caller makes sure that four bytes are left.
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t Get16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

} // namespace

std::vector<std::uint8_t> BuildWave16(const Samples& samples, int rate)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The size counts what follows this field: 36 more header bytes plus the samples.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);                                   // PCM
    Put16(b, 1);                                   // mono
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate * 2)); // bytes per second
    Put16(b, 2);                                   // block alignment
    Put16(b, 16);                                  // bits per sample
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float v : samples) {
        double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
        // 1.0 becomes 32767 and -1.0 becomes -32767. Reading divides by 32768, so a round trip
        // comes back very slightly quieter.
        auto s = static_cast<std::int16_t>(std::lround(c * 32767.0));
        Put16(b, static_cast<std::uint16_t>(s));
    }
    return b;
}

bool ParseWave16(const std::vector<std::uint8_t>& b, Samples& out, int& rate)
{
    out.clear();
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    std::size_t at = 12;
    int channels = 0, bits = 0;
    bool haveFormat = false;
    // A chunk needs its 8 header bytes; fewer left over end the search.
    while (at + 8 <= b.size()) {
        std::uint32_t size = Get32(b, at + 4);
        const std::uint8_t* id = b.data() + at;
        at += 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (size < 16 || at + 16 > b.size())
                return false;
            if (Get16(b, at) != 1)
                return false;
            channels = Get16(b, at + 2);
            rate = static_cast<int>(Get32(b, at + 4));
            bits = Get16(b, at + 14);
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat || bits != 16 || channels < 1 || rate <= 0)
                return false;
            std::size_t end = b.size();
            // A size larger than what is left counts as a placeholder, and the end of the bytes
            // stands in.
            if (size <= b.size() - at)
                end = at + size;
            std::size_t frame = static_cast<std::size_t>(channels) * 2;
            // Steps a whole frame but reads its first two bytes, the first channel. An incomplete
            // last frame is dropped.
            for (std::size_t p = at; p + frame <= end; p += frame)
                out.push_back(static_cast<float>(static_cast<std::int16_t>(Get16(b, p)) / 32768.0));
            return true;
        }
        if (size > b.size() - at)
            return false;
        // Chunks start at even offsets, so an odd size is followed by a padding byte.
        at += size + (size & 1u);
    }
    return false;
}

} // namespace zaudio
