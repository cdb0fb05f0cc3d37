#include "platform/QuitSignal.h"

#include "support/PlatformState.h"
#include "support/ProcessState.h"
#include "support/StartingSignalActions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The signals a program gets, in order, with the moments its pump takes the
// request (Take) among them, and how it ends. Every quit signal before the
// request is taken is part of that one request, whatever their number and
// order. Once it is taken a SIGHUP is ignored (a closing terminal sends two:
// the kernel's and the shell's), and a SIGTERM or SIGINT ends the program at
// once by that signal, for a game that has stopped pumping. A SIGHUP or
// SIGINT ignored when the program starts is not taken and stays ignored,
// also once another signal has come and once the handlers are removed;
// SIGTERM is taken all the same. A program that is not ended by a signal
// goes on to its normal quit (exit 0).
TEST(QuitSignalDeathTest, EachSignalAfterTheRequestIsTakenEndsTheProgramOrIsIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int T = -1; // the pump takes the request
    struct Row {
        const char* name;
        int ignoredAtStart; // 0: none
        bool staysIgnored;
        int steps[5];       // signals and takes; 0: no more
        int killedBy;       // 0: the normal quit
    };
    const Row rows[] = {
        // Before the request is taken: one request.
        {"SIGTERM, SIGTERM, take", 0, false, {SIGTERM, SIGTERM, T}, 0},
        {"SIGINT, SIGINT, take", 0, false, {SIGINT, SIGINT, T}, 0},
        {"SIGHUP, SIGTERM, take (a closed shell's stopped job)", 0, false, {SIGHUP, SIGTERM, T}, 0},
        {"SIGTERM, SIGHUP, take", 0, false, {SIGTERM, SIGHUP, T}, 0},
        {"SIGHUP, SIGTERM, SIGINT, take", 0, false, {SIGHUP, SIGTERM, SIGINT, T}, 0},
        {"a take before any signal changes nothing: take, SIGTERM, SIGTERM, take", 0, false,
         {T, SIGTERM, SIGTERM, T}, 0},
        // Once it is taken.
        {"SIGTERM, take, SIGTERM", 0, false, {SIGTERM, T, SIGTERM}, SIGTERM},
        {"SIGINT, take, SIGINT", 0, false, {SIGINT, T, SIGINT}, SIGINT},
        {"SIGHUP, take, SIGINT", 0, false, {SIGHUP, T, SIGINT}, SIGINT},
        {"SIGHUP, take, SIGTERM", 0, false, {SIGHUP, T, SIGTERM}, SIGTERM},
        {"SIGINT, take, SIGTERM", 0, false, {SIGINT, T, SIGTERM}, SIGTERM},
        {"SIGHUP, take, SIGHUP (a closed terminal)", 0, false, {SIGHUP, T, SIGHUP}, 0},
        {"SIGTERM, take, SIGHUP", 0, false, {SIGTERM, T, SIGHUP}, 0},
        {"SIGINT, take, SIGHUP, take", 0, false, {SIGINT, T, SIGHUP, T}, 0},
        {"SIGHUP, take, SIGHUP, take, SIGTERM", 0, false, {SIGHUP, T, SIGHUP, T, SIGTERM}, SIGTERM},
        // Ignored at start.
        {"started with SIGHUP ignored: SIGHUP, SIGTERM, take, SIGHUP", SIGHUP, true, {SIGHUP, SIGTERM, T, SIGHUP}, 0},
        {"started with SIGHUP ignored: SIGHUP, SIGINT, take, SIGINT", SIGHUP, true, {SIGHUP, SIGINT, T, SIGINT},
         SIGINT},
        {"started with SIGINT ignored: SIGINT, SIGTERM, take, SIGINT", SIGINT, true, {SIGINT, SIGTERM, T, SIGINT}, 0},
        {"started with SIGINT ignored: SIGINT, SIGHUP, take, SIGTERM", SIGINT, true, {SIGINT, SIGHUP, T, SIGTERM},
         SIGTERM},
        {"started with SIGTERM ignored: SIGTERM, SIGTERM, take, SIGTERM", SIGTERM, false,
         {SIGTERM, SIGTERM, T, SIGTERM}, SIGTERM},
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
                for (int step : r.steps) {
                    if (step == 0)
                        break;
                    if (step == T) {
                        if (QuitSignal::Take() != quitAsked)
                            std::_Exit(5); // a request taken that never came, or the other way round
                        continue;
                    }
                    std::raise(step);
                    quitAsked = quitAsked || !(r.staysIgnored && step == r.ignoredAtStart);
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

// A shell that closes with the game stopped (Ctrl-Z) sends it its signals
// and SIGCONT at once: they wait while the game is stopped and all arrive
// together when it goes on, before its pump has looked. However many there
// are and in whatever order they were sent, they are the one request, and
// the game ends through its normal quit once its pump takes it.
TEST(QuitSignalDeathTest, SignalsThatWaitWhileTheGameIsStoppedAreOneRequest)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Row {
        const char* name;
        int signals[3]; // 0: no more
    };
    const Row rows[] = {
        {"SIGHUP and SIGTERM, then SIGCONT", {SIGHUP, SIGTERM}},
        {"SIGTERM and SIGHUP, then SIGCONT", {SIGTERM, SIGHUP}},
        {"SIGHUP, SIGTERM and SIGINT, then SIGCONT", {SIGHUP, SIGTERM, SIGINT}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EXIT(
            {
                StartingSignalActions start;
                QuitSignal::Install();
                const pid_t game = ::getpid();
                // The shell: it waits until the game has stopped, then sends
                // the signals and SIGCONT.
                const pid_t shell = ::fork();
                if (shell < 0)
                    std::_Exit(6);
                if (shell == 0) {
                    WaitUntilStopped(game, 10000);
                    for (int sig : r.signals)
                        if (sig != 0)
                            ::kill(game, sig);
                    ::kill(game, SIGCONT);
                    ::_exit(0);
                }
                std::raise(SIGSTOP);
                // Going on: the pump of the next pass takes the request.
                int status = 0;
                ::waitpid(shell, &status, 0);
                if (!QuitSignal::Take())
                    std::_Exit(7);
                QuitSignal::Remove();
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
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
