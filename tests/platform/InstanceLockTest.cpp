#include "platform/InstanceLock.h"

#include "support/Files.h"
#include "support/FileCallHook.h"
#include "support/PlantedFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The file in the game folder that is locked where the folder cannot be.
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

// How the open and flock calls on the game folder and on the lock file in it
// answer: an error number, or 0 for the call's own answer.
struct LockAnswers {
    int folderOpen = 0;
    int folderLock = 0;
    int fileOpen = 0;
    int fileLock = 0;
};

FileCallHook AnswerLockCalls(const fs::path& folder, const LockAnswers& answers)
{
    const std::string dir = fs::canonical(folder).string();
    const std::string file = dir + "/" + kLockName;
    return FileCallHook([=](FileCallHook::Call call, const std::string& named) {
        const bool open = call == FileCallHook::Call::Open;
        if (named == dir)
            return open ? answers.folderOpen : answers.folderLock;
        if (named == file)
            return open ? answers.fileOpen : answers.fileLock;
        return 0;
    });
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

// Only a lock that another copy holds refuses. A folder that cannot be opened
// (a folder the player may write but not read) or locked (NFS, where an
// exclusive flock needs a descriptor open for writing) is locked through a
// file in it, which refuses a second lock in its turn; where neither can be
// had, the game goes on and says why.
TEST(InstanceLockTest, WhereTheFolderCannotBeLockedAFileInItIs)
{
    enum Outcome { Refused, ThroughTheFile, Unlocked };
    struct Row {
        const char* name;
        LockAnswers answers;
        Outcome outcome;
        const char* whyUnlocked;
    };
    const Row rows[] = {
        {"the folder's lock is held by another copy", {0, EWOULDBLOCK, 0, 0}, Refused, ""},
        {"flock of the folder answers EBADF", {0, EBADF, 0, 0}, ThroughTheFile, ""},
        {"flock of the folder answers ENOLCK", {0, ENOLCK, 0, 0}, ThroughTheFile, ""},
        {"the folder cannot be opened", {EACCES, 0, 0, 0}, ThroughTheFile, ""},
        {"neither the folder nor the file can be locked", {0, EBADF, 0, ENOLCK}, Unlocked,
         "Running unlocked, a second copy is not kept out: locking the game folder failed: Bad file descriptor; "
         "locking .zephyrix.lock failed: No locks available"},
        {"neither the folder nor the file can be opened", {EACCES, 0, EACCES, 0}, Unlocked,
         "Running unlocked, a second copy is not kept out: opening the game folder failed: Permission denied; "
         "opening .zephyrix.lock failed: Permission denied"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const FileCallHook hook = AnswerLockCalls(dir.Path(), row.answers);
        InstanceLock first;
        InstanceLock second;
        switch (row.outcome) {
        case Refused:
            EXPECT_FALSE(first.Acquire());
            EXPECT_STREQ(first.WhyUnlocked(), "");
            // No file was made to get round the lock.
            EXPECT_EQ(WhatStandsAt(dir.Path()), "folder:");
            break;
        case ThroughTheFile: {
            EXPECT_TRUE(first.Acquire());
            EXPECT_STREQ(first.WhyUnlocked(), "");
            struct stat st = {};
            EXPECT_EQ(::lstat(kLockName, &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777 & ~0644u, 0u) << std::oct << st.st_mode;
            EXPECT_FALSE(second.Acquire());
            EXPECT_STREQ(second.WhyUnlocked(), "");
            first.Release();
            EXPECT_TRUE(second.Acquire());
            break;
        }
        case Unlocked:
            EXPECT_TRUE(first.Acquire());
            EXPECT_STREQ(first.WhyUnlocked(), row.whyUnlocked);
            EXPECT_TRUE(second.Acquire());
            EXPECT_STREQ(second.WhyUnlocked(), row.whyUnlocked);
            break;
        }
    }
}

// Where only the file can be locked, whatever stands at its name is never
// followed: a link is not, a FIFO does not hold the open, and only a regular
// file is locked; anything else leaves the game unlocked, saying why, and
// nothing is made or changed in the folder or where a link points.
TEST(InstanceLockTest, WhereOnlyTheFileCanBeLockedOnlyARegularFileIsTaken)
{
    for (const StandingThing& row : ThingsAtTheLockName()) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const fs::path at = dir.Path() / kLockName;
        const fs::path elsewhere = dir.Path() / "elsewhere" / "keep.txt";
        row.plant(at, elsewhere);
        const fs::file_status standing = fs::symlink_status(at);
        const bool nothing = !fs::exists(standing);
        const bool lockable = nothing || (fs::is_regular_file(standing) && ::access(at.c_str(), R_OK | W_OK) == 0);
        const std::string folderBefore = WhatStandsAt(dir.Path());
        const std::string elsewhereBefore = WhatStandsAt(elsewhere);
        {
            const FileCallHook hook = AnswerLockCalls(dir.Path(), {0, EBADF, 0, 0});
            InstanceLock first;
            EXPECT_TRUE(first.Acquire());
            InstanceLock second;
            if (lockable) {
                EXPECT_STREQ(first.WhyUnlocked(), "");
                EXPECT_FALSE(second.Acquire());
                first.Release();
                EXPECT_TRUE(second.Acquire());
            } else {
                const std::string why = first.WhyUnlocked();
                EXPECT_EQ(why.rfind("Running unlocked, a second copy is not kept out: locking the game folder "
                                    "failed: Bad file descriptor; ",
                                    0),
                          0u)
                    << why;
                EXPECT_NE(why.find(kLockName), std::string::npos) << why;
                EXPECT_TRUE(second.Acquire());
            }
        }
        if (nothing)
            EXPECT_EQ(WhatStandsAt(at), "file of 0 bytes: ");
        else
            EXPECT_EQ(WhatStandsAt(dir.Path()), folderBefore);
        EXPECT_EQ(WhatStandsAt(elsewhere), elsewhereBefore);
    }
}
