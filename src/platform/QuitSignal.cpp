#include "platform/QuitSignal.h"

#include <SDL.h>

#include <csignal>

namespace {
volatile std::sig_atomic_t g_raised = 0;
bool g_installed = false;
struct sigaction g_previousTerm;
struct sigaction g_previousInt;

// Only what is safe in a signal handler: the flag, nothing else.
void NoteSignal(int)
{
    g_raised = 1;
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
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &g_previousTerm);
    sigaction(SIGINT, &action, &g_previousInt);
    g_installed = true;
}

void QuitSignal::Remove()
{
    if (!g_installed)
        return;
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
    g_raised = 0;
    g_installed = false;
}

bool QuitSignal::IsInstalled()
{
    return g_installed;
}

bool QuitSignal::Raised()
{
    return g_raised != 0;
}
