#include "harness/stop_signal.hpp"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace
{
    volatile std::sig_atomic_t received = 0;

    void noteSignal(int signal) { received = signal; }

    // SDL leaves alone any handler but the default one, and all of them with
    // this in the environment (a hint would not last: SDL_Quit clears hints).
    void keepSdlOff() { setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1); }
}

void StopSignal::endAtOnce() { keepSdlOff(); }

// A signal ignored from the start (a job a shell runs in the background
// ignores Ctrl+C) stays ignored, as SDL would leave it.
void StopSignal::note()
{
    keepSdlOff();
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : { SIGINT, SIGTERM })
    {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

bool StopSignal::asked() { return received != 0; }

void StopSignal::endAsAsked()
{
    const int signal = received;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}
