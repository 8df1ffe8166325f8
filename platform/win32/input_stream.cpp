/*
 * Reads bytes in order from a named file or from the process's standard input. Both factories give
 * a stream that holds a handle, a flag telling whether to close it, and the error of the open. A
 * failed open still returns an object, with kNoFile and the error in it. Read errors are told
 * apart from that, through errno.
 */
#include "platform/input_stream.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/win32/wide.h"

namespace platform {

InputStream InputStream::Open(const std::string& path) {
    const HANDLE handle = ::CreateFileW(win32::SystemPath(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return InputStream(kNoFile, false, win32::ErrnoFrom(::GetLastError()));
    return InputStream(reinterpret_cast<NativeFile>(handle), true, 0);
}

// The handle belongs to the process, so the stream does not own it and leaves it open when
// destroyed. A null handle means the process has no standard input.
InputStream InputStream::StandardInput() {
    const HANDLE handle = ::GetStdHandle(STD_INPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return InputStream(kNoFile, false, EBADF);
    return InputStream(reinterpret_cast<NativeFile>(handle), false, 0);
}

InputStream::~InputStream() {
    if (owned_) ::CloseHandle(reinterpret_cast<HANDLE>(fd_));
}

// The source gives up both handle and ownership, so that its destructor does not close the handle
// a second time.
InputStream::InputStream(InputStream&& other) noexcept
    : fd_(std::exchange(other.fd_, kNoFile)),
      owned_(std::exchange(other.owned_, false)),
      openError_(other.openError_) {}

// A pipe whose writer has gone reads as its end.
long long InputStream::ReadSome(void* buffer, std::size_t n) {
    DWORD got = 0;
    // ReadFile counts in 32 bits; a larger request is cut to 1 GiB, and the caller gets a short
    // read.
    const DWORD most = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (::ReadFile(reinterpret_cast<HANDLE>(fd_), buffer, most, &got, nullptr)) return got;
    const DWORD error = ::GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    errno = win32::ErrnoFrom(error);
    return -1;
}

}  // namespace platform
