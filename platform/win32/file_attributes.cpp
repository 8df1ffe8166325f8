#include "platform/file_attributes.h"

// windows.h first: aclapi.h needs its types.
#include <windows.h>

#include <aclapi.h>

#include <cerrno>

#include "platform/file.h"
#include "platform/file_faults.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

// The attributes a replacement takes over; read-only comes with the mode, and what the system
// keeps (compression, encryption...) is its own.
constexpr DWORD kCarried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE HandleOf(const File& file) {
    return reinterpret_cast<HANDLE>(file.Descriptor());
}

bool CopyFileAttributes(const std::wstring& from, File& to) {
    const DWORD attributes = ::GetFileAttributesW(from.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return win32::Failed();
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(HandleOf(to), FileBasicInfo, &basic, sizeof basic))
        return win32::Failed();
    DWORD wanted = (basic.FileAttributes & ~kCarried) | (attributes & kCarried);
    if (wanted == basic.FileAttributes) return true;
    FILE_BASIC_INFO change{};
    change.FileAttributes = wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(HandleOf(to), FileBasicInfo, &change, sizeof change) ||
           win32::Failed();
}

// The access list, as the original has it: protected from its folder's inheritance or not. A
// file system without access lists (FAT) has none to copy.
bool CopyAccessList(const std::wstring& from, File& to) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD error = ::GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                          nullptr, nullptr, &dacl, nullptr, &descriptor);
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) return true;
    if (error != ERROR_SUCCESS) {
        errno = win32::ErrnoFrom(error);
        return false;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    const SECURITY_INFORMATION what =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                       : UNPROTECTED_DACL_SECURITY_INFORMATION);
    error = ::SetSecurityInfo(HandleOf(to), SE_FILE_OBJECT, what, nullptr, nullptr, dacl, nullptr);
    ::LocalFree(descriptor);
    if (error == ERROR_SUCCESS || error == ERROR_NOT_SUPPORTED) return true;
    errno = win32::ErrnoFrom(error);
    return false;
}

}  // namespace

// On Windows, what a file carries beside its content is its attributes and its access list.
bool CopyAttributes(const std::string& from, File& to, std::string& failed) {
    if (Refused(FileOp::Attributes, to.Path())) {
        failed = "(all)";
        return false;
    }
    const std::wstring source = win32::SystemPath(from);
    if (!CopyFileAttributes(source, to)) {
        failed = "file attributes";
        return false;
    }
    if (!CopyAccessList(source, to)) {
        failed = "access list";
        return false;
    }
    return true;
}

}  // namespace platform
