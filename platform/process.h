// Process ids: this process's own, and whether another may still be running; how many files
// this process may hold open at once.
#pragma once

#include <cstddef>

namespace platform {

// False only when the system says that no process has this id.
bool ProcessMayExist(long pid);

// The id of this process.
long CurrentProcessId();

// Lifts the number of files this process may hold open to the most the system allows it, so that
// a batch is not cut short by a small default. A limit that cannot be raised stays as it was.
void RaiseOpenFileLimit();

// How many files this process may hold open at once now; SIZE_MAX where the system sets no
// such limit.
std::size_t OpenFileLimit();

}  // namespace platform
