// The status of a file as stat(), lstat() or fstat() describe it, for the POSIX side only.
#pragma once

#include <sys/stat.h>

#include "platform/file_status.h"

namespace platform {

FileStatus FromStat(const struct stat& info);

}  // namespace platform
