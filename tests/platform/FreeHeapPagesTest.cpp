#include "platform/FreeHeapPages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Written through a volatile pointer, so the compiler cannot drop the
// writes to a block that is freed unread.
void Touch(void* block, std::size_t size, unsigned char value)
{
    volatile unsigned char* bytes = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < size; i += 512)
        bytes[i] = value;
}

long ResidentKilobytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1)
            break;
    std::fclose(status);
    return kilobytes;
}

} // namespace

// What a level's build leaves: many blocks written and dropped under one
// still held, so the free memory is not at the top of the heap and the C
// library keeps its pages.
TEST(FreeHeapPagesTest, TheFreePagesUnderAHeldBlockGoBack)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the C library's own heap is not the one in use";
#else
    constexpr std::size_t kBlock = 64u << 10; // under the size given a mapping of its own
    constexpr int kBlocks = 512;              // 32 MB
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        void* block = std::malloc(kBlock);
        ASSERT_NE(block, nullptr);
        Touch(block, kBlock, static_cast<unsigned char>(i));
        blocks.push_back(block);
    }
    void* held = std::malloc(kBlock);
    ASSERT_NE(held, nullptr);
    Touch(held, kBlock, 1);
    for (void* block : blocks)
        std::free(block);
    const long before = ResidentKilobytes();
    EXPECT_TRUE(FreeHeapPages::GiveBack());
    const long after = ResidentKilobytes();
    std::free(held);
    ASSERT_GT(before, 0);
    EXPECT_LT(after, before - 24 * 1024) << before << " kB before, " << after << " kB after";
#endif
}
