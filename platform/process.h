// Process ids: this process's own, and whether another may still be running.
#pragma once

namespace platform {

// False only when the system says that no process has this id.
bool ProcessMayExist(long pid);

// The id of this process.
long CurrentProcessId();

}  // namespace platform
