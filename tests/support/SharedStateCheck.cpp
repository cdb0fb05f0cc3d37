// Every test binary checks that each test leaves the program-wide platform
// state as it found it (tests/support/PlatformState.h): a test that leaks a
// seed, a timer mode, a window size, an open log, an environment variable, a
// working folder or the frame pacing switch fails by name, and the state is
// put back so the tests after it start from the same place whatever order
// they run in.
#include "support/PlatformState.h"

#include <gtest/gtest.h>

namespace {

class SharedStateCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { m_before = PlatformSnapshot::Take(); }
    // Runs before the result is printed, while the test is still current.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const std::string leaked = m_before.Differences(PlatformSnapshot::Take());
        if (!leaked.empty()) {
            ADD_FAILURE() << "the test left changed: " << leaked;
            m_before.Restore();
        }
    }
    PlatformSnapshot m_before;
};

const bool s_installed = [] {
    // The tests draw thousands of frames and hold none of them to the
    // display's refresh; the tests of the pacing turn it on for themselves.
    CWindow::SetFramePacing(false);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SharedStateCheck);
    return true;
}();

} // namespace
