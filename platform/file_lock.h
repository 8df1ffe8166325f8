// Advisory locks that cooperating programs take on a file before they replace it.
#pragma once

#include <string>

#include "platform/file.h"

namespace platform {

// An exclusive advisory lock on a file, held until it goes out of scope. Cooperating
// programs (this one among them) take it before they read a file they will replace; programs
// that do not lock are not held back by it.
class FileLock {
  public:
    FileLock() = default;
    // Locks the file the path names now. With `wait` false a lock held by another process
    // fails at once with errno EWOULDBLOCK; with it true the call waits for it. A file
    // replaced while waiting is locked anew, so the lock always holds the file at `path`.
    static FileLock Acquire(const std::string& path, bool wait);
    bool IsHeld() const { return file_.IsOpen(); }

  private:
    File file_;
};

}  // namespace platform
