#include "platform/bus_guard.h"

#include <setjmp.h>
#include <signal.h>

#include <cstdint>

#include "platform/guarded_ranges.h"

namespace platform {
namespace {

struct Guard {
    sigjmp_buf back;
    GuardedRanges ranges;
    volatile sig_atomic_t active;
    volatile sig_atomic_t faulted;  // the range the last fault hit
};

thread_local Guard guard;

void OnBusError(int signal, siginfo_t* info, void*) {
    Guard& current = guard;
    const int range = current.ranges.RangeOf(info->si_addr);
    if (current.active && info->si_code != SI_USER && range >= 0) {
        current.active = 0;
        current.faulted = range;
        siglongjmp(current.back, 1);
    }
    // Not a fault of a guarded walk: the default action ends the program, as without us.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

}  // namespace

// Once per process. SA_NODEFER: the jump back does not restore the signal mask (saving it
// would cost a system call per walk), so SIGBUS must not stay blocked after it.
bool PrepareGuard() {
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    return installed;
}

bool RunGuarded(const GuardedRange (&ranges)[2], void (*walk)(void*), void* context, int& faulted) {
    faulted = -1;
    if (!PrepareGuard()) return false;
    Guard& current = guard;
    current.ranges.Set(ranges);
    current.faulted = -1;
    if (sigsetjmp(current.back, 0) != 0) {  // came back from a fault in a range
        faulted = current.faulted;
        return false;
    }
    current.active = 1;
    walk(context);
    current.active = 0;
    return true;
}

}  // namespace platform
