/*
 * Turns the system's stat data into FileStatus records and answers whether a path may be written.
 * StatusOf follows symbolic links and LinkStatusOf describes the link itself; both fill the record
 * through FromStat. The two CanWrite forms share one check and differ only in where the mode comes
 * from.
 */
#include "platform/file_status.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_faults.h"
#include "platform/posix/stat_status.h"

namespace platform {
namespace {

std::int64_t Nanoseconds(const struct timespec& time) {
    // The cast comes first so that the product is 64-bit: 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

FileStatus FromStat(const struct stat& info) {
    FileStatus status;
    status.exists = true;
    // Keeps the permission and set-id bits and drops the file type: 0100644 becomes 0644.
    status.mode = info.st_mode & 07777u;
    status.device = static_cast<std::uint64_t>(info.st_dev);
    status.inode = static_cast<std::uint64_t>(info.st_ino);
    status.links = static_cast<std::uint64_t>(info.st_nlink);
    status.size = static_cast<std::uint64_t>(info.st_size);
    status.owner = info.st_uid;
    status.group = info.st_gid;
    status.modifiedNs = Nanoseconds(info.st_mtim);
    status.changedNs = Nanoseconds(info.st_ctim);
    return status;
}

FileStatus StatusOf(const std::string& path) {
    struct stat info;
    if (!Refused(FileOp::Status, path) && ::stat(path.c_str(), &info) == 0) return FromStat(info);
    FileStatus status;
    // A missing file or folder is an ordinary answer and leaves `error` unset; other failures are
    // recorded.
    if (errno != ENOENT && errno != ENOTDIR) status.error = errno;
    return status;
}

FileStatus LinkStatusOf(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return FileStatus();
    return FromStat(info);
}

namespace {

bool ModeAndSystemAllowWriting(const std::string& path, unsigned mode) {
    // Tested before access(), which lets root write even a file of mode 0444.
    if ((mode & 0222u) == 0) {
        errno = EACCES;
        return false;
    }
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

bool CanWrite(const std::string& path) {
    if (Refused(FileOp::OpenWrite, path)) return false;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return false;
    return ModeAndSystemAllowWriting(path, info.st_mode);
}

bool CanWrite(const std::string& path, const FileStatus& status) {
    if (Refused(FileOp::OpenWrite, path)) return false;
    return ModeAndSystemAllowWriting(path, status.mode);
}

unsigned DefaultFileMode() {
    // umask() can be read only by setting it, so the old mask is put back at once; 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

}  // namespace platform
