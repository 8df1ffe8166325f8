#include "platform/file.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_faults.h"
#include "platform/file_status.h"
#include "platform/unique_name.h"
#include "platform/win32/file_info.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

using win32::Failed;

HANDLE HandleOf(NativeFile fd) {
    return reinterpret_cast<HANDLE>(fd);
}

NativeFile NativeOf(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<NativeFile>(handle);
}

// Every file is opened sharing reads, writes and deletion: the program holds no other program
// back by reading, and a rename over a file it reads still succeeds. A file that another
// program holds open without sharing deletion cannot be replaced: the rename fails.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

NativeFile OpenHandle(FileOp op, const std::string& path, DWORD access, DWORD disposition,
                      DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    if (Refused(op, path)) return kNoFile;
    const HANDLE handle = ::CreateFileW(win32::SystemPath(path).c_str(), access, kShareAll, nullptr,
                                        disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) Failed();
    return NativeOf(handle);
}

// A folder cannot be opened as a file: the system says "access denied", and EISDIR says more.
void NameFolderError(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(win32::SystemPath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        errno = EISDIR;
}

// At most this much per ReadFile or WriteFile, which count in 32 bits.
constexpr std::size_t kMostPerCall = std::size_t{1} << 30;

DWORD Chunk(std::size_t left) {
    return static_cast<DWORD>(std::min(left, kMostPerCall));
}

// A read or write through a handle not opened for it is refused as access denied; EBADF, as
// POSIX systems say, tells that it is the handle and not the file.
void FailedTransfer() {
    errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EBADF : win32::ErrnoFrom(::GetLastError());
}

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

// Reads at the current position (offset null) or at *offset; the end of the file is no error.
long long ReadLoop(HANDLE handle, void* buffer, std::size_t n, const std::uint64_t* offset) {
    std::size_t done = 0;
    while (done < n) {
        DWORD got = 0;
        OVERLAPPED at = offset != nullptr ? At(*offset + done) : OVERLAPPED{};
        if (!::ReadFile(handle, static_cast<char*>(buffer) + done, Chunk(n - done), &got,
                        offset != nullptr ? &at : nullptr)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            FailedTransfer();
            return -1;
        }
        if (got == 0) break;
        done += got;
    }
    return static_cast<long long>(done);
}

bool WriteLoop(HANDLE handle, const void* buffer, std::size_t n, const std::uint64_t* offset) {
    std::size_t done = 0;
    while (done < n) {
        DWORD put = 0;
        OVERLAPPED at = offset != nullptr ? At(*offset + done) : OVERLAPPED{};
        if (!::WriteFile(handle, static_cast<const char*>(buffer) + done, Chunk(n - done), &put,
                         offset != nullptr ? &at : nullptr)) {
            FailedTransfer();
            return false;
        }
        if (put == 0) {
            errno = EIO;
            return false;
        }
        done += put;
    }
    return true;
}

constexpr std::size_t kCopyBlock = 1 << 20;

}  // namespace

File::~File() {
    if (fd_ != kNoFile) ::CloseHandle(HandleOf(fd_));
}

File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = kNoFile;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ != kNoFile) ::CloseHandle(HandleOf(fd_));
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = kNoFile;
    }
    return *this;
}

File File::OpenForReading(const std::string& path) {
    FileStatus ignored;
    return OpenForReading(path, ignored);
}

// Only files on disk are read: a pipe or a device would block or never end.
File File::OpenForReading(const std::string& path, FileStatus& status) {
    std::string name = path;
    const NativeFile fd = OpenHandle(FileOp::OpenRead, name, GENERIC_READ, OPEN_EXISTING);
    if (fd == kNoFile) {
        NameFolderError(name);
        return File(kNoFile, std::move(name));
    }
    File file(fd, std::move(name));
    if (::GetFileType(HandleOf(fd)) != FILE_TYPE_DISK) {
        errno = EINVAL;
        return File(kNoFile, file.Path());
    }
    if (!win32::StatusOfHandle(HandleOf(fd), status)) return File(kNoFile, file.Path());
    return file;
}

