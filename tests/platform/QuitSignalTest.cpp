#include "platform/QuitSignal.h"

#include "support/PlatformState.h"
#include "support/StartingSignalActions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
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

bool IsIgnored(int sig)
{
    struct sigaction now = {};
    sigaction(sig, nullptr, &now);
    return (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN;
}

volatile std::sig_atomic_t g_earlierHandlerRuns = 0;
void EarlierHandler(int)
{
    g_earlierHandlerRuns = g_earlierHandlerRuns + 1;
}
} // namespace

// The signals a program gets, in order, and how it ends. The first quit
// signal asks for the quit; after it a SIGHUP is ignored (a closing terminal
// sends two: the kernel's and the shell's), and a second SIGTERM or SIGINT
// ends the program at once by that signal, for a game that has stopped
// pumping. A SIGHUP or SIGINT ignored when the program starts is not taken
// and stays ignored, also once another signal has come and once the
// handlers are removed; SIGTERM is taken all the same. A program that is
// not ended by a signal goes on to its normal quit (exit 0).
TEST(QuitSignalDeathTest, EachSignalAfterTheFirstEndsTheProgramOrIsIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Row {
        const char* name;
        int ignoredAtStart; // 0: none
        bool staysIgnored;
        int signals[3];     // 0: no more
        int killedBy;       // 0: the normal quit
    };
    const Row rows[] = {
        {"SIGTERM then SIGTERM", 0, false, {SIGTERM, SIGTERM}, SIGTERM},
        {"SIGINT then SIGINT", 0, false, {SIGINT, SIGINT}, SIGINT},
        {"SIGHUP then SIGINT", 0, false, {SIGHUP, SIGINT}, SIGINT},
        {"SIGHUP then SIGTERM", 0, false, {SIGHUP, SIGTERM}, SIGTERM},
        {"SIGINT then SIGTERM", 0, false, {SIGINT, SIGTERM}, SIGTERM},
        {"SIGHUP then SIGHUP (a closed terminal)", 0, false, {SIGHUP, SIGHUP}, 0},
        {"SIGTERM then SIGHUP", 0, false, {SIGTERM, SIGHUP}, 0},
        {"SIGINT then SIGHUP", 0, false, {SIGINT, SIGHUP}, 0},
        {"SIGHUP twice then SIGTERM", 0, false, {SIGHUP, SIGHUP, SIGTERM}, SIGTERM},
        {"SIGHUP twice then SIGINT", 0, false, {SIGHUP, SIGHUP, SIGINT}, SIGINT},
        {"started with SIGHUP ignored: SIGHUP, SIGTERM, SIGHUP", SIGHUP, true, {SIGHUP, SIGTERM, SIGHUP}, 0},
        {"started with SIGHUP ignored: SIGHUP, SIGINT, SIGINT", SIGHUP, true, {SIGHUP, SIGINT, SIGINT}, SIGINT},
        {"started with SIGINT ignored: SIGINT, SIGTERM, SIGINT", SIGINT, true, {SIGINT, SIGTERM, SIGINT}, 0},
        {"started with SIGINT ignored: SIGINT, SIGHUP, SIGTERM", SIGINT, true, {SIGINT, SIGHUP, SIGTERM}, SIGTERM},
        {"started with SIGTERM ignored: SIGTERM, SIGTERM", SIGTERM, false, {SIGTERM, SIGTERM}, SIGTERM},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::function<bool(int)> ends = ::testing::ExitedWithCode(0);
        if (r.killedBy != 0)
            ends = ::testing::KilledBySignal(r.killedBy);
        EXPECT_EXIT(
            {
                StartingSignalActions start(r.ignoredAtStart);
                QuitSignal::Install();
                bool quitAsked = false;
                for (int sig : r.signals) {
                    if (sig == 0)
                        break;
                    std::raise(sig);
                    quitAsked = quitAsked || !(r.staysIgnored && sig == r.ignoredAtStart);
                    if (QuitSignal::Raised() != quitAsked)
                        std::_Exit(2); // a signal taken that was ignored at start, or the other way round
                    if (r.staysIgnored && !IsIgnored(r.ignoredAtStart))
                        std::_Exit(3);
                }
                QuitSignal::Remove();
                if (r.staysIgnored && !IsIgnored(r.ignoredAtStart))
                    std::_Exit(4);
                std::_Exit(0);
            },
            ends, "");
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
