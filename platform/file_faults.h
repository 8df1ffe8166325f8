// A seam for tests: every file operation of the platform layer asks the fault hook first, so a
// test can make any step fail (a full disk, a refused rename) even when it runs as root.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class FileOp {
    OpenRead,
    Create,      // create or truncate a file for writing
    OpenWrite,   // open an existing file for writing in place
    CreateTemp,  // create a unique temporary file
    Read,
    Write,
    Sync,
    Truncate,
    Chmod,
    Rename,
    Link,
    Remove,
    Copy,
    ReadLink,    // read where a symbolic link leads
    SyncDir,     // make the renames in a folder durable
    Attributes,  // copy a file's extended attributes
    Lock,        // take the advisory lock of a file
    MakeFolder,  // create a missing folder
    Writeback,   // start writing a file's data to disk without waiting for it
    Map,         // map a file for reading (asked once it is mapped, before it is read)
    Times,       // set a file's modification time
    Status,      // ask for a file's status (stat)
};

// Returns 0 to let the operation run, or an errno value that it then fails with.
using FaultHook = std::function<int(FileOp op, const std::string& path)>;

void SetFaultHook(FaultHook hook);

// Asked by the platform layer before each operation.
int InjectedFault(FileOp op, const std::string& path);

// Asks the fault hook; true, with errno set to the injected error, when it refuses the
// operation.
bool Refused(FileOp op, const std::string& path);

}  // namespace platform
