// The stored replays' hash streams (support/ReplayHashes.h): they keep every
// step through a file, the first difference is found at its step and in its
// kind, and every recording in tests/data/replays has its stream beside it,
// written for the kinds this build hashes.
#include "engine/HashOfWorld.h"

#include "support/ReplayHashes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace TestGame;

// A stream of the given steps over the kinds a, b, c: step s has world hash
// 100 + s and digests s, 10 * s, 100 * s, but where a step is changed.
struct Change {
    int step = -1; // counted from 0; -1: none
    bool world = false;
    int kind = -1;
    int laterStep = -1; // and another kind from this step on
    int laterKind = -1;
};

ReplayHashes Stream(int steps, Change change = {}, std::vector<std::string> kinds = {"a", "b", "c"})
{
    ReplayHashes h;
    h.kinds = kinds;
    for (int s = 0; s < steps; ++s) {
        h.world.push_back(static_cast<std::uint64_t>(100 + s) + (change.step == s && change.world ? 7 : 0));
        for (int k = 0; k < h.Kinds(); ++k) {
            const int scale = k == 0 ? 1 : k == 1 ? 10 : 100;
            const bool changed = (change.step == s && change.kind == k) ||
                                 (change.laterStep >= 0 && s >= change.laterStep && change.laterKind == k);
            h.digests.push_back(static_cast<std::uint16_t>(s * scale + (changed ? 1 : 0)));
        }
    }
    return h;
}

TEST(StoredReplayTest, AStreamComesBackFromItsFileAsItWent)
{
    TempDir dir;
    ReplayHashes out = Stream(500);
    out.making = "replayed somehow";
    const std::filesystem::path file = dir.Path() / "s.hashes";
    ASSERT_TRUE(ReplayHashFile::Save(file, out));
    ReplayHashes in;
    ASSERT_TRUE(ReplayHashFile::Load(file, in));
    EXPECT_EQ(in.making, out.making);
    EXPECT_EQ(in.kinds, out.kinds);
    EXPECT_EQ(in.world, out.world);
    EXPECT_EQ(in.digests, out.digests);
    // A file cut short is refused.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
    EXPECT_FALSE(ReplayHashFile::Load(file, in));
}

TEST(StoredReplayTest, TheFirstDifferenceIsNamedByItsStepAndKind)
{
    struct Row {
        const char* what;
        ReplayHashes now;
        int step;
        std::string kind;
        bool ended;
        int nextStep = 0;
        std::string nextKind = "";
    };
    const ReplayHashes stored = Stream(50);
    const Row rows[] = {
        {"the same", Stream(50), 0, "", false},
        {"b at step 12", Stream(50, {.step = 11, .world = true, .kind = 1}), 12, "b", false},
        {"c at the first step", Stream(50, {.step = 0, .world = true, .kind = 2}), 1, "c", false},
        {"digests alike", Stream(50, {.step = 30, .world = true}), 31, "", false},
        {"ended early", Stream(40), 41, "", true},
        {"ran on", Stream(60), 51, "", true},
        // A digest alone changed, the world's hash as it was: the stream is
        // held to every kind at every step.
        {"b alone at step 12", Stream(50, {.step = 11, .kind = 1}), 12, "b", false},
        {"c alone at the last step", Stream(50, {.step = 49, .kind = 2}), 50, "c", false},
        {"a kind gone", Stream(50, {.step = 5, .world = true}, {"a", "c"}), 1, "b", false, 2, "c"},
        {"a, then c from step 20", Stream(50, {.step = 9, .world = true, .kind = 0, .laterStep = 19, .laterKind = 2}),
         10, "a", false, 20, "c"},
    };
    for (const Row& r : rows) {
        const ReplayDifference d = FirstDifference(stored, r.now);
        EXPECT_EQ(d.step, r.step) << r.what;
        EXPECT_EQ(d.kind, r.kind) << r.what;
        EXPECT_EQ(d.ended != nullptr, r.ended) << r.what;
        EXPECT_EQ(d.nextStep, r.nextStep) << r.what;
        EXPECT_EQ(d.nextKind, r.nextKind) << r.what;
    }
}

TEST(StoredReplayTest, EveryStoredRecordingHasItsStreamOfThisBuildsKinds)
{
    namespace fs = std::filesystem;
    std::vector<std::string> kinds;
    for (int k = 0; k < KindCountOfWorld(); ++k)
        kinds.emplace_back(KindOfWorld(k));
    int recordings = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(ZX_SOURCE_DIR) / "tests/data/replays")) {
        if (e.path().extension() != ".dat")
            continue;
        ++recordings;
        ReplayHashes stored;
        fs::path hashes = e.path();
        hashes.replace_extension(".hashes");
        ASSERT_TRUE(ReplayHashFile::Load(hashes, stored)) << hashes;
        EXPECT_GT(stored.Steps(), 0) << hashes;
        // While they are being rewritten, beside this test, they may still
        // be the last build's.
        if (!WritingReferenceReplays()) {
            EXPECT_EQ(stored.kinds, kinds) << hashes << " (ZX_WRITE_REFERENCE_REPLAYS=1 rewrites it)";
        }
    }
    EXPECT_GE(recordings, 10);
}

