#include "platform/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/file_faults.h"

namespace platform {
namespace {

// Enough flushes at once for the file system to share its journal commits among them; more
// only add threads. Measured on ext4: 256 files in about 8 ms this way, 35 ms one after the
// other (each waits for its own commit and cache flush).
constexpr std::size_t kConcurrentFlushes = 16;

int FlushOne(int fd) {
    if (fd < 0) return 0;  // its open already failed: that error stands
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Flushes every open descriptor, several at a time; a thread that cannot be started leaves
// its share to the ones that run (at worst this thread alone).
void FlushAll(const std::vector<int>& fds, std::vector<int>& errors) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < fds.size();) {
            const int error = FlushOne(fds[i]);
            if (error != 0) errors[i] = error;
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min(kConcurrentFlushes, fds.size()) - 1;
    try {
        helpers.reserve(wanted);
        for (std::size_t i = 0; i < wanted; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

std::vector<int> SyncFiles(const std::vector<std::string>& paths) {
    std::vector<int> errors(paths.size(), 0);
    if (paths.empty()) return errors;
    const int refused = InjectedFault(FileOp::Sync, paths.front());
    if (refused != 0) {
        std::fill(errors.begin(), errors.end(), refused);
        return errors;
    }
    std::vector<int> fds(paths.size(), -1);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        fds[i] = ::open(paths[i].c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fds[i] < 0) {
            errors[i] = errno;
            continue;
        }
        // Writeback of every file is under way before the first flush waits.
        ::sync_file_range(fds[i], 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    FlushAll(fds, errors);
    for (const int fd : fds)
        if (fd >= 0) ::close(fd);
    return errors;
}

bool SyncDirectory(const std::string& directory) {
    if (Refused(FileOp::SyncDir, directory)) return false;
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

}  // namespace platform
