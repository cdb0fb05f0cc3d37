#include "platform/Crc32.h"

#include <benchmark/benchmark.h>

#include <vector>

// The checksum over a saved-games file's worth of records.
static void BM_Crc32SavedGames(benchmark::State& state)
{
    std::vector<unsigned char> bytes(25 * 1024, 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32::Of(bytes.data(), bytes.size()));
}
BENCHMARK(BM_Crc32SavedGames);
