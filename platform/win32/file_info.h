// The status of an open file as the Win32 side tells it.
#pragma once

#include <windows.h>

#include "platform/file_status.h"

namespace platform::win32 {

// The file's identity (volume serial number and file index), links, size, times and a mode
// made of its read-only attribute (0444, else 0666); false with errno set on failure.
bool StatusOfHandle(HANDLE handle, FileStatus& status);

}  // namespace platform::win32
