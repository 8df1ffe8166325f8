#include "platform/interrupt_guard.h"

namespace platform {
namespace {

// Every signal that ends the program by default and is not a fault of the program itself.
// The real-time signals end it too; their numbers are known only at run time, so they are
// added by range.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
#ifdef SIGIO
    SIGIO,  // SIGPOLL where both exist
#elif defined(SIGPOLL)
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// A signal the program was started with ignored (nohup, a shell's trap '' PIPE) is left
// alone: it would not end the program, so it must not stop the run either.
void HoldIfItWouldEndTheProgram(int signal, sigset_t& held) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) return;
    sigaddset(&held, signal);
}

}  // namespace

InterruptGuard::InterruptGuard() {
    sigemptyset(&held_);
    for (const int signal : kEndingSignals) HoldIfItWouldEndTheProgram(signal, held_);
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        HoldIfItWouldEndTheProgram(signal, held_);
#endif
    sigprocmask(SIG_BLOCK, &held_, &previous_);
}

InterruptGuard::~InterruptGuard() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

bool InterruptGuard::Requested() const {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0) return false;
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(&held_, signal) == 1 && sigismember(&pending, signal) == 1) return true;
    return false;
}

}  // namespace platform
