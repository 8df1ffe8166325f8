/*
 * Probes process ids and reads or raises this process's soft limit on open files.
 */
#include "platform/process.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>

namespace platform {

bool ProcessMayExist(long pid) {
    // kill() takes zero and negative ids as process groups, and a larger value would not survive
    // the cast.
    if (pid <= 0 || pid > INT_MAX) return false;
    // Signal 0 only checks; EPERM still means the process exists.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

long CurrentProcessId() {
    return static_cast<long>(::getpid());
}

void RaiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) return;
    // An unlimited hard limit may still be more than the kernel lets a process open.
    constexpr rlim_t kLinuxCeiling = rlim_t{1} << 20;
    // The second attempt is only for an unlimited hard limit, and must never lower the current
    // one.
    if (limit.rlim_max != RLIM_INFINITY || limit.rlim_cur >= kLinuxCeiling) return;
    raised.rlim_cur = kLinuxCeiling;
    ::setrlimit(RLIMIT_NOFILE, &raised);
}

std::size_t OpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= SIZE_MAX)
        return SIZE_MAX;
    return static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace platform
