#include "platform/file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/file_faults.h"
#include "platform/file_status.h"
#include "platform/posix/stat_status.h"
#include "platform/unique_name.h"

namespace platform {
namespace {

int OpenDescriptor(FileOp op, const std::string& path, int flags) {
    if (Refused(op, path)) return -1;
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Only regular files are read: opening without blocking keeps a FIFO from hanging the caller.
int OpenRegularForReading(const std::string& path, struct stat& info) {
    const int fd = OpenDescriptor(FileOp::OpenRead, path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return fd;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    return fd;
}

constexpr std::size_t kCopyBlock = 1 << 20;

// The block is allocated before anything is written, so running out of memory cannot stop a
// copy half way.
bool CopyByReadWrite(File& from, File& to, std::uint64_t offset, std::vector<char>& block) {
    for (;;) {
        const long long got = from.ReadAt(block.data(), block.size(), offset);
        if (got < 0) return false;
        if (got == 0) return true;
        if (!to.WriteAll(block.data(), static_cast<std::size_t>(got))) return false;
        offset += static_cast<std::uint64_t>(got);
    }
}

}  // namespace

File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

// The path is copied before the descriptor is opened: nothing can throw while it is unowned.
File File::OpenForReading(const std::string& path) {
    FileStatus ignored;
    return OpenForReading(path, ignored);
}

File File::OpenForReading(const std::string& path, FileStatus& status) {
    std::string name = path;
    struct stat info;
    const int fd = OpenRegularForReading(name, info);
    if (fd >= 0) status = FromStat(info);
    return File(fd, std::move(name));
}

File File::Create(const std::string& path) {
    std::string name = path;
    const int fd = OpenDescriptor(FileOp::Create, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    return File(fd, std::move(name));
}

File File::OpenForWriting(const std::string& path) {
    std::string name = path;
    const int fd = OpenDescriptor(FileOp::OpenWrite, name, O_WRONLY);
    return File(fd, std::move(name));
}

bool File::Size(std::uint64_t& size) const {
    struct stat info;
    if (::fstat(fd_, &info) != 0) return false;
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool File::Status(FileStatus& status) const {
    struct stat info;
    if (::fstat(fd_, &info) != 0) return false;
    status = FromStat(info);
    return true;
}

bool File::OnMappableFileSystem() const {
    struct statfs info;
    if (::fstatfs(fd_, &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
        case EXT4_SUPER_MAGIC:  // also ext2 and ext3
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case F2FS_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

namespace {

// Moves n bytes with `transfer(done)`, which reads or writes those from `done` on, again where a
// signal broke in: the bytes moved (fewer at the end of the file), or -1 on an error.
template <typename Transfer>
long long MoveAll(std::size_t n, Transfer transfer) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t moved = transfer(done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) return -1;
        if (moved == 0) break;
        done += static_cast<std::size_t>(moved);
    }
    return static_cast<long long>(done);
}

}  // namespace

long long File::Read(void* buffer, std::size_t n) {
    if (Refused(FileOp::Read, path_)) return -1;
    return MoveAll(n, [&](std::size_t done) {
        return ::read(fd_, static_cast<char*>(buffer) + done, n - done);
    });
}

long long File::ReadAt(void* buffer, std::size_t n, std::uint64_t offset) {
    if (Refused(FileOp::Read, path_)) return -1;
    return MoveAll(n, [&](std::size_t done) {
        return ::pread(fd_, static_cast<char*>(buffer) + done, n - done,
                       static_cast<off_t>(offset + done));
    });
}

// A write that moves no byte is a failure, as an error is: the bytes never reach the file.
bool File::WriteAll(const void* buffer, std::size_t n) {
    if (Refused(FileOp::Write, path_)) return false;
    return MoveAll(n, [&](std::size_t done) {
               return ::write(fd_, static_cast<const char*>(buffer) + done, n - done);
           }) == static_cast<long long>(n);
}

bool File::WriteAllAt(const void* buffer, std::size_t n, std::uint64_t offset) {
    if (Refused(FileOp::Write, path_)) return false;
    return MoveAll(n, [&](std::size_t done) {
               return ::pwrite(fd_, static_cast<const char*>(buffer) + done, n - done,
                               static_cast<off_t>(offset + done));
           }) == static_cast<long long>(n);
}

namespace {

// Writes the runs from the start in as few calls as the system allows (one, usually).
bool WriteRuns(int fd, const std::vector<ConstBytes>& runs, std::size_t count) {
    constexpr std::size_t kMaxRuns = 1024;  // the most runs Linux takes in one call
    std::vector<struct iovec> vector;
    vector.reserve(std::min(count, kMaxRuns));
    std::size_t next = 0;  // the first run not yet written whole
    std::size_t skip = 0;  // bytes of that run already written
    while (next < count) {
        vector.clear();
        for (std::size_t i = next; i < count && vector.size() < kMaxRuns; ++i) {
            const std::size_t from = i == next ? skip : 0;
            if (runs[i].size == from) continue;
            vector.push_back({const_cast<char*>(static_cast<const char*>(runs[i].data)) + from,
                              runs[i].size - from});
        }
        if (vector.empty()) return true;
        const ssize_t put = ::writev(fd, vector.data(), static_cast<int>(vector.size()));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        std::size_t left = static_cast<std::size_t>(put);  // past the runs written whole
        while (next < count && left >= runs[next].size - skip) {
            left -= runs[next].size - skip;
            skip = 0;
            ++next;
        }
        skip += left;
    }
    return true;
}

}  // namespace

// The fault hook is asked once per run, as if each were written on its own: a fault injected
// for run k leaves the runs before it written, like a disk that fills up half way.
bool File::WriteAllGathered(const std::vector<ConstBytes>& runs) {
    std::size_t allowed = 0;
    int refused = 0;
    for (; allowed < runs.size(); ++allowed) {
        refused = InjectedFault(FileOp::Write, path_);
        if (refused != 0) break;
    }
    if (!WriteRuns(fd_, runs, allowed)) return false;
    if (refused == 0) return true;
    errno = refused;
    return false;
}

bool File::Sync() {
    return !Refused(FileOp::Sync, path_) && ::fsync(fd_) == 0;
}

bool File::StartWriteback() {
    return !Refused(FileOp::Writeback, path_) &&
           ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE) == 0;
}

bool File::SyncFileSystem() {
    return !Refused(FileOp::Sync, path_) && ::syncfs(fd_) == 0;
}

bool File::Truncate(std::uint64_t size) {
    return !Refused(FileOp::Truncate, path_) && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool File::Rewind() {
    return ::lseek(fd_, 0, SEEK_SET) == 0;
}

bool File::SetMode(unsigned mode) {
    return !Refused(FileOp::Chmod, path_) && ::fchmod(fd_, static_cast<mode_t>(mode)) == 0;
}

bool File::SetModifiedTime(std::int64_t ns) {
    if (Refused(FileOp::Times, path_)) return false;
    const timespec times[2] = {
        {0, UTIME_OMIT},
        {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)}};
    return ::futimens(fd_, times) == 0;
}

void File::TrySetOwner(unsigned owner, unsigned group) {
    if (::fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0) {
        // Keeping the group alone is still worth it when the owner cannot be kept.
        [[maybe_unused]] const int ignored =
            ::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(group));
    }
}

bool File::Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
}

std::string CreateUniqueFile(const std::string& directory, const std::string& prefix, File& file) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/') path += '/';
    path += prefix + "XXXXXX";
    if (Refused(FileOp::CreateTemp, path)) return {};
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return {};
    file = File(fd, std::move(path));
    return file.Path();
}

std::string LinkToUniqueName(const std::string& from, const std::string& directory,
                             const std::string& prefix) {
    std::string base = directory;
    if (!base.empty() && base.back() != '/') base += '/';
    return PlaceAtUniqueName(FileOp::Link, base + prefix, [&](const std::string& to) {
        return ::link(from.c_str(), to.c_str()) == 0;
    });
}

bool CopyContents(File& from, File& to) {
    if (Refused(FileOp::Copy, to.Path())) return false;
    std::vector<char> block(kCopyBlock);
    std::uint64_t size = 0;
    if (!from.Size(size)) return false;
    // The kernel copies without bringing the bytes into this process; some file systems
    // refuse it, and then the bytes go through a buffer.
    std::uint64_t done = 0;
    while (done < size) {
        loff_t in = static_cast<loff_t>(done);
        const ssize_t put = ::copy_file_range(from.Descriptor(), &in, to.Descriptor(), nullptr,
                                              static_cast<std::size_t>(size - done), 0);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<std::uint64_t>(put);
    }
    return CopyByReadWrite(from, to, done, block);  // also catches growth since fstat
}

bool RenameFile(const std::string& from, const std::string& to) {
    return !Refused(FileOp::Rename, to) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
    return !Refused(FileOp::Remove, path) && ::unlink(path.c_str()) == 0;
}

bool FileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool AdviseWillRead(const File& file) {
    const int error = ::posix_fadvise(file.Descriptor(), 0, 0, POSIX_FADV_WILLNEED);
    errno = error;
    return error == 0;
}

}  // namespace platform
