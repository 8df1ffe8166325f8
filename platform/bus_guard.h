// Reading a file through a mapping while another program may truncate it: a page past the
// file's new end raises SIGBUS. A guarded walk turns that into a failure the caller reports,
// and the process goes on; a SIGBUS anywhere else still ends the program.
#pragma once

#include <cstddef>

namespace platform {

// Installs the handler of guarded walks, once per process; false when the system refuses it,
// and then nothing may be read through a mapping.
bool PrepareGuard();

// Runs walk(context) and returns true; false when the walk touched a page of
// [begin, begin + size) that the file no longer backs. The walk may be left half way, so it
// must allocate nothing and take no lock. Not reentrant: a walk does not start another.
bool RunGuarded(const void* begin, std::size_t size, void (*walk)(void* context), void* context);

// Compares n bytes of a guarded range (at `mapped`, inside [begin, begin + size)) with
// `other`; false for a difference, or when the range can no longer be read (`readable`
// false then).
bool GuardedEqual(const void* begin, std::size_t size, const void* mapped, const void* other,
                  std::size_t n, bool& readable);

}  // namespace platform
