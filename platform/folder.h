// Paths and folders: where a path leads (links followed, canonical form), the folder a file
// lies in, and making and listing folders.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The file a symbolic link leads to, followed to its end even when that file does not exist
// yet (a path that is no link comes back as it is). False, with errno set, when a link cannot
// be read or the links go round in a loop.
bool FollowLinks(const std::string& path, std::string& destination);

// The folder a path names a file in: "." for a bare name, "/" for a file in the root.
std::string FolderOf(const std::string& path);

// The file's own name: what follows the path's last separator.
std::string NameOf(const std::string& path);

// The path made absolute from the current folder; as given when it already is, or when the
// current folder cannot be told.
std::string AbsolutePath(const std::string& path);

// True for a path that names its file from the root (on Windows: from a drive or a share).
bool IsAbsolutePath(const std::string& path);

// The name under which `folder` stores the entry `name` refers to: `name` itself when an entry
// is spelled so, else the entry that differs from it only in case and is the same file; `name`
// when there is none (a file system that tells case apart, a missing folder).
std::string OnDiskName(const std::string& folder, const std::string& name);

// The path of an existing file with every link and "." or ".." resolved, or empty.
std::string CanonicalPath(const std::string& path);

// Creates the folder and those of its parents that are missing, each new one with `mode` (less
// the umask); true when the folder is there. False, with errno set, when one cannot be made.
bool MakeFolders(const std::string& folder, unsigned mode);

// The names in a folder (without "." and ".."); empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& folder);

// Whether the path leads to a regular file (links followed).
bool IsRegularFile(const std::string& path);

}  // namespace platform
