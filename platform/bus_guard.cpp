#include "platform/bus_guard.h"

#include <setjmp.h>
#include <signal.h>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

struct Guard {
    sigjmp_buf back;
    const std::uint8_t* begin;
    std::size_t size;
    volatile sig_atomic_t active;
};

thread_local Guard guard;

void OnBusError(int signal, siginfo_t* info, void*) {
    Guard& current = guard;
    const auto* at = static_cast<const std::uint8_t*>(info->si_addr);
    if (current.active && info->si_code != SI_USER && at >= current.begin &&
        at - current.begin < static_cast<std::ptrdiff_t>(current.size)) {
        current.active = 0;
        siglongjmp(current.back, 1);
    }
    // Not a fault of a guarded walk: the default action ends the program, as without us.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

struct Comparison {
    const void* mapped;
    const void* other;
    std::size_t n;
    bool equal;
};

void Compare(void* context) {
    auto* comparison = static_cast<Comparison*>(context);
    comparison->equal = std::memcmp(comparison->mapped, comparison->other, comparison->n) == 0;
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

bool RunGuarded(const void* begin, std::size_t size, void (*walk)(void*), void* context) {
    if (!PrepareGuard()) return false;
    Guard& current = guard;
    current.begin = static_cast<const std::uint8_t*>(begin);
    current.size = size;
    if (sigsetjmp(current.back, 0) != 0) return false;  // came back from a fault in the range
    current.active = 1;
    walk(context);
    current.active = 0;
    return true;
}

bool GuardedEqual(const void* begin, std::size_t size, const void* mapped, const void* other,
                  std::size_t n, bool& readable) {
    Comparison comparison{mapped, other, n, false};
    readable = RunGuarded(begin, size, Compare, &comparison);
    return readable && comparison.equal;
}

}  // namespace platform
