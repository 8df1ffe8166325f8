// Reading a file through a mapping while another program may truncate it: a page past the
// file's new end raises SIGBUS (on Windows, where a mapped file cannot shrink, a page of a share
// or a disk that went away raises EXCEPTION_IN_PAGE_ERROR). A guarded walk turns that into a
// failure the caller reports, and the process goes on; such a fault anywhere else still ends
// the program.
#pragma once

#include <cstddef>

namespace platform {

// Installs the handler of guarded walks, once per process; false when the system refuses it,
// and then nothing may be read through a mapping.
bool PrepareGuard();

// The bytes of one mapped file that a guarded walk may read; empty (size 0) for none.
struct GuardedRange {
    const void* begin = nullptr;
    std::size_t size = 0;
};

// Runs walk(context) and returns true; false when the walk touched a page of
// [begin, begin + size) that the file no longer backs. The walk may be left half way, so it
// must allocate nothing and take no lock. Not reentrant: a walk does not start another.
bool RunGuarded(const void* begin, std::size_t size, void (*walk)(void* context), void* context);

// The same over two mapped files at once (one compared with the other): false when the walk
// touched a page that either no longer backs, and `faulted` then says which (0 or 1).
bool RunGuarded(const GuardedRange (&ranges)[2], void (*walk)(void* context), void* context,
                int& faulted);

// Compares n bytes of a guarded range (at `mapped`, inside [begin, begin + size)) with
// `other`; false for a difference, or when the range can no longer be read (`readable`
// false then).
bool GuardedEqual(const void* begin, std::size_t size, const void* mapped, const void* other,
                  std::size_t n, bool& readable);

// Compares n bytes at `a` with n bytes at `b`, either of which may lie in one of the two
// guarded ranges; false for a difference, or when a range can no longer be read (`faulted`
// then says which, else it is -1).
bool GuardedEqual(const GuardedRange (&ranges)[2], const void* a, const void* b, std::size_t n,
                  int& faulted);

// Copies n bytes from `mapped`, inside the guarded range, to `to`; false when the range can no
// longer be read.
bool GuardedCopy(const GuardedRange& range, const void* mapped, void* to, std::size_t n);

}  // namespace platform
