#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace platform {

bool ProcessMayExist(long pid) {
    if (pid <= 0 || pid > INT_MAX) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

long CurrentProcessId() {
    return static_cast<long>(::getpid());
}

}  // namespace platform
