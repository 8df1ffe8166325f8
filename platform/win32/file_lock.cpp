#include "platform/file_lock.h"

#include <windows.h>

#include <cerrno>

#include "platform/file_faults.h"
#include "platform/file_status.h"
#include "platform/win32/file_info.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

constexpr int kMaxAttempts = 100;

// Windows' locks are mandatory: a locked byte cannot be read by anyone else. The lock lies on
// one byte far past any file's end, which cooperating programs lock and no reader ever reads.
constexpr DWORD kLockOffsetHigh = 0x40000000;  // 2^62

bool LockHandle(HANDLE handle, DWORD flags) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    if (::LockFileEx(handle, flags, 0, 1, 0, &at)) return true;
    const DWORD error = ::GetLastError();
    errno = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                       : win32::ErrnoFrom(error);
    return false;
}

// Whether the path still names the file the handle holds: another process may have replaced
// it while this one waited for the lock. A status that cannot be had sets `error`.
bool StillAtPath(HANDLE handle, const std::string& path, int& error) {
    FileStatus held;
    if (!win32::StatusOfHandle(handle, held)) {
        error = errno;
        return false;
    }
    const FileStatus now = StatusOf(path);
    error = now.error;
    return SameFile(held, now);
}

}  // namespace

// The handle shares everything, deletion too: the file it locks can still be replaced by a
// rename, which is how the holder saves it.
FileLock FileLock::Take(const std::string& path, bool wait, bool create) {
    FileLock lock;
    if (Refused(FileOp::Lock, path)) return lock;
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const HANDLE handle =
            ::CreateFileW(win32::SystemPath(path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            win32::Failed();
            return lock;
        }
        File file(reinterpret_cast<NativeFile>(handle), path);
        if (!LockHandle(handle, flags)) return lock;
        int error = 0;
        if (StillAtPath(handle, path, error)) {
            lock.file_ = std::move(file);
            return lock;
        }
        if (error != 0) {
            errno = error;  // not another process: the system could not tell
            return lock;
        }
    }
    errno = EAGAIN;
    return lock;
}

void WaitForSharedLock(const File& file) {
    LockHandle(reinterpret_cast<HANDLE>(file.Descriptor()), 0);
}

}  // namespace platform
