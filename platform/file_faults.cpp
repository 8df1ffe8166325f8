/*
 * Holds one process-wide fault hook and turns its answer into an errno value; with no hook set,
 * nothing is refused.
 */
#include "platform/file_faults.h"

#include <cerrno>
#include <utility>

namespace platform {
namespace {
FaultHook& Hook() {
    // Built on first use, whatever the order of static initialisation.
    static FaultHook hook;
    return hook;
}
}  // namespace

void SetFaultHook(FaultHook hook) {
    Hook() = std::move(hook);
}

int InjectedFault(FileOp op, const std::string& path) {
    return Hook() ? Hook()(op, path) : 0;
}

bool Refused(FileOp op, const std::string& path) {
    const int error = InjectedFault(op, path);
    if (error == 0) return false;
    errno = error;
    return true;
}

}  // namespace platform
