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
