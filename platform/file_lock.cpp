#include "platform/file_lock.h"

// The ways to take a lock, the same on every system; Take is the system's.
namespace platform {

FileLock FileLock::Acquire(const std::string& path, bool wait) {
    return Take(path, wait, false);
}

FileLock FileLock::AcquireCreating(const std::string& path) {
    return Take(path, true, true);
}

}  // namespace platform
