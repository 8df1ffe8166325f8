/*
 * Carries paths, error codes and times between the core's conventions and those of Win32. A path
 * goes from UTF-8 to UTF-16, is made absolute and gets the long-path prefix before a file is
 * opened with it. Failures end in errno through Failed and ErrnoFrom.
 */
#include "platform/win32/wide.h"

#include <cerrno>

namespace platform::win32 {

// The first call measures and the second fills. The length is passed explicitly, so no terminator
// is counted in `n`. Empty text returns early because the system call treats a length of 0 as an
// error.
std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// The measuring call counts the terminator and the filling call does not: for C:\a they return 5
// and 4. A second result of `n` or more means the path no longer fits, as when the current folder
// changed in between, and is treated as a failure.
std::wstring FullPathName(const std::wstring& path) {
    const DWORD n = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return {};
    std::wstring full(n, L'\0');
    const DWORD got = ::GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    if (got == 0 || got >= n) return {};
    full.resize(got);
    return full;
}

std::wstring SystemPath(const std::string& path) {
    std::wstring wide = Widen(path);
    if (wide.rfind(L"\\\\?\\", 0) == 0) return wide;  // already in the system's own form
    // The \\?\ form takes the path as it is: ".." and "/" are resolved first.
    const std::wstring full = FullPathName(wide);
    // The unprefixed path goes on to the system call, which then reports the error itself.
    if (full.empty()) return wide;
    // The two leading backslashes are replaced by the prefix: \\server\share becomes
    // \\?\UNC\server\share.
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Several codes share one errno value, so the exact cause is lost here. StatusOf takes ENOENT and
// ENOTDIR to mean that the file is not there; a code moved into or out of those groups changes
// what it reports as an error.
int ErrnoFrom(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return EBUSY;  // another program holds the file
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
        case ERROR_COMMITMENT_LIMIT:
            return ENOMEM;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
        case ERROR_NEGATIVE_SEEK:
            return EINVAL;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return ENOSYS;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        case ERROR_FILE_TOO_LARGE:
            return EFBIG;
        default:
            return EIO;
    }
}

// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; without it only files could
// be asked. The caller closes the handle.
HANDLE OpenForAttributes(const std::string& path, DWORD flags) {
    const HANDLE handle =
        ::CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) Failed();
    return handle;
}

// Must come straight after the failed call, since another system call may overwrite the last
// error.
bool Failed() {
    errno = ErrnoFrom(::GetLastError());
    return false;
}

namespace {
constexpr std::int64_t kEpochDifference = 116444736000000000;  // 1601 to 1970, in 100 ns
}  // namespace

// The epoch is moved first, then the unit changed: 10000000 intervals past 1970 give 1000000000
// ns.
std::int64_t UnixNanoseconds(std::int64_t fileTime) {
    return (fileTime - kEpochDifference) * 100;
}

// The division drops what is below 100 ns, so 150 ns becomes one interval and comes back as 100.
std::int64_t FileTimeOf(std::int64_t unixNs) {
    return unixNs / 100 + kEpochDifference;
}

}  // namespace platform::win32
