#pragma once
// The three quit signals as a program started from a terminal finds them,
// whatever this test process was started with: SIGTERM, SIGINT and SIGHUP at
// their default action, but for the one given, which is ignored (as nohup or
// a script's background job starts a program). The actions there before
// come back when it goes.
#include <csignal>

class StartingSignalActions {
public:
    explicit StartingSignalActions(int ignored = 0)
    {
        for (int i = 0; i < kCount; ++i) {
            struct sigaction start = {};
            start.sa_handler = kSignals[i] == ignored ? SIG_IGN : SIG_DFL;
            sigemptyset(&start.sa_mask);
            sigaction(kSignals[i], &start, &m_previous[i]);
        }
    }
    ~StartingSignalActions()
    {
        for (int i = 0; i < kCount; ++i)
            sigaction(kSignals[i], &m_previous[i], nullptr);
    }
    StartingSignalActions(const StartingSignalActions&) = delete;
    StartingSignalActions& operator=(const StartingSignalActions&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    static constexpr int kCount = sizeof kSignals / sizeof kSignals[0];
    struct sigaction m_previous[kCount];
};
