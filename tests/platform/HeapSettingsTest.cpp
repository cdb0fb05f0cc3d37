#include "platform/HeapSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <optional>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif

// Keeps the compiler from leaving out an allocation nothing reads.
void Keep(void* p)
{
    asm volatile("" : : "r"(p) : "memory");
}

// After a 1 MiB block is freed, whether a 600 KiB block is a mapping of its
// own (given back when freed) rather than heap. Exits 0 when it is.
[[noreturn]] void LargeBlockAfterALargerOneIsFreed(bool fix)
{
    if (fix && !HeapSettings::FixLargeBlockSizeUnlessSet())
        std::exit(2);
    char* large = static_cast<char*>(std::malloc(1u << 20));
    std::memset(large, 1, 1u << 20);
    Keep(large);
    std::free(large);
    const std::size_t before = ::mallinfo2().hblkhd;
    char* block = static_cast<char*>(std::malloc(600u << 10));
    std::memset(block, 1, 600u << 10);
    Keep(block);
    const bool mapped = ::mallinfo2().hblkhd >= before + (600u << 10);
    std::free(block);
    std::exit(mapped ? 0 : 1);
}

// Runs the check in a fresh process, with the variable unset.
class HeapSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* value = std::getenv(HeapSettings::kVariable))
            m_saved = value;
        ::unsetenv(HeapSettings::kVariable);
        m_style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    void TearDown() override
    {
        GTEST_FLAG_SET(death_test_style, m_style);
        if (m_saved)
            ::setenv(HeapSettings::kVariable, m_saved->c_str(), 1);
        else
            ::unsetenv(HeapSettings::kVariable);
    }

private:
    std::optional<std::string> m_saved;
    std::string m_style;
};

TEST_F(HeapSettingsTest, AFreedLargeBlockNoLongerSendsLaterOnesToTheHeap)
{
    if (kOwnAllocator)
        GTEST_SKIP() << "the sanitizer's allocator takes no settings";
    EXPECT_EXIT(LargeBlockAfterALargerOneIsFreed(false), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(LargeBlockAfterALargerOneIsFreed(true), ::testing::ExitedWithCode(0), "");
}

TEST_F(HeapSettingsTest, TheUsersOwnSettingIsKept)
{
    ::setenv(HeapSettings::kVariable, "", 1);
    EXPECT_FALSE(HeapSettings::FixLargeBlockSizeUnlessSet());
    EXPECT_STREQ(std::getenv(HeapSettings::kVariable), "");
}

} // namespace
