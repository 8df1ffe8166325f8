#include "platform/file_faults.h"

#include <utility>

namespace platform {
namespace {
FaultHook& Hook() {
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

}  // namespace platform
