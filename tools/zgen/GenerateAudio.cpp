/*
 * Writes the game's songs, speech lines, effects and drones as files. GenerateAudio first builds a
 * list of jobs, each of which makes one sound in memory and writes it, and RunJobs then shares the
 * list out among threads. The result is true when every job succeeded; a job that returns false
 * does not stop the others.
 */
#include "Generator.h"
#include "WriteFileAtomically.h"
#include "audio/Drones.h"
#include "audio/Effects.h"
#include "audio/Songs.h"
#include "audio/Speech.h"
#include "audio/WaveFile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string SoundPath(const std::string& game, int number)
{
    return game + "/sounds/snd ." + std::to_string(number) + ".dat";
}

// Runs the jobs on all cores. Every job writes its own file from its own
// inputs only, so the bytes do not depend on the order the jobs run in.
bool RunJobs(const std::vector<std::function<bool()>>& jobs)
{
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is
    // started; 32 cores give 16.
    unsigned workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to one worker: with 3 jobs and 2 workers,
            // whichever is free first takes job 2.
            for (std::size_t j = next++; j < jobs.size(); j = next++)
                if (!jobs[j]())
                    ok = false;
        });
    }
    // The workers use next, ok and jobs by reference, so they must end before this function
    // returns.
    for (std::thread& t : pool)
        t.join();
    return ok;
}

} // namespace

bool GenerateAudio(const std::string& game)
{
    using namespace zaudio;
    std::mutex errorLock;
    // Jobs call this from several threads, hence the lock. It returns false so that a job can
    // report and fail in one statement.
    auto fail = [&](const std::string& what, const std::string& why) {
        std::lock_guard<std::mutex> hold(errorLock);
        std::fprintf(stderr, "zgen: %s: %s\n", what.c_str(), why.c_str());
        return false;
    };

    std::vector<std::function<bool()>> jobs;
    // Songs first: they take longest.
    for (const SongInfo& song : SongList()) {
        // song is copied because the loop variable is gone by the time the job runs; game and fail
        // outlive RunJobs and are held by reference.
        jobs.emplace_back([&game, song, &fail] {
            std::string path = game + "/Music/" + kMusicCategoryNames[song.category] + "/" + song.fileName;
            std::vector<std::uint8_t> mp3;
            std::string error;
            if (!MakeSongMp3(song.category, song.index, mp3, error))
                return fail(path, error);
            return WriteFileAtomically(path, mp3);
        });
    }
    for (int i = 0; i < kSpeechCount; ++i) {
        jobs.emplace_back([&game, i, &fail] {
            std::string path = SoundPath(game, kSpeechFirst + i);
            Samples s;
            std::string error;
            if (!SpeakLine(SpeechLines()[static_cast<std::size_t>(i)], s, error))
                return fail(path, error);
            return WriteFileAtomically(path, BuildWave16(s));
        });
    }
    for (int i = 0; i < kMainSoundCount; ++i)
        jobs.emplace_back([&game, i] { return WriteFileAtomically(SoundPath(game, kMainSoundFirst + i), BuildWave16(MakeEffect(i))); });
    for (int i = 0; i < kDroneCount; ++i)
        jobs.emplace_back([&game, i] { return WriteFileAtomically(SoundPath(game, kDroneFirst + i), BuildWave16(MakeDrone(i))); });
    return RunJobs(jobs);
}