// A symbolic link (or a junction) in its place is refused as O_NOFOLLOW refuses it on POSIX
// systems: the system would write the file it leads to.
File File::Create(const std::string& path) {
    std::string name = path;
    const DWORD attributes = ::GetFileAttributesW(win32::SystemPath(name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        errno = ELOOP;
        return File(kNoFile, std::move(name));
    }
    const NativeFile fd =
        OpenHandle(FileOp::Create, name, GENERIC_WRITE | READ_CONTROL | WRITE_DAC, CREATE_ALWAYS);
    return File(fd, std::move(name));
}

File File::OpenForWriting(const std::string& path) {
    std::string name = path;
    const NativeFile fd = OpenHandle(FileOp::OpenWrite, name, GENERIC_WRITE, OPEN_EXISTING);
    return File(fd, std::move(name));
}

bool File::Size(std::uint64_t& size) const {
    LARGE_INTEGER got;
    if (!::GetFileSizeEx(HandleOf(fd_), &got)) return Failed();
    size = static_cast<std::uint64_t>(got.QuadPart);
    return true;
}

bool File::Status(FileStatus& status) const {
    return win32::StatusOfHandle(HandleOf(fd_), status);
}

// A mapping of a file on a fixed or RAM disk; a share or a removable disk may vanish under it.
bool File::OnMappableFileSystem() const {
    const std::wstring path = win32::SystemPath(path_);
    std::wstring volume(path.size() + 1, L'\0');
    if (!::GetVolumePathNameW(path.c_str(), volume.data(), static_cast<DWORD>(volume.size())))
        return false;
    const UINT type = ::GetDriveTypeW(volume.c_str());
    return type == DRIVE_FIXED || type == DRIVE_RAMDISK;
}

long long File::Read(void* buffer, std::size_t n) {
    if (Refused(FileOp::Read, path_)) return -1;
    return ReadLoop(HandleOf(fd_), buffer, n, nullptr);
}

long long File::ReadAt(void* buffer, std::size_t n, std::uint64_t offset) {
    if (Refused(FileOp::Read, path_)) return -1;
    return ReadLoop(HandleOf(fd_), buffer, n, &offset);
}

bool File::WriteAll(const void* buffer, std::size_t n) {
    if (Refused(FileOp::Write, path_)) return false;
    return WriteLoop(HandleOf(fd_), buffer, n, nullptr);
}

bool File::WriteAllAt(const void* buffer, std::size_t n, std::uint64_t offset) {
    if (Refused(FileOp::Write, path_)) return false;
    return WriteLoop(HandleOf(fd_), buffer, n, &offset);
}

// One write per run: the system's gathered write wants unbuffered, page-aligned runs. The fault
// hook is asked once per run, as on every system.
bool File::WriteAllGathered(const std::vector<ConstBytes>& runs) {
    for (const ConstBytes& run : runs)
        if (!WriteAll(run.data, run.size)) return false;
    return true;
}

// Windows flushes only through a handle that may write: a file opened for reading is opened
// once more to be flushed (its cached data is the file's, whichever handle wrote it).
bool File::Sync() {
    if (Refused(FileOp::Sync, path_)) return false;
    if (::FlushFileBuffers(HandleOf(fd_))) return true;
    if (::GetLastError() != ERROR_ACCESS_DENIED) return Failed();
    const HANDLE writable =
        ::CreateFileW(win32::SystemPath(path_).c_str(), GENERIC_WRITE, kShareAll, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writable == INVALID_HANDLE_VALUE) return Failed();
    const bool flushed = ::FlushFileBuffers(writable) || Failed();
    ::CloseHandle(writable);
    return flushed;
}

// Windows starts writing back by itself; there is no call to hurry it.
bool File::StartWriteback() {
    return !Refused(FileOp::Writeback, path_);
}

// Flushing a whole volume needs an administrator: the file's own flush stands in.
bool File::SyncFileSystem() {
    return Sync();
}

bool File::Truncate(std::uint64_t size) {
    if (Refused(FileOp::Truncate, path_)) return false;
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return ::SetFileInformationByHandle(HandleOf(fd_), FileEndOfFileInfo, &end, sizeof end) ||
           Failed();
}

bool File::Rewind() {
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(HandleOf(fd_), start, nullptr, FILE_BEGIN) || Failed();
}

// Windows has one permission bit of its own: read-only, for a mode that lets nobody write.
bool File::SetMode(unsigned mode) {
    if (Refused(FileOp::Chmod, path_)) return false;
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(HandleOf(fd_), FileBasicInfo, &basic, sizeof basic))
        return Failed();
    DWORD attributes = basic.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    if ((mode & 0222u) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;  // 0 would mean "leave as it is"
    if (attributes == basic.FileAttributes) return true;
    FILE_BASIC_INFO change{};  // zero times stay as they are
    change.FileAttributes = attributes;
    return ::SetFileInformationByHandle(HandleOf(fd_), FileBasicInfo, &change, sizeof change) ||
           Failed();
}

bool File::SetModifiedTime(std::int64_t ns) {
    if (Refused(FileOp::Times, path_)) return false;
    const std::int64_t time = win32::FileTimeOf(ns);
    FILETIME modified{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    return ::SetFileTime(HandleOf(fd_), nullptr, nullptr, &modified) || Failed();
}

// A file's owner is its security descriptor's, which the attributes' copy carries over.
void File::TrySetOwner(unsigned, unsigned) {}

bool File::Close() {
    if (fd_ == kNoFile) return true;
    const bool closed = ::CloseHandle(HandleOf(fd_)) || Failed();
    fd_ = kNoFile;
    return closed;
}

namespace {

std::string Base(const std::string& directory, const std::string& prefix) {
    std::string base = directory;
    if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '\\';
    return base + prefix;
}

}  // namespace

// The new file may take over another's security descriptor (WRITE_DAC) and is read back to
// check it (GENERIC_READ).
std::string CreateUniqueFile(const std::string& directory, const std::string& prefix, File& file) {
    return PlaceAtUniqueName(
        FileOp::CreateTemp, Base(directory, prefix), [&](const std::string& to) {
            const HANDLE handle =
                ::CreateFileW(win32::SystemPath(to).c_str(),
                              GENERIC_READ | GENERIC_WRITE | READ_CONTROL | WRITE_DAC, kShareAll,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle == INVALID_HANDLE_VALUE) return Failed();
            file = File(NativeOf(handle), to);
            return true;
        });
}

std::string LinkToUniqueName(const std::string& from, const std::string& directory,
                             const std::string& prefix) {
    const std::wstring source = win32::SystemPath(from);
    return PlaceAtUniqueName(FileOp::Link, Base(directory, prefix), [&](const std::string& to) {
        return ::CreateHardLinkW(win32::SystemPath(to).c_str(), source.c_str(), nullptr) ||
               Failed();
    });
}

bool CopyContents(File& from, File& to) {
    if (Refused(FileOp::Copy, to.Path())) return false;
    std::vector<char> block(kCopyBlock);  // before anything is written: a copy never stops half way
    for (std::uint64_t offset = 0;;) {
        const long long got = from.ReadAt(block.data(), block.size(), offset);
        if (got < 0) return false;
        if (got == 0) return true;
        if (!to.WriteAll(block.data(), static_cast<std::size_t>(got))) return false;
        offset += static_cast<std::uint64_t>(got);
    }
}

// Whether no handle of another program keeps the file from being deleted (and so replaced); false
// with the last error set when one does.
bool MayBeDeleted(const std::wstring& path) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(handle);
    ::SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

// Written through: the rename is on disk when the call returns, which stands in for the flush
// of the folder that POSIX systems need. A target that is open, even sharing deletion (the
// lock this program holds on it is), cannot be renamed over; ReplaceFileW puts the new file in
// its place all the same. A target that another program holds without sharing deletion stays:
// both calls fail with a sharing violation.
bool RenameFile(const std::string& from, const std::string& to) {
    if (Refused(FileOp::Rename, to)) return false;
    const std::wstring source = win32::SystemPath(from);
    const std::wstring target = win32::SystemPath(to);
    if (::MoveFileExW(source.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (::GetLastError() != ERROR_ACCESS_DENIED || !MayBeDeleted(target)) return Failed();
    return ::ReplaceFileW(target.c_str(), source.c_str(), nullptr,
                          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                          nullptr) ||
           Failed();
}

bool RemoveFile(const std::string& path) {
    return !Refused(FileOp::Remove, path) &&
           (::DeleteFileW(win32::SystemPath(path).c_str()) || Failed());
}

bool FileExists(const std::string& path) {
    return ::GetFileAttributesW(win32::SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Windows reads ahead by itself and takes no hint for a whole file.
bool AdviseWillRead(const File&) {
    errno = ENOSYS;
    return false;
}

}  // namespace platform
