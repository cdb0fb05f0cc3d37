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
// The request has been taken and the later actions are in place; only the
// program's own thread reads and writes it.
bool g_requestTaken = false;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
struct sigaction g_previous[kSignalCount];
// Which signals Install took.
bool g_taken[kSignalCount];

// Only what is safe in a signal handler: the flag, with errno kept. The
// actions stay as they are until the request is taken (Take), so the
// signals that come together, or wait together while the game is stopped,
// all land here.
void NoteSignal(int)
{
    const int savedErrno = errno;
    g_raised.store(true);
    errno = savedErrno;
}

// A signal ignored when the program starts (nohup, a background job of a
// script) stays ignored, as programs do by convention; SIGTERM is always
// taken.
bool Takes(int sig, const struct sigaction& current)
{
    const bool ignored = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
    return sig == SIGTERM || !ignored;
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
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], nullptr, &g_previous[i]);
        g_taken[i] = Takes(kSignals[i], g_previous[i]);
    }
    for (int i = 0; i < kSignalCount; ++i)
        if (g_taken[i])
            sigaction(kSignals[i], &action, nullptr);
    g_installed = true;
}

void QuitSignal::Remove()
{
    if (!g_installed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        if (g_taken[i])
            sigaction(kSignals[i], &g_previous[i], nullptr);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
    g_raised.store(false);
    g_requestTaken = false;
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

bool QuitSignal::Take()
{
    if (!g_raised.load())
        return false;
    if (g_installed && !g_requestTaken) {
        // The quit is under way: a hang-up carries no second request, and a
        // further SIGTERM or SIGINT is for a game that no longer pumps.
        struct sigaction next = {};
        sigemptyset(&next.sa_mask);
        for (int i = 0; i < kSignalCount; ++i) {
            if (!g_taken[i])
                continue;
            next.sa_handler = kSignals[i] == SIGHUP ? SIG_IGN : SIG_DFL;
            sigaction(kSignals[i], &next, nullptr);
        }
        g_requestTaken = true;
    }
    return true;
}
