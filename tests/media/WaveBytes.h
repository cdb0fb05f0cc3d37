#pragma once
// Small RIFF WAVE images built in the tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wavebytes {

inline void Put16(std::vector<std::uint8_t>& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutId(std::vector<std::uint8_t>& b, const char* id)
{
    b.insert(b.end(), id, id + 4);
}

struct Chunk {
    std::string id;
    std::vector<std::uint8_t> body;
    std::int64_t declaredSize = -1; // -1: the body's size
};

// A "fmt " body of the given size (16, 18 or more; extra bytes are zero apart
// from the extra-size field, which says how many follow it).
inline Chunk Fmt(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits, unsigned size = 16,
                 std::int64_t bytesPerSecond = -1)
{
    Chunk c;
    c.id = "fmt ";
    unsigned block = channels * bits / 8;
    Put16(c.body, tag);
    Put16(c.body, channels);
    Put32(c.body, rate);
    Put32(c.body, bytesPerSecond >= 0 ? static_cast<std::uint32_t>(bytesPerSecond) : rate * block);
    Put16(c.body, block);
    Put16(c.body, bits);
    if (size >= 18)
        Put16(c.body, size - 18);
    while (c.body.size() < size)
        c.body.push_back(0);
    c.body.resize(size);
    return c;
}

inline Chunk Data(const std::vector<std::uint8_t>& samples, std::int64_t declared = -1)
{
    Chunk c;
    c.id = "data";
    c.body = samples;
    c.declaredSize = declared;
    return c;
}

inline std::vector<std::uint8_t> Riff(const std::vector<Chunk>& chunks, const char* riff = "RIFF",
                                      const char* wave = "WAVE")
{
    std::vector<std::uint8_t> body;
    for (const Chunk& c : chunks) {
        PutId(body, c.id.c_str());
        Put32(body, static_cast<std::uint32_t>(c.declaredSize >= 0 ? c.declaredSize
                                                                    : static_cast<std::int64_t>(c.body.size())));
        body.insert(body.end(), c.body.begin(), c.body.end());
        if ((c.body.size() & 1) && c.id != "data")
            body.push_back(0); // pad byte
    }
    std::vector<std::uint8_t> out;
    PutId(out, riff);
    Put32(out, static_cast<std::uint32_t>(4 + body.size()));
    PutId(out, wave);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A plain 8-bit mono sound of n samples of one value.
inline std::vector<std::uint8_t> Mono8(std::size_t n, std::uint8_t value, std::uint32_t rate = 22250)
{
    return Riff({Fmt(1, 1, rate, 8), Data(std::vector<std::uint8_t>(n, value))});
}

} // namespace wavebytes
