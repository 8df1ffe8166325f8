/*
 * Splits and resolves paths, creates folders and reads their entries. The path functions at the
 * top work on the text alone, except that AbsolutePath needs the working directory; the others ask
 * the file system. FollowLinks and MakeFolders report failure through their result and errno,
 * while the lookups fall back to an empty result or the name they were given.
 */
#include "platform/folder.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/file_faults.h"
#include "platform/file_status.h"

namespace platform {

namespace {

// Bounds a loop of links. The last round must find something that is not a link, so a chain of 39
// links still resolves and one of 40 fails with ELOOP.
constexpr int kMaxLinkHops = 40;

}  // namespace

// "a/b" gives "a", "/b" gives "/" and "b" gives ".", so the result can always be joined with a
// name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsAbsolutePath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || IsAbsolutePath(path)) return path;
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    // Only prefixes the working directory: "." and ".." parts stay, and the path comes back
    // unchanged when getcwd() fails.
    return cwd ? std::string(cwd.get()) + "/" + path : path;
}

// Walks one link at a time instead of using realpath(), which fails when the final file does not
// exist. `destination` is written only on success.
bool FollowLinks(const std::string& path, std::string& destination) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            destination = current;  // no link (or nothing yet): the save creates it here
            return true;
        }
        if (Refused(FileOp::ReadLink, current)) return false;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) return false;
        // readlink() cuts a long target without an error, so a completely filled buffer counts as
        // too long.
        if (length == 0 || static_cast<std::size_t>(length) >= target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        // A relative target starts from the folder that holds the link: "/a/l" pointing to "../x"
        // becomes "/a/../x".
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

std::string CanonicalPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

namespace {

// What stands at a path: a folder, nothing, or something else (or the system cannot tell).
enum class Found { Folder, Nothing, Other };

Found WhatIsAt(const std::string& folder) {
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return Found::Folder;
        // stat() succeeded and left no error, so errno is set here for the caller of MakeFolders
        // to read.
        errno = ENOTDIR;
        return Found::Other;
    }
    return errno == ENOENT ? Found::Nothing : Found::Other;
}

}  // namespace

// Makes the missing parents first by calling itself on the path before the last name. Trailing
// slashes are skipped: "a/b//" recurses on "a". The recursion stops at a folder that exists, at
// the root or at a single relative name.
bool MakeFolders(const std::string& folder, unsigned mode) {
    const Found there = WhatIsAt(folder);
    if (there != Found::Nothing) return there == Found::Folder;
    const std::size_t end = folder.find_last_not_of('/');
    const std::size_t slash = end == std::string::npos ? std::string::npos : folder.rfind('/', end);
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), mode))
        return false;
    const int injected = InjectedFault(FileOp::MakeFolder, folder);
    if (injected != 0) {
        errno = injected;
        return false;
    }
    if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) == 0) return true;
    return errno == EEXIST &&
           WhatIsAt(folder) == Found::Folder;  // made meanwhile by another process
}

namespace {
struct CloseFolder {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
}  // namespace

// Finds the spelling the folder stores: asked for "photo.png" where the same file is listed as
// "Photo.PNG", it gives the latter. The identity check keeps apart two files whose names differ
// only in case.
std::string OnDiskName(const std::string& folder, const std::string& name) {
    std::unique_ptr<DIR, CloseFolder> dir(::opendir(folder.c_str()));
    if (!dir) return name;
    const FileStatus found = LinkStatusOf(folder + "/" + name);
    std::string sameFile;
    while (const dirent* entry = ::readdir(dir.get())) {
        // An exact match wins even after a candidate was found, since entries come in no fixed
        // order.
        if (name == entry->d_name) return name;
        if (sameFile.empty() && ::strcasecmp(name.c_str(), entry->d_name) == 0 &&
            SameFile(LinkStatusOf(folder + "/" + entry->d_name), found))
            sameFile = entry->d_name;
    }
    return sameFile.empty() ? name : sameFile;
}

// Names come unsorted, hidden ones included; a folder that cannot be opened looks like an empty
// one.
std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, CloseFolder> dir(::opendir(folder.c_str()));
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return names;
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace platform
