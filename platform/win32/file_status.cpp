/*
 * Reads a file's metadata through a Win32 handle and answers whether the file may be written.
 * Handles are opened for attributes only, turned into a FileStatus by StatusOfHandle and closed
 * again before the result is returned. Failures travel through errno, so it has to be read before
 * another call can change it. The write check looks at the read-only attribute first and then lets
 * the system decide by opening the file.
 */
#include "platform/file_status.h"

#include <windows.h>

#include <cerrno>

#include "platform/file_faults.h"
#include "platform/win32/file_info.h"
#include "platform/win32/wide.h"

namespace platform {
namespace win32 {

namespace {

// The high half is shifted as an unsigned 64-bit value, since a shift by 32 would be undefined on
// a DWORD. High 1 and low 5 give 4294967301.
std::int64_t Combined(DWORD high, DWORD low) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

std::int64_t NanosecondsOf(const FILETIME& time) {
    return UnixNanoseconds(Combined(time.dwHighDateTime, time.dwLowDateTime));
}

}  // namespace

// On failure of the first query `status` is left untouched; after it, every field is written over
// a fresh FileStatus, so nothing of an earlier file remains.
bool StatusOfHandle(HANDLE handle, FileStatus& status) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info)) return Failed();
    status = FileStatus();
    status.exists = true;
    status.mode = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u;
    status.device = info.dwVolumeSerialNumber;
    // The index names a file only together with the volume serial number, as two volumes can use
    // the same index.
    status.inode = static_cast<std::uint64_t>(Combined(info.nFileIndexHigh, info.nFileIndexLow));
    status.links = info.nNumberOfLinks;
    status.size = static_cast<std::uint64_t>(Combined(info.nFileSizeHigh, info.nFileSizeLow));
    status.modifiedNs = NanosecondsOf(info.ftLastWriteTime);
    // The change time also moves with the attributes; where the system cannot tell it, the
    // modification time stands in.
    FILE_BASIC_INFO basic;
    status.changedNs = ::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)
                           ? UnixNanoseconds(basic.ChangeTime.QuadPart)
                           : status.modifiedNs;
    return true;
}

}  // namespace win32

namespace {

// A failure gives an empty status with its error field unset; the reason stays in errno alone,
// unlike in StatusOf.
FileStatus StatusThrough(const std::string& path, DWORD flags) {
    const HANDLE handle = win32::OpenForAttributes(path, flags);
    if (handle == INVALID_HANDLE_VALUE) return FileStatus();
    FileStatus status;
    if (!win32::StatusOfHandle(handle, status)) status = FileStatus();
    ::CloseHandle(handle);
    return status;
}

// The mode is tested first because it needs no system call. False comes with errno set, EACCES
// when no write bit is there.
bool ModeAndSystemAllowWriting(const std::string& path, unsigned mode) {
    if ((mode & 0222u) == 0) {
        errno = EACCES;
        return false;
    }
    // Opening it for writing asks the access list. Another program that holds it without
    // sharing writes does not make it read-only: the replace will say so.
    const HANDLE handle = ::CreateFileW(win32::SystemPath(path).c_str(), FILE_WRITE_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return true;
    }
    const DWORD error = ::GetLastError();
    // The file is in use, which says nothing about the right to write it.
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
    errno = win32::ErrnoFrom(error);
    return false;
}

}  // namespace

// A file that is not there is no error; any other failure is told with the status.
FileStatus StatusOf(const std::string& path) {
    // Each way of failing falls through to the end with errno set: by the injected fault, by the
    // open or by the query. Only a complete status returns early.
    FileStatus status;
    if (!Refused(FileOp::Status, path)) {
        const HANDLE handle = win32::OpenForAttributes(path, 0);
        if (handle != INVALID_HANDLE_VALUE) {
            const bool known = win32::StatusOfHandle(handle, status);
            ::CloseHandle(handle);
            if (known) return status;
        } else {
            win32::Failed();
        }
        status = FileStatus();
    }
    if (errno != ENOENT && errno != ENOTDIR) status.error = errno;
    return status;
}

// With this flag the link itself is opened, so the status is the link's and not that of the file
// it leads to.
FileStatus LinkStatusOf(const std::string& path) {
    return StatusThrough(path, FILE_FLAG_OPEN_REPARSE_POINT);
}

bool CanWrite(const std::string& path) {
    if (Refused(FileOp::OpenWrite, path)) return false;
    // This status comes through the link, if there is one, so the mode tested is that of the
    // destination.
    const FileStatus status = StatusOf(path);
    if (!status.exists) return false;
    return ModeAndSystemAllowWriting(path, status.mode);
}

// For a caller that already has the status: it saves a second query, but the mode is only as fresh
// as the status passed in.
bool CanWrite(const std::string& path, const FileStatus& status) {
    if (Refused(FileOp::OpenWrite, path)) return false;
    return ModeAndSystemAllowWriting(path, status.mode);
}

// The same value StatusOfHandle gives a file without the read-only attribute.
unsigned DefaultFileMode() {
    return 0666u;
}

}  // namespace platform
