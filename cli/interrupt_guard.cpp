/*
 * Blocks SIGINT, SIGTERM and SIGHUP while the object lives, so that one arriving stays pending and
 * can be polled for.
 */
#include "cli/interrupt_guard.h"

namespace cli {

InterruptGuard::InterruptGuard() {
    sigemptyset(&held_);
    sigaddset(&held_, SIGINT);
    sigaddset(&held_, SIGTERM);
    sigaddset(&held_, SIGHUP);
    sigprocmask(SIG_BLOCK, &held_, &previous_);
}

InterruptGuard::~InterruptGuard() {
    // A signal still pending is delivered here, unless the earlier mask blocks it too.
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

bool InterruptGuard::Requested() const {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0) return false;
    return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1 ||
           sigismember(&pending, SIGHUP) == 1;
}

}  // namespace cli
