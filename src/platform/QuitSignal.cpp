#include "platform/QuitSignal.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {
// Set by the handler on whichever thread takes the signal, read by the pump:
// lock-free, so the handler never waits on a lock another thread holds.
std::atomic<bool> g_raised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the quit flag is set from a signal handler");
bool g_installed = false;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
struct sigaction g_previous[kSignalCount];

// Only what is safe in a signal handler: the flag, and the default action
// back for all three signals, so that a second one ends the program at once
// even when nothing pumps the first into a quit.
void NoteSignal(int)
{
    const int savedErrno = errno;
    g_raised.store(true);
    struct sigaction fallBack = {};
    fallBack.sa_handler = SIG_DFL;
    sigemptyset(&fallBack.sa_mask);
    for (int sig : kSignals)
        sigaction(sig, &fallBack, nullptr);
    errno = savedErrno;
}
} // namespace

void QuitSignal::Install()
{
    if (g_installed)
        return;
    // Before SDL starts its events: it then installs no handler of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = &NoteSignal;
    // One handler at a time: the other signals wait until it has run.
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals)
        sigaddset(&action.sa_mask, sig);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, &g_previous[i]);
    g_installed = true;
}

void QuitSignal::Remove()
{
    if (!g_installed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
    g_raised.store(false);
    g_installed = false;
}

bool QuitSignal::IsInstalled()
{
    return g_installed;
}

bool QuitSignal::Raised()
{
    return g_raised.load();
}
