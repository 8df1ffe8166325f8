// Advisory locks that cooperating programs take on a file before they replace it: flock on
// POSIX systems; on Windows LockFileEx on one byte far past the end of any file, since Windows'
// locks keep everyone else from the bytes they cover.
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
    // Acquire, waiting, for a file that is about to be written: a missing file is first created
    // empty (permission bits 0666 less the umask), so that two writers of a new file are ordered
    // too.
    static FileLock AcquireCreating(const std::string& path);
    bool IsHeld() const { return file_.IsOpen(); }

  private:
    static FileLock Take(const std::string& path, bool wait, bool create);

    File file_;
};

// Waits until no cooperating program holds the file's exclusive lock, and holds it shared while
// the file stays open (the file's own handle holds it): a reader sees no half-rewritten text. A
// file system without locks is read all the same.
void WaitForSharedLock(const File& file);

}  // namespace platform
