// What the system tells of a file: its identity (device and inode), size, mode, owner and
// change times, and the comparisons that tell whether a file is still the one seen before.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct FileStatus {
    bool exists = false;
    // Not 0: the status could not be had for another reason than a missing file (EIO, EACCES
    // on a folder on the way...): whether the file is there is not known.
    int error = 0;
    unsigned mode = 0;  // permission bits
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t links = 0;
    std::uint64_t size = 0;
    unsigned owner = 0;
    unsigned group = 0;
    std::int64_t modifiedNs = 0;  // last change of the content
    std::int64_t changedNs = 0;   // last change of the content or the file's attributes
};

// What the system tells of the file a path leads to (links followed); a path that leads nowhere
// gives a status that does not exist, one the system cannot tell of a status with its error.
FileStatus StatusOf(const std::string& path);

// What it tells of the path's own entry: a symbolic link is described, not followed.
FileStatus LinkStatusOf(const std::string& path);

// Both exist and are the same file: the same device and inode. Neither existing counts as
// different files.
bool SameFile(const FileStatus& a, const FileStatus& b);

// The same file with the same content as far as the system tells: device, inode, size and
// both change times. Neither existing counts as the same.
bool SameFileWithChangeTime(const FileStatus& a, const FileStatus& b);

// The same file with the same content, ignoring the change time that a change of mode, owner
// or links alone also moves: device, inode, size and modification time.
bool SameFileIgnoringChangeTime(const FileStatus& a, const FileStatus& b);

// True when the file may be written: the system allows it (which knows about access lists and
// read-only mounts) and its mode gives someone the right to, so that root, whom the system
// lets write anything, still leaves a file marked read-only as it is.
bool CanWrite(const std::string& path);
// The same for a file whose status the caller has just asked for, which it does not ask again.
bool CanWrite(const std::string& path, const FileStatus& status);

// The permission bits a newly created file gets: 0666 less the umask. On Windows a mode is
// 0444 for a file with the read-only attribute, else 0666.
unsigned DefaultFileMode();

}  // namespace platform
