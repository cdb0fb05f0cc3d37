#include "platform/QuitSignal.h"

#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <string.h>

namespace {
struct SignalPair {
    int first;
    int second;
};

const SignalPair kPairs[] = {
    {SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGHUP, SIGHUP},
    {SIGTERM, SIGHUP},  {SIGHUP, SIGINT}, {SIGINT, SIGTERM},
};

std::string Name(const SignalPair& p)
{
    return std::string(::sigabbrev_np(p.first)) + " then " + ::sigabbrev_np(p.second);
}

volatile std::sig_atomic_t g_earlierHandlerRuns = 0;
void EarlierHandler(int)
{
    g_earlierHandlerRuns = g_earlierHandlerRuns + 1;
}
} // namespace

// The first signal asks for the quit; a second one, of any of the three, ends
// the program at once by that signal, for a game that has stopped pumping.
TEST(QuitSignalDeathTest, ASecondSignalEndsTheProgramByThatSignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const SignalPair& p : kPairs) {
        SCOPED_TRACE(Name(p));
        EXPECT_EXIT(
            {
                QuitSignal::Install();
                std::raise(p.first);
                if (!QuitSignal::Raised())
                    std::_Exit(2);
                std::raise(p.second);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(p.second), "");
    }
}

// After a signal has come, the actions that were there before Install are
// back once the handlers are removed.
TEST(QuitSignalTest, RemoveAfterASignalGivesTheEarlierActionsBack)
{
    SavedPlatformState platform; // the quit signal's handlers too
    QuitSignal::Remove();
    for (const SignalPair& p : kPairs) {
        SCOPED_TRACE(Name(p));
        struct sigaction earlier = {};
        earlier.sa_handler = &EarlierHandler;
        sigemptyset(&earlier.sa_mask);
        struct sigaction original[2];
        sigaction(p.first, &earlier, &original[0]);
        sigaction(p.second, &earlier, &original[1]);
        g_earlierHandlerRuns = 0;
        QuitSignal::Install();
        std::raise(p.first);
        EXPECT_TRUE(QuitSignal::Raised());
        EXPECT_EQ(g_earlierHandlerRuns, 0);
        QuitSignal::Remove();
        EXPECT_FALSE(QuitSignal::Raised());
        std::raise(p.second);
        EXPECT_EQ(g_earlierHandlerRuns, 1);
        sigaction(p.second, &original[1], nullptr);
        sigaction(p.first, &original[0], nullptr);
    }
}
