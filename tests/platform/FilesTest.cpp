#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Crc32.h"
#include "platform/DataPath.h"
#include "platform/MappedFile.h"
#include "platform/Trace.h"

#include "support/Fifo.h"
#include "support/Files.h"
#include "support/FileCallHook.h"
#include "support/FsyncRecorder.h"
#include "support/PlantedFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(DataPath, MatchesEveryComponentWithoutRegardToCase)
{
    TempDir dir;
    WriteText(dir.Path() / "graphics" / "OGLS.2000.dat", "x");
    WriteText(dir.Path() / "Sounds" / "snd .1.dat", "y");
    EXPECT_EQ(DataPath::Resolve("Graphics/OGLS.2000.dat"), "graphics/OGLS.2000.dat");
    EXPECT_EQ(DataPath::Resolve("sounds\\SND .1.DAT"), "Sounds/snd .1.dat");
    // A missing file keeps its spelling inside the matched folder.
    EXPECT_EQ(DataPath::Resolve("GRAPHICS/new.dat"), "graphics/new.dat");
    EXPECT_EQ(DataPath::Resolve("zephyrix/save.dat"), "zephyrix/save.dat");
}

TEST(DataPath, ResolveForWriteCreatesTheFolders)
{
    TempDir dir;
    std::string p = DataPath::ResolveForWrite("zephyrix/save.dat");
    EXPECT_EQ(p, "zephyrix/save.dat");
    EXPECT_TRUE(fs::is_directory(dir.Path() / "zephyrix"));
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNoTemporary)
{
    TempDir dir;
    ASSERT_TRUE(AtomicFile::Write("a.dat", std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_TRUE(AtomicFile::Write("a.dat", std::vector<std::uint8_t>{4, 5}));
    EXPECT_EQ(ReadBytes("a.dat"), (std::vector<std::uint8_t>{4, 5}));
    EXPECT_FALSE(fs::exists("a.dat.tmp"));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(AtomicFile::ReadAll("a.dat", back));
    EXPECT_EQ(back.size(), 2u);
    // A folder that does not exist fails and leaves nothing.
    EXPECT_FALSE(AtomicFile::Write("missing/a.dat", back));
    EXPECT_FALSE(AtomicFile::ReadAll("missing/a.dat", back));
}

// Whatever stands at the temporary name or at the file's own name, the write
// leaves a regular file with the new bytes there, and what a link there points
// to (or a second name shares) is left as it was.
TEST(AtomicFile, WritesANewFileWhateverStandsAtItsNames)
{
    const std::vector<std::uint8_t> bytes = {'n', 'e', 'w'};
    for (const char* where : {"a.dat.tmp", "a.dat"}) {
        for (const PlantedFile& row : PlantedFiles()) {
            SCOPED_TRACE(std::string(row.name) + " at " + where);
            TempDir dir;
            WriteText("a.dat", "old");
            fs::remove(where);
            const fs::path elsewhere = dir.Path() / "elsewhere" / "keep.dat";
            row.plant(dir.Path() / where, elsewhere);
            const std::string before = WhatStandsAt(elsewhere);
            bool written = false;
            const auto write = [&] { written = AtomicFile::Write("a.dat", bytes); };
            if (row.fifo)
                EXPECT_TRUE(ReturnsWithoutAPeer(dir.Path() / where, write));
            else
                write();
            EXPECT_TRUE(written);
            EXPECT_EQ(WhatStandsAt(elsewhere), before);
            EXPECT_EQ(WhatStandsAt("a.dat"), "file of 3 bytes: new");
            EXPECT_FALSE(fs::exists(fs::symlink_status("a.dat.tmp")));
        }
    }
    // A folder at the temporary name stays, and the write fails.
    TempDir dir;
    WriteText("a.dat", "old");
    fs::create_directory("a.dat.tmp");
    EXPECT_FALSE(AtomicFile::Write("a.dat", bytes));
    EXPECT_EQ(WhatStandsAt("a.dat"), "file of 3 bytes: old");
    EXPECT_TRUE(fs::is_directory("a.dat.tmp"));
}

// The rename is made to last a power cut by syncing the folder that holds the
// file, after it: when the folder is synced, the file at its name already
// holds the new bytes. The file's own bytes were synced before, under its
// temporary name.
TEST(AtomicFile, SyncsTheFolderAfterTheRename)
{
    TempDir dir;
    const fs::path here = fs::canonical(dir.Path());
    fs::create_directory("zephyrix");
    struct Row {
        std::string path;
        fs::path folder;
    };
    const Row rows[] = {
        {"a.dat", here},
        {"zephyrix/a.dat", here / "zephyrix"},
        {(here / "zephyrix" / "b.dat").string(), here / "zephyrix"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        WriteText(row.path, "old");
        std::string atFolderSync = "(the folder was not synced)";
        std::vector<std::string> synced;
        {
            FsyncRecorder recorder([&](const std::string& file) {
                if (file == row.folder.string())
                    atFolderSync = ReadText(row.path);
                return 0;
            });
            ASSERT_TRUE(AtomicFile::Write(row.path, std::vector<std::uint8_t>{'n', 'e', 'w'}));
            synced = recorder.Files();
        }
        EXPECT_EQ(atFolderSync, "new");
        const fs::path file = row.folder / fs::path(row.path).filename();
        EXPECT_EQ(synced, (std::vector<std::string>{file.string() + ".tmp", row.folder.string()}));
    }
}

// A write that fails says why in the log, naming the file and the step that
// failed, and leaves what stood at both names as it was. Once the rename has
// put the new file in place the write is done: a folder that cannot then be
// opened or synced is logged with the reason, and a file system that cannot
// sync folders (EINVAL) is not even logged.
TEST(AtomicFile, AFailedWriteLogsWhy)
{
    struct Row {
        const char* name;
        const char* path;
        std::function<void()> make;
        int fileSyncError;   // what the sync of the file's bytes answers
        int folderOpenError; // what the opening of the folder answers
        int folderSyncError; // what the sync of the folder answers
        bool written;
        const char* line;  // nullptr: no line about the write
        const char* after; // what stands at the file's name afterwards
    };
    const auto folder = [] { fs::create_directory("zephyrix"); };
    const Row rows[] = {
        {"a folder at the temporary name", "a.dat", [] { fs::create_directories("a.dat.tmp/inside"); }, 0, 0, 0, false,
         "Could not write a.dat: removing what stands at a.dat.tmp failed: Is a directory", "nothing"},
        {"a missing folder", "missing/a.dat", [] {}, 0, 0, 0, false,
         "Could not write missing/a.dat: creating missing/a.dat.tmp failed: No such file or directory", "nothing"},
        {"a file in the folder's place", "zephyrix/a.dat", [] { WriteText("zephyrix", "not a folder"); }, 0, 0, 0,
         false, "Could not write zephyrix/a.dat: removing what stands at zephyrix/a.dat.tmp failed: Not a directory",
         "nothing"},
        {"a folder at the file's name", "a.dat", [] { fs::create_directories("a.dat/inside"); }, 0, 0, 0, false,
         "Could not write a.dat: renaming a.dat.tmp over it failed: Is a directory", "folder: inside"},
        {"the file's bytes cannot be synced", "a.dat", [] {}, EIO, 0, 0, false,
         "Could not write a.dat: syncing a.dat.tmp failed: Input/output error", "nothing"},
        {"an I/O error in the folder's sync", "zephyrix/a.dat", folder, 0, 0, EIO, true,
         "zephyrix/a.dat is in place, but may not outlast a power cut: syncing its folder zephyrix failed: "
         "Input/output error",
         "file of 3 bytes: new"},
        {"a folder that cannot be opened (one the player may not read)", "zephyrix/a.dat", folder, 0, EACCES, 0, true,
         "zephyrix/a.dat is in place, but may not outlast a power cut: opening its folder zephyrix failed: "
         "Permission denied",
         "file of 3 bytes: new"},
        {"a file system that syncs no folders", "zephyrix/a.dat", folder, 0, 0, EINVAL, true, nullptr,
         "file of 3 bytes: new"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        row.make();
        const std::string temp = std::string(row.path) + ".tmp";
        const std::string tempBefore = WhatStandsAt(temp);
        ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
        bool written = false;
        {
            FsyncRecorder recorder([&](const std::string& file) {
                return fs::is_directory(file) ? row.folderSyncError : row.fileSyncError;
            });
            const FileCallHook opens([&](FileCallHook::Call call, const std::string& file) {
                return call == FileCallHook::Call::Open && fs::is_directory(file) ? row.folderOpenError : 0;
            });
            written = AtomicFile::Write(row.path, std::vector<std::uint8_t>{'n', 'e', 'w'});
        }
        g_LogFile.Close();
        const std::string log = ReadText("LogFile.txt");
        EXPECT_EQ(written, row.written);
        if (row.line)
            EXPECT_NE(log.find(std::string(": ") + row.line + "\n"), std::string::npos) << log;
        else
            EXPECT_EQ(log.find(row.path), std::string::npos) << log;
        EXPECT_EQ(WhatStandsAt(row.path), row.after);
        EXPECT_EQ(WhatStandsAt(temp), tempBefore);
    }
}

TEST(AtomicFile, ReadAllHoldsNoMoreRoomThanTheFile)
{
    // A sprite sheet's size: 1 MB of pixels and its 112-byte header, read in
    // 64 KB pieces; grown piece by piece the vector would hold 2 MB.
    TempDir dir;
    std::vector<std::uint8_t> bytes((1u << 20) + 112u);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7u);
    ASSERT_TRUE(AtomicFile::Write("sheet.dat", bytes));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(AtomicFile::ReadAll("sheet.dat", back));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(back.capacity(), back.size());
    // Past the limit it fails and holds nothing.
    EXPECT_FALSE(AtomicFile::ReadAll("sheet.dat", back, 4096));
    EXPECT_TRUE(back.empty());
}

TEST(GameFolderReaders, RefuseAFifoWithoutWaitingForAWriter)
{
    TempDir dir;
    ASSERT_TRUE(MakeFifo(dir.Path() / "pipe.dat"));
    struct Reader {
        const char* name;
        std::function<bool()> read;
    };
    const Reader readers[] = {
        {"ReadAll",
         [] {
             std::vector<std::uint8_t> bytes;
             return AtomicFile::ReadAll("pipe.dat", bytes);
         }},
        {"MappedFile", [] { return MappedFile().Open("pipe.dat"); }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        bool read = true;
        EXPECT_TRUE(ReturnsWithoutAPeer(dir.Path() / "pipe.dat", [&] { read = r.read(); }));
        EXPECT_FALSE(read);
    }
}

TEST(ByteReaderWriter, RoundTripAndShortReadsYieldZeros)
{
    ByteWriter w;
    w.Text("RESP");
    w.I32(-640);
    w.U16BE(0x1234);
    w.F64(0.01);
    w.FixedText("Ace", 6);
    ByteReader r(w.Data());
    char magic[4];
    r.Bytes(magic, 4);
    EXPECT_EQ(std::string(magic, 4), "RESP");
    EXPECT_EQ(r.I32(), -640);
    EXPECT_EQ(r.U16BE(), 0x1234);
    EXPECT_EQ(r.F64(), 0.01);
    EXPECT_EQ(r.FixedText(6), "Ace");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.I32(), 0);
    EXPECT_FALSE(r.Ok());
}

TEST(Crc32, MatchesTheStandardCheckValue)
{
    EXPECT_EQ(Crc32::Of("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32::Of("", 0), 0u);
}
