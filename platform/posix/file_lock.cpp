#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_faults.h"
#include "platform/file_status.h"
#include "platform/posix/stat_status.h"

namespace platform {
namespace {

constexpr int kMaxAttempts = 100;

bool LockDescriptor(int fd, bool wait) {
    for (;;) {
        if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
        if (errno != EINTR) return false;
    }
}

// Whether the path still names the file the descriptor holds: another process may have
// replaced it while this one waited for the lock. A status that cannot be had sets `error`.
bool StillAtPath(int fd, const std::string& path, int& error) {
    struct stat held;
    if (::fstat(fd, &held) != 0) {
        error = errno;
        return false;
    }
    const FileStatus now = StatusOf(path);
    error = now.error;
    return SameFile(FromStat(held), now);
}

}  // namespace

FileLock FileLock::Take(const std::string& path, bool wait, bool create) {
    FileLock lock;
    const int injected = InjectedFault(FileOp::Lock, path);
    if (injected != 0) {
        errno = injected;
        return lock;
    }
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::string name = path;
        const int fd = ::open(name.c_str(), flags, 0666);
        if (fd < 0) return lock;
        File file(fd, std::move(name));
        if (!LockDescriptor(file.Descriptor(), wait)) return lock;
        int error = 0;
        if (StillAtPath(file.Descriptor(), path, error)) {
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
    while (::flock(file.Descriptor(), LOCK_SH) != 0 && errno == EINTR) {
    }
}

}  // namespace platform
