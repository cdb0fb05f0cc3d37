#pragma once
// The world after every step of a replay, as stored beside its recording in
// tests/data/replays (<name>.hashes beside <name>.dat): for each step,
// counted from 1, the hash of the whole world (engine/HashOfWorld.h) and a
// 16-bit digest of each kind's own hash, so that a replay which no longer
// matches names the first step and the first kind that differ.
//
// Each stream also says how its replay was made (ReplayHashes::making):
// zx_replay_check replays a recording alone through the level loop
// (kToolMaking) and refuses a stream made any other way, a test row's replay
// with hooks or a start of its own, which it could not reproduce.
//
// The file, little-endian:
//   offset 0  "ZXRH"
//   offset 4  uint32   version (2; 1: as 2 without the making, which older
//                      streams do not say)
//   offset 8  uint32   steps
//   offset 12 uint32   kinds
//   offset 16 uint32   size of the data below before compression
//   offset 20 uint32   size of the compressed data that follows
//   offset 24 uint32   size of the making's text (version 2 only)
//   offset 28          the making's text, no terminator (version 2 only)
//   then               the data, compressed with zlib:
//                      the kinds' names, each ending in a zero byte;
//                      steps x uint64, the world's hash after each step;
//                      for each kind, steps x uint16, its digest after each
//                      step (a column a kind: a kind that keeps still packs
//                      to almost nothing).
#include "engine/HashOfWorld.h"
#include "platform/AtomicFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TestGame {

// ZX_WRITE_REFERENCE_REPLAYS=1: the stored streams are being rewritten.
inline bool WritingReferenceReplays()
{
    const char* v = std::getenv("ZX_WRITE_REFERENCE_REPLAYS");
    return v && std::strcmp(v, "1") == 0;
}

// How zx_replay_check replays a recording; a stream made so it can reproduce.
inline constexpr const char* kToolMaking = "the recording replayed alone through the level loop from shared seed 5";

struct ReplayHashes {
    std::string making; // how the replay was made; empty: not said
    std::vector<std::string> kinds;
    std::vector<std::uint64_t> world;    // after step i + 1
    std::vector<std::uint16_t> digests;  // step-major: [step * kinds + kind]

    int Steps() const { return static_cast<int>(world.size()); }
    int Kinds() const { return static_cast<int>(kinds.size()); }
    std::uint16_t Digest(int step, int kind) const
    {
        return digests[static_cast<std::size_t>(step) * kinds.size() + static_cast<std::size_t>(kind)];
    }

    static std::uint16_t DigestOf(std::uint64_t h)
    {
        return static_cast<std::uint16_t>(h ^ (h >> 16) ^ (h >> 32) ^ (h >> 48));
    }

    // The first kind, in the stored order, whose digest differs at a step
    // (counted from 0), but the one left out; empty: none. The kind is found
    // by its name: a kind added to or taken from the hash since is a
    // difference of its own.
    static std::string FirstDifferingKind(const ReplayHashes& stored, const ReplayHashes& now, int step,
                                          const std::string& leftOut)
    {
        for (int k = 0; k < stored.Kinds(); ++k) {
            const std::string& kind = stored.kinds[static_cast<std::size_t>(k)];
            if (kind == leftOut)
                continue;
            int at = -1;
            for (int j = 0; j < now.Kinds() && at < 0; ++j)
                at = now.kinds[static_cast<std::size_t>(j)] == kind ? j : -1;
            if (at < 0 || now.Digest(step, at) != stored.Digest(step, k))
                return kind;
        }
        return "";
    }

    // The world as it stands after a step.
    void Take(GameObjects& o)
    {
        const int n = KindCountOfWorld();
        if (kinds.empty())
            for (int k = 0; k < n; ++k)
                kinds.emplace_back(KindOfWorld(k));
        std::vector<std::uint64_t> each(static_cast<std::size_t>(n));
        KindHashesOfWorld(o, each.data());
        world.push_back(HashOfWorld(o));
        for (std::uint64_t h : each)
            digests.push_back(DigestOf(h));
    }
};

