/*
 * Maps files written to a temporary folder and follows one mapping through its life: opened, its
 * pages dropped and read again, moved to another object, closed. A table of paths then checks
 * which ones open, and that a refused or empty file leaves a null pointer and size 0.
 */
#include "platform/MappedFile.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(MappedFileTest, MapsTheWholeFileAndGivesItBackOnClose)
{
    TempDir dir;
    std::vector<std::uint8_t> bytes(10000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    WriteBytes(dir.Path() / "a.dat", bytes);

    MappedFile file;
    ASSERT_TRUE(file.Open((dir.Path() / "a.dat").string()));
    ASSERT_EQ(file.Size(), bytes.size());
    // Comparing reads every byte, so all the pages have been touched before they are forgotten
    // below.
    EXPECT_EQ(std::vector<std::uint8_t>(file.Data(), file.Data() + file.Size()), bytes);

    // Forgotten pages read the file again.
    file.ForgetTouchedPages();
    EXPECT_EQ(file.Data()[9999], bytes[9999]);

    MappedFile moved = std::move(file);
    // The move hands the mapping over: the source reads as empty, while the target still shows
    // byte 1 as 1 * 7.
    EXPECT_EQ(file.Data(), nullptr);
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_EQ(moved.Data()[1], 7);
    moved.Close();
    EXPECT_EQ(moved.Data(), nullptr);
}

TEST(MappedFileTest, RefusesWhatItCannotMap)
{
    TempDir dir;
    WriteBytes(dir.Path() / "big.dat", std::vector<std::uint8_t>(100, 1));
    WriteBytes(dir.Path() / "empty.dat", {});
    struct Case {
        const char* name;
        std::string path;
        std::size_t maxSize;
        bool opens;
    };
    // The limit is inclusive: 100 bytes open under a limit of 100 but not 99.
    const Case cases[] = {
        {"missing", (dir.Path() / "none.dat").string(), 1000, false},
        {"a folder", dir.Path().string(), 1000, false},
        {"over the size limit", (dir.Path() / "big.dat").string(), 99, false},
        {"at the size limit", (dir.Path() / "big.dat").string(), 100, true},
        {"empty", (dir.Path() / "empty.dat").string(), 1000, true},
    };
    for (const Case& c : cases) {
        MappedFile file;
        EXPECT_EQ(file.Open(c.path, c.maxSize), c.opens) << c.name;
        // An empty file opens yet has no data, so only Open's result tells it from a refusal.
        if (!c.opens || c.path.find("empty") != std::string::npos) {
            EXPECT_EQ(file.Data(), nullptr) << c.name;
            EXPECT_EQ(file.Size(), 0u) << c.name;
        }
    }
}
