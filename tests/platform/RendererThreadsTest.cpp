/*
 * Checks how a thread count is derived from the number of cores and placed in an environment
 * variable, unless that variable already exists. The environment belongs to the whole process, so
 * the fixture clears the variable before each test and restores it afterwards.
 */
#include "platform/RendererThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// Keeps the variable as the test found it and puts it back afterwards.
class RendererThreadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text is copied before unsetenv, which may invalidate the pointer from getenv.
        if (const char* value = std::getenv(RendererThreads::kVariable))
            m_saved = value;
        ::unsetenv(RendererThreads::kVariable);
    }
    void TearDown() override
    {
        if (m_saved)
            ::setenv(RendererThreads::kVariable, m_saved->c_str(), 1);
        else
            ::unsetenv(RendererThreads::kVariable);
    }
    static std::string Value()
    {
        const char* value = std::getenv(RendererThreads::kVariable);
        // The marker tells an absent variable from an empty one, and a string is not built from
        // null.
        return value ? value : "(unset)";
    }

private:
    std::optional<std::string> m_saved;
};

TEST_F(RendererThreadsTest, CountIsEveryCoreUpToEight)
{
    struct Case {
        int cores;
        int count;
    };
    const Case cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {4, 4}, {7, 7}, {8, 8}, {9, 8}, {15, 8}, {64, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(RendererThreads::CountForCores(c.cores), c.count) << c.cores << " cores";
}

TEST_F(RendererThreadsTest, WithNoSettingTheCountForThisMachineIsChosen)
{
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    ASSERT_TRUE(RendererThreads::SetUnlessSet());
    EXPECT_EQ(Value(), std::to_string(RendererThreads::CountForCores(static_cast<int>(cores))));
}

TEST_F(RendererThreadsTest, TheUsersOwnSettingIsLeftAsItIs)
{
    // Being present is what counts, not the content: an empty or non-numeric value also blocks the
    // choice.
    for (const char* setting : {"0", "3", "15", "", "many"}) {
        ::setenv(RendererThreads::kVariable, setting, 1);
        EXPECT_FALSE(RendererThreads::SetUnlessSet()) << '"' << setting << '"';
        EXPECT_EQ(Value(), setting);
    }
}

} // namespace
