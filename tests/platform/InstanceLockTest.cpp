#include "platform/InstanceLock.h"

#include "support/Files.h"
#include "support/PlantedFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A name in the game folder where a lock file would be looked for.
constexpr const char* kLockName = ".zephyrix.lock";

struct StandingThing {
    std::string name;
    void (*plant)(const fs::path& at, const fs::path& elsewhere);
};

// A socket bound at the path; the socket itself is closed, its name stays.
void PlantSocket(const fs::path& at, const fs::path&)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(at.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, at.c_str());
    EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(s);
}

std::vector<StandingThing> ThingsAtTheLockName()
{
    std::vector<StandingThing> rows = {
        {"nothing", [](const fs::path&, const fs::path&) {}},
        {"a file", [](const fs::path& at, const fs::path&) { WriteText(at, "a player's note"); }},
        // Root may write it all the same: the lock must not rest on that.
        {"a file the player may only read",
         [](const fs::path& at, const fs::path&) {
             WriteText(at, "another user's file");
             fs::permissions(at, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a socket", PlantSocket},
    };
    for (const PlantedFile& planted : PlantedFiles())
        rows.push_back({planted.name, planted.plant});
    return rows;
}
} // namespace

// Whatever stands in the game folder, the first lock holds and a second one
// there is refused until the first lets go; nothing is made or changed in
// the folder or where a link points.
TEST(InstanceLockTest, ASecondLockInTheSameFolderIsRefusedWhateverStandsThere)
{
    for (const StandingThing& row : ThingsAtTheLockName()) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const fs::path elsewhere = dir.Path() / "elsewhere" / "keep.txt";
        row.plant(dir.Path() / kLockName, elsewhere);
        const std::string folderBefore = WhatStandsAt(dir.Path());
        const std::string elsewhereBefore = WhatStandsAt(elsewhere);
        {
            InstanceLock first;
            EXPECT_TRUE(first.Acquire());
            InstanceLock second;
            EXPECT_FALSE(second.Acquire());
            first.Release();
            EXPECT_TRUE(second.Acquire());
        }
        EXPECT_EQ(WhatStandsAt(dir.Path()), folderBefore);
        EXPECT_EQ(WhatStandsAt(elsewhere), elsewhereBefore);
    }
}
