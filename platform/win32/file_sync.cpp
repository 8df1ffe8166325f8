#include "platform/file_sync.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_faults.h"
#include "platform/win32/wide.h"

namespace platform {

// One file after the other: Windows has no call that starts the writeback of a file without
// waiting for it, so the flushes could not overlap.
std::vector<int> SyncFiles(const std::vector<std::string>& paths) {
    std::vector<int> errors(paths.size(), 0);
    if (paths.empty()) return errors;
    const int refused = InjectedFault(FileOp::Sync, paths.front());
    if (refused != 0) {
        std::fill(errors.begin(), errors.end(), refused);
        return errors;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // A flush needs a handle that may write.
        const HANDLE handle = ::CreateFileW(win32::SystemPath(paths[i]).c_str(), GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            errors[i] = win32::ErrnoFrom(::GetLastError());
            continue;
        }
        if (!::FlushFileBuffers(handle)) errors[i] = win32::ErrnoFrom(::GetLastError());
        ::CloseHandle(handle);
    }
    return errors;
}

// A folder cannot be flushed on Windows; the renames are written through instead
// (MOVEFILE_WRITE_THROUGH), so that each is on disk when it returns.
bool SyncDirectory(const std::string& directory) {
    return !Refused(FileOp::SyncDir, directory);
}

}  // namespace platform