// What each stored replay is there for: the kinds whose digest it sees
// change. A stream that stops changing a kind it claims fails, and so does a
// kind that no stream claims, but the two a level fixes at its start and
// never moves (the level with its image choices, and the islands): every
// stream holds them at every step, and between them the streams hold more
// than one of each.
struct Exercise {
    const char* stream;
    std::vector<std::string> kinds;
};

const char* const kFixedForALevel[] = {"level", "islands"};

const Exercise kExercises[] = {
    {"AFightWithLossesOnLevel8",
     {"player aircraft", "parachute", "player bullets", "player missiles", "bombs", "enemy bullets", "goodies",
      "enemy formations", "blimps", "score and statistics", "land installations", "boats", "burn marks",
      "ground explosions", "debris", "sparks", "ground auras", "messages"}},
    {"BossKillAndLandingOnLevel3", {"boss", "runway", "runway state", "air explosions", "head-up display"}},
    {"BossProjectilesAndAurasOfLevel0",
     {"boss", "boss projectiles", "boss bullets", "air auras", "air explosions", "debris"}},
    {"FormationsOfLevel11SplitOnDiabolical", {"enemy formations", "enemy missiles", "blimps", "air mines"}},
    {"FormationsOfLevel29SplitOnDiabolical", {"enemy formations", "enemy missiles", "helicopters", "air mines"}},
    {"HelicoptersAndBlimpsOfLevel11", {"blimps", "enemy bullets", "air particles"}},
    {"HelicoptersAndBlimpsOfLevel29", {"helicopters", "enemy bullets", "air particles"}},
    {"MinesAndEveryEnemyWeaponOnTheLastLevel",
     {"air mines", "enemy bullets", "boss bullets", "enemy missiles", "sparks"}},
    {"PauseHiddenGameAndResizeOnLevel6",
     {"shared random stream", "player aircraft", "player bullets", "enemy formations", "blimps", "clouds", "waves",
      "head-up display"}},
    {"SurfaceTargetsOfTheLastLevel",
     {"bombs", "land installations", "sea installations", "boats", "splashes", "ground particles",
      "ground explosions", "ground auras"}},
    {"TankerDockingAmongBlimpsOfLevel9", {"tanker", "blimps", "player aircraft", "score and statistics"}},
    {"TimeSifterOnTheLastLevel", {"time sifter", "boss", "runway state", "messages"}},
};

TEST(StoredReplayTest, EveryKindChangesInAStoredReplayThatSaysItExercisesIt)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ZX_SOURCE_DIR) / "tests/data/replays";
    std::set<std::string> claimed;
    std::vector<ReplayHashes> streams;
    for (const Exercise& e : kExercises) {
        ReplayHashes stored;
        ASSERT_TRUE(ReplayHashFile::Load(dir / (std::string(e.stream) + ".hashes"), stored)) << e.stream;
        for (const std::string& kind : e.kinds) {
            claimed.insert(kind);
            const auto at = std::find(stored.kinds.begin(), stored.kinds.end(), kind);
            ASSERT_NE(at, stored.kinds.end()) << e.stream << " has no kind " << kind;
            const int k = static_cast<int>(at - stored.kinds.begin());
            bool changes = false;
            for (int s = 1; s < stored.Steps() && !changes; ++s)
                changes = stored.Digest(s, k) != stored.Digest(0, k);
            EXPECT_TRUE(changes) << e.stream << " no longer changes the " << kind;
        }
        streams.push_back(std::move(stored));
    }
    // Every stored replay says what it exercises.
    for (const fs::directory_entry& f : fs::directory_iterator(dir)) {
        if (f.path().extension() != ".hashes")
            continue;
        const std::string stem = f.path().stem().string();
        EXPECT_TRUE(std::any_of(std::begin(kExercises), std::end(kExercises),
                                [&](const Exercise& e) { return stem == e.stream; }))
            << stem << " is not in the table";
    }
    for (int k = 0; k < KindCountOfWorld(); ++k) {
        const std::string kind = KindOfWorld(k);
        if (std::find(std::begin(kFixedForALevel), std::end(kFixedForALevel), kind) == std::end(kFixedForALevel)) {
            EXPECT_TRUE(claimed.count(kind)) << "no stored replay exercises the " << kind;
            continue;
        }
        std::set<std::uint16_t> seen;
        for (const ReplayHashes& h : streams)
            seen.insert(h.Digest(0, k));
        EXPECT_GT(seen.size(), 1u) << "every stored replay holds the same " << kind;
    }
}

} // namespace
