#include "platform/folder.h"

#include <windows.h>

#include <cerrno>

#include "platform/file_faults.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Where the root of a path ends: after "C:\", "\\server\share\" or a leading separator; 0 for
// a relative path.
std::size_t RootLength(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        std::size_t end = path.find_first_of("\\/", 2);                          // after the server
        if (end != std::string::npos) end = path.find_first_of("\\/", end + 1);  // the share
        return end == std::string::npos ? path.size() : end + 1;
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// The system's final name for an open file, without the \\?\ the system puts before it.
std::string FinalPath(HANDLE handle) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFinalPathNameByHandleW(
            handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(n + 1);
    }
    if (name.rfind(L"\\\\?\\UNC\\", 0) == 0) return "\\\\" + win32::Narrow(name.substr(8));
    if (name.rfind(L"\\\\?\\", 0) == 0) return win32::Narrow(name.substr(4));
    return win32::Narrow(name);
}

std::string FinalPathOf(const std::string& path, DWORD flags) {
    const HANDLE handle = win32::OpenForAttributes(path, flags);
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::string final = FinalPath(handle);
    if (final.empty()) win32::Failed();
    ::CloseHandle(handle);
    return final;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t root = RootLength(path);
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos || slash < root) return root > 0 ? path.substr(0, root) : ".";
    return slash + 1 == root ? path.substr(0, root) : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t end = std::max(path.find_last_of("\\/") + 1, RootLength(path));
    return path.substr(std::min(end, path.size()));
}

bool IsAbsolutePath(const std::string& path) {
    const std::size_t root = RootLength(path);
    return root > 0 && (root != 2 || path[1] != ':') && (root != 1);
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    const std::wstring full = win32::FullPathName(win32::Widen(path));
    return full.empty() ? path : win32::Narrow(full);
}

// A symbolic link (or a junction) is followed by the system when the file is opened; the final
// path names the file it leads to. A path that leads nowhere yet is its own destination.
bool FollowLinks(const std::string& path, std::string& destination) {
    const DWORD attributes = ::GetFileAttributesW(win32::SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        destination = path;
        return true;
    }
    if (Refused(FileOp::ReadLink, path)) return false;
    destination = FinalPathOf(path, 0);
    return !destination.empty();
}

std::string CanonicalPath(const std::string& path) {
    return FinalPathOf(path, 0);
}

bool MakeFolders(const std::string& folder, unsigned) {
    const DWORD attributes = ::GetFileAttributesW(win32::SystemPath(folder).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        errno = ENOTDIR;
        return false;
    }
    const std::string parent = FolderOf(folder);
    if (parent != folder && parent != "." && !MakeFolders(parent, 0)) return false;
    if (Refused(FileOp::MakeFolder, folder)) return false;
    if (::CreateDirectoryW(win32::SystemPath(folder).c_str(), nullptr)) return true;
    return ::GetLastError() == ERROR_ALREADY_EXISTS || win32::Failed();  // made meanwhile
}

namespace {

// Calls `visit` with each name the search pattern finds.
template <typename Visit>
void Find(const std::string& pattern, Visit visit) {
    WIN32_FIND_DATAW entry;
    const HANDLE search = ::FindFirstFileExW(win32::SystemPath(pattern).c_str(), FindExInfoBasic,
                                             &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!visit(win32::Narrow(entry.cFileName))) break;
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

std::string Joined(const std::string& folder, const std::string& name) {
    return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}

}  // namespace

// The system matches names without regard to case and hands back the stored spelling.
std::string OnDiskName(const std::string& folder, const std::string& name) {
    std::string stored = name;
    if (name.find_first_of("*?") != std::string::npos) return name;
    Find(Joined(folder, name), [&](const std::string& found) {
        stored = found;
        return false;
    });
    return stored;
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    Find(Joined(folder, "*"), [&](const std::string& name) {
        if (name != "." && name != "..") names.push_back(name);
        return true;
    });
    return names;
}

// A file on disk that is not a folder, the link (if any) followed: no device, pipe or folder.
bool IsRegularFile(const std::string& path) {
    const HANDLE handle = win32::OpenForAttributes(path, 0);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool regular = ::GetFileType(handle) == FILE_TYPE_DISK &&
                         ::GetFileInformationByHandle(handle, &info) &&
                         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    ::CloseHandle(handle);
    return regular;
}

}  // namespace platform
