#include "platform/process.h"

#include <windows.h>

#include <climits>
#include <cstdint>

namespace platform {

bool ProcessMayExist(long pid) {
    if (pid <= 0) return false;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                         static_cast<DWORD>(pid));
    if (process == nullptr) return ::GetLastError() != ERROR_INVALID_PARAMETER;  // no such id
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

long CurrentProcessId() {
    return static_cast<long>(::GetCurrentProcessId());
}

// Files are held by handles, which Windows does not count against a small limit.
void RaiseOpenFileLimit() {}

std::size_t OpenFileLimit() {
    return SIZE_MAX;
}

}  // namespace platform
