/*
 * Resolves paths, creates and lists folders, and probes process ids through POSIX calls. Creating
 * a folder works from the outermost missing parent inwards, and a shared check tells a missing
 * entry from one that blocks the way.
 */
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/file.h"
#include "platform/file_faults.h"

namespace platform {

std::string CanonicalPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, so it must be released with
    // free, not delete.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

namespace {

// 1: a folder is there; 0: nothing is; -1: something else is, or the system cannot tell.
int FolderState(const std::string& folder) {
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return 1;
        // stat succeeded and set no error, so the reason is given here for callers that report
        // errno.
        errno = ENOTDIR;
        return -1;
    }
    return errno == ENOENT ? 0 : -1;
}

}  // namespace

bool MakeFolders(const std::string& folder, unsigned mode) {
    const int state = FolderState(folder);
    if (state != 0) return state == 1;
    // Trailing slashes are skipped so that the parent is found: for "a/b/" the last other
    // character is at 2, the slash before it at 1, and the parent is "a".
    const std::size_t end = folder.find_last_not_of('/');
    const std::size_t slash = end == std::string::npos ? std::string::npos : folder.rfind('/', end);
    // Parents come first, as mkdir creates one level only. A slash at 0 ends the recursion, since
    // the parent is then the root.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), mode))
        return false;
    const int injected = InjectedFault(FileOp::MakeFolder, folder);
    if (injected != 0) {
        errno = injected;
        return false;
    }
    if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) == 0) return true;
    // The entry that appeared may also be a file, so its kind is checked again.
    return errno == EEXIST && FolderState(folder) == 1;  // made meanwhile by another process
}

namespace {
struct CloseFolder {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
}  // namespace

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, CloseFolder> dir(::opendir(folder.c_str()));
    // An unreadable folder and an empty one look the same to the caller.
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return names;
}

bool ProcessMayExist(long pid) {
    // kill takes zero and negative ids for process groups, and an id above INT_MAX could change in
    // the cast to pid_t.
    if (pid <= 0 || pid > INT_MAX) return false;
    // Signal 0 delivers nothing and only checks the target. Any error but ESRCH, such as EPERM for
    // another user's process, leaves the process possibly alive.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

long CurrentProcessId() {
    return static_cast<long>(::getpid());
}

}  // namespace platform
