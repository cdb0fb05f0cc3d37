#pragma once
// What the benchmarks that draw share (GameBench.cpp): the 800 x 600 window
// with its GL context and the game's objects started, and the CPU clocks
// their frames are timed with.
#include <benchmark/benchmark.h>

// True when the window and the game's objects are up (made at the first
// call); otherwise the benchmark is skipped with the reason.
bool BenchWorldReady(benchmark::State& state);
// The CPU all the process's threads have used, in seconds.
double ProcessCpuSeconds();
// The CPU the calling thread has used, in seconds.
double ThreadCpuSeconds();