namespace ReplayHashFile {

constexpr std::size_t kHeaderSize = 24;
constexpr std::uint32_t kVersion = 2;
constexpr std::uint32_t kLongestMaking = 4096;

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::uint32_t GetU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline bool Save(const std::filesystem::path& path, const ReplayHashes& hashes)
{
    std::vector<std::uint8_t> raw;
    for (const std::string& k : hashes.kinds) {
        raw.insert(raw.end(), k.begin(), k.end());
        raw.push_back(0);
    }
    for (std::uint64_t h : hashes.world)
        for (int i = 0; i < 8; ++i)
            raw.push_back(static_cast<std::uint8_t>(h >> (8 * i)));
    for (int k = 0; k < hashes.Kinds(); ++k)
        for (int s = 0; s < hashes.Steps(); ++s) {
            const std::uint16_t d = hashes.Digest(s, k);
            raw.push_back(static_cast<std::uint8_t>(d));
            raw.push_back(static_cast<std::uint8_t>(d >> 8));
        }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    std::vector<std::uint8_t> file = {'Z', 'X', 'R', 'H'};
    if (hashes.making.size() > kLongestMaking)
        return false;
    PutU32(file, kVersion);
    PutU32(file, static_cast<std::uint32_t>(hashes.Steps()));
    PutU32(file, static_cast<std::uint32_t>(hashes.Kinds()));
    PutU32(file, static_cast<std::uint32_t>(raw.size()));
    PutU32(file, static_cast<std::uint32_t>(packedSize));
    PutU32(file, static_cast<std::uint32_t>(hashes.making.size()));
    file.insert(file.end(), hashes.making.begin(), hashes.making.end());
    file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
    return AtomicFile::Write(path.c_str(), file.data(), file.size());
}

inline bool Load(const std::filesystem::path& path, ReplayHashes& hashes)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < kHeaderSize || file[0] != 'Z' || file[1] != 'X' || file[2] != 'R' || file[3] != 'H')
        return false;
    const std::uint32_t version = GetU32(&file[4]);
    if (version != 1 && version != kVersion)
        return false;
    const std::uint32_t steps = GetU32(&file[8]);
    const std::uint32_t kinds = GetU32(&file[12]);
    const std::uint32_t rawSize = GetU32(&file[16]);
    const std::uint32_t packedSize = GetU32(&file[20]);
    ReplayHashes out;
    std::size_t data = kHeaderSize;
    if (version == kVersion) {
        if (file.size() < kHeaderSize + 4)
            return false;
        const std::uint32_t makingSize = GetU32(&file[kHeaderSize]);
        if (makingSize > kLongestMaking || file.size() < kHeaderSize + 4 + makingSize)
            return false;
        out.making.assign(file.begin() + kHeaderSize + 4, file.begin() + kHeaderSize + 4 + makingSize);
        data = kHeaderSize + 4 + makingSize;
    }
    if (file.size() != data + packedSize || rawSize > (1u << 28))
        return false;
    std::vector<std::uint8_t> raw(rawSize);
    uLongf unpacked = rawSize;
    if (uncompress(raw.data(), &unpacked, &file[data], packedSize) != Z_OK || unpacked != rawSize)
        return false;
    std::size_t at = 0;
    for (std::uint32_t k = 0; k < kinds; ++k) {
        std::string name;
        while (at < raw.size() && raw[at] != 0)
            name.push_back(static_cast<char>(raw[at++]));
        if (at++ >= raw.size())
            return false;
        out.kinds.push_back(name);
    }
    if (raw.size() - at != static_cast<std::size_t>(steps) * (8 + 2 * static_cast<std::size_t>(kinds)))
        return false;
    for (std::uint32_t s = 0; s < steps; ++s, at += 8) {
        std::uint64_t h = 0;
        for (int i = 0; i < 8; ++i)
            h |= static_cast<std::uint64_t>(raw[at + static_cast<std::size_t>(i)]) << (8 * i);
        out.world.push_back(h);
    }
    out.digests.resize(static_cast<std::size_t>(steps) * kinds);
    for (std::uint32_t k = 0; k < kinds; ++k)
        for (std::uint32_t s = 0; s < steps; ++s, at += 2)
            out.digests[static_cast<std::size_t>(s) * kinds + k] =
                static_cast<std::uint16_t>(raw[at] | raw[at + 1] << 8);
    hashes = std::move(out);
    return true;
}

} // namespace ReplayHashFile

// Where a replay first left the stored one: the step (counted from 1; 0 when
// they match at every step and end together) and the first kind, in the
// hash's order, whose digest differs there (empty when the digests agree
// though the world's hash does not, or when one of them ended first: then
// `ended` says which).
struct ReplayDifference {
    int step = 0;
    std::string kind;
    const char* ended = nullptr;
    // From that step on, the first step at which another kind differs too,
    // and that kind (0: none): a draw taken from the shared stream shows in
    // the stream first and in the kind that drew it on a later step.
    int nextStep = 0;
    std::string nextKind;
};

inline ReplayDifference FirstDifference(const ReplayHashes& stored, const ReplayHashes& now)
{
    ReplayDifference d;
    const int n = std::min(stored.Steps(), now.Steps());
    // Every step's world hash and every kind's digest: a stream whose digests
    // alone were changed differs where they were.
    for (int s = 0; s < n; ++s) {
        const bool world = stored.world[static_cast<std::size_t>(s)] != now.world[static_cast<std::size_t>(s)];
        const std::string kind = ReplayHashes::FirstDifferingKind(stored, now, s, "");
        if (!world && kind.empty())
            continue;
        d.step = s + 1;
        d.kind = kind;
        for (int t = s; t < n && d.nextStep == 0 && !d.kind.empty(); ++t) {
            d.nextKind = ReplayHashes::FirstDifferingKind(stored, now, t, d.kind);
            d.nextStep = d.nextKind.empty() ? 0 : t + 1;
        }
        return d;
    }
    if (stored.Steps() != now.Steps()) {
        d.step = n + 1;
        d.ended = now.Steps() < stored.Steps() ? "the replay ended first" : "the stored replay ended first";
    }
    return d;
}

inline std::string Describe(const ReplayDifference& d)
{
    if (d.step == 0)
        return "the same at every step";
    std::string out = "first differs at step " + std::to_string(d.step);
    if (d.ended)
        return out + ": " + d.ended;
    if (d.kind.empty())
        return out + " (every kind's digest agrees)";
    out += " in the " + d.kind;
    if (d.nextStep > 0)
        out += ", then at step " + std::to_string(d.nextStep) + " in the " + d.nextKind;
    return out;
}

} // namespace TestGame
