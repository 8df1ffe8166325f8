// What the Win32 side of the platform shares: paths and text crossing into the wide-character
// API, and the system's error codes turned into the errno values the core words.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace platform::win32 {

// UTF-8 to UTF-16 and back at the system's boundary. Bytes that are not UTF-8 become U+FFFD: a
// path the core holds came from the system or the command line, both UTF-16, so it always is.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

// The path as the wide API takes it without the 260-character limit: absolute, with
// backslashes, prefixed with \\?\ (or \\?\UNC\ for a share).
std::wstring SystemPath(const std::string& path);

// The path made absolute by the system ("." and ".." resolved, "/" made "\"); empty when it
// cannot be.
std::wstring FullPathName(const std::wstring& path);

// Opens the file or folder for nothing but its attributes, so that no other program is held
// back; INVALID_HANDLE_VALUE with errno set when it cannot be. `flags` may add
// FILE_FLAG_OPEN_REPARSE_POINT, to open a link itself.
HANDLE OpenForAttributes(const std::string& path, DWORD flags);

// The errno value closest to a system error code; EIO for one it has no counterpart for.
int ErrnoFrom(DWORD error);

// Sets errno from GetLastError() and returns false, for `return Failed();` after a failed call.
bool Failed();

// 100-nanosecond intervals since 1601 to nanoseconds since 1970, and back.
std::int64_t UnixNanoseconds(std::int64_t fileTime);
std::int64_t FileTimeOf(std::int64_t unixNs);

}  // namespace platform::win32
