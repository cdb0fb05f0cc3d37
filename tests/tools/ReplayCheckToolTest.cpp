// build/zx_replay_check on a stored replay: it replays the recording to its
// stored stream at every step and exits 0; on a copy of the stream with one
// step changed it exits 1 and names that step and kind; without a stream it
// writes the one it saw, which matches the stored one.
#include "support/ReplayHashes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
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

TEST(ReplayCheckToolTest, AStoredReplayMatchesItsStream)
{
    const ToolRun run = Check(kStored / (std::string(kName) + ".dat"), kStored / (std::string(kName) + ".hashes"));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("the same at every step"), std::string::npos) << run.out;
}

TEST(ReplayCheckToolTest, AStreamWithOneStepChangedFailsAtThatStepAndKind)
{
    TempDir dir;
    ReplayHashes stream;
    ASSERT_TRUE(ReplayHashFile::Load(kStored / (std::string(kName) + ".hashes"), stream));
    ASSERT_GT(stream.Steps(), 900);
    ASSERT_GT(stream.Kinds(), 3);
    // Step 900: the world's hash and the fourth kind's digest.
    stream.world[899] ^= 1;
    stream.digests[899 * static_cast<std::size_t>(stream.Kinds()) + 3] ^= 1;
    const fs::path changed = dir.Path() / "changed.hashes";
    ASSERT_TRUE(ReplayHashFile::Save(changed, stream));
    const ToolRun run = Check(kStored / (std::string(kName) + ".dat"), changed);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("first differs at step 900 in the " + stream.kinds[3]), std::string::npos) << run.out;
}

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
