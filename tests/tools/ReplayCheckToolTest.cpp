// build/zx_replay_check on a stored replay: it replays the recording to its
// stored stream at every step and exits 0; on a copy of the stream with one
// step changed, or one digest alone, it exits 1 and names that step and kind;
// a stream made by another replay than its own it refuses (exit 2, saying
// why); without a stream it writes the one it saw, which matches the stored
// one.
#include "support/ReplayHashes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace TestGame;

const fs::path kStored = fs::path(ZX_SOURCE_DIR) / "tests/data/replays";
const char* const kName = "PauseHiddenGameAndResizeOnLevel6";

struct ToolRun {
    int status = -1;
    std::string out;
};

ToolRun Check(const fs::path& recording, const fs::path& hashes)
{
    std::string command = std::string(ZX_BINARY_DIR) + "/zx_replay_check '" + recording.string() + "'";
    if (!hashes.empty())
        command += " '" + hashes.string() + "'";
    ToolRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.out += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

fs::path StoredStream(const std::string& name) { return kStored / (name + ".hashes"); }

// A stored stream changed by the row, written beside the test, and what the
// tool does with it: one ctest row each.
struct ToolRow {
    const char* name;
    const char* stream; // whose stored recording and stream the row starts from
    std::function<void(ReplayHashes&)> change;
    int status;
    std::string says;
    int kind = -1; // the kind whose name follows what it says
};

std::vector<ToolRow> ToolRows()
{
    return {
        {"AsStored", kName, nullptr, 0, "the same at every step"},
        // The levels a scripted pilot flew: the tanker, the boss's projectiles
        // and the air auras, and the blimps are checked here too.
        {"TankerDockingAsStored", "TankerDockingAmongBlimpsOfLevel9", nullptr, 0, "the same at every step"},
        {"BossProjectilesAsStored", "BossProjectilesAndAurasOfLevel0", nullptr, 0, "the same at every step"},
        // Step 900: the world's hash and the fourth kind's digest.
        {"AStepDamaged", kName,
         [](ReplayHashes& h) {
             h.world[899] ^= 1;
             h.digests[899 * static_cast<std::size_t>(h.Kinds()) + 3] ^= 1;
         },
         1, "first differs at step 900 in the ", 3},
        // Step 700: the fifth kind's digest alone, the world's hash as it was.
        {"ADigestAloneDamaged", kName,
         [](ReplayHashes& h) { h.digests[699 * static_cast<std::size_t>(h.Kinds()) + 4] ^= 1; }, 1,
         "first differs at step 700 in the ", 4},
        // A test row's replay with hooks of its own, which the tool's replay
        // of the recording alone would not reproduce.
        {"MadeByATestRowsReplay", "AFightWithLossesOnLevel8", nullptr, 2,
         "made by the replay of the test row AFightWithLossesOnLevel8 with the row's own hooks"},
        {"NotSayingHowItWasMade", kName, [](ReplayHashes& h) { h.making.clear(); }, 2,
         "does not say how it was made"},
        // A making of terminal controls, a backslash and a byte above ASCII
        // is told escaped.
        {"MadeWithControlBytes", kName, [](ReplayHashes& h) { h.making = "a\x1b[2J\x07\\b\n\xe9"; }, 2,
         "made by a\\x1b[2J\\x07\\\\b\\x0a\\xe9;"},
        // So is a kind's name: one the tool's replay does not have differs
        // from the first step.
        {"AKindNamedWithControlBytes", kName, [](ReplayHashes& h) { h.kinds[3] = "\x1b[2J\x07kind"; }, 1,
         "first differs at step 1 in the \\x1b[2J\\x07kind"},
    };
}

std::ostream& operator<<(std::ostream& out, const ToolRow& row) { return out << row.name; }

class ReplayCheckToolRowTest : public ::testing::TestWithParam<ToolRow> {};

TEST_P(ReplayCheckToolRowTest, ExitsAsTheStreamDeserves)
{
    const ToolRow& r = GetParam();
    TempDir dir;
    ReplayHashes stream;
    ASSERT_TRUE(ReplayHashFile::Load(StoredStream(r.stream), stream));
    ASSERT_GT(stream.Steps(), 900);
    ASSERT_GT(stream.Kinds(), 4);
    if (r.change)
        r.change(stream);
    const std::string says = r.says + (r.kind >= 0 ? stream.kinds[static_cast<std::size_t>(r.kind)] : "");
    const fs::path changed = dir.Path() / "changed.hashes";
    ASSERT_TRUE(ReplayHashFile::Save(changed, stream));
    const ToolRun run = Check(kStored / (std::string(r.stream) + ".dat"), changed);
    EXPECT_EQ(run.status, r.status) << run.out;
    EXPECT_NE(run.out.find(says), std::string::npos) << run.out;
    for (const char c : run.out)
        EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f))
            << "byte " << static_cast<int>(static_cast<unsigned char>(c)) << " printed raw";
}

INSTANTIATE_TEST_SUITE_P(Rows, ReplayCheckToolRowTest, ::testing::ValuesIn(ToolRows()),
                         [](const ::testing::TestParamInfo<ToolRow>& info) { return std::string(info.param.name); });

TEST(ReplayCheckToolTest, WithoutAStreamItWritesTheOneItSaw)
{
    TempDir dir;
    const ToolRun run = Check(kStored / (std::string(kName) + ".dat"), {});
    ASSERT_EQ(run.status, 0) << run.out;
    ReplayHashes written, stored;
    ASSERT_TRUE(ReplayHashFile::Load(dir.Path() / (std::string(kName) + ".hashes"), written)) << run.out;
    ASSERT_TRUE(ReplayHashFile::Load(kStored / (std::string(kName) + ".hashes"), stored));
    EXPECT_EQ(FirstDifference(stored, written).step, 0);
    EXPECT_NE(run.out.find(std::to_string(stored.Steps()) + " steps, final hash "), std::string::npos) << run.out;
}

} // namespace
