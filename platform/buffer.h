// Whole-file buffers. A large buffer comes straight from the system, placed and sized in whole
// 2 MiB pages, and asks for huge pages: filling 48 MB of 4 KiB pages costs some twelve
// thousand page faults, far more than the read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/file.h"

namespace platform {

struct BufferRelease {
    std::size_t mappedSize = 0;  // 0: allocated with new[]; else what to unmap
    void operator()(std::uint8_t* bytes) const noexcept;
};

using Buffer = std::unique_ptr<std::uint8_t[], BufferRelease>;

// An uninitialised buffer of n bytes, or null when it cannot be had.
Buffer AllocateBuffer(std::size_t n);

// A buffer of n zero bytes whose pages cost nothing until written, or null.
Buffer AllocateZeroedBuffer(std::size_t n);

// The first `size` bytes (at least 1) of the open file `fd`, mapped read-only; null, with
// errno set, when they cannot be. Reading a page past the file's end faults (SIGBUS, or an
// in-page error on Windows): read it only under platform::RunGuarded.
Buffer MapForReading(NativeFile fd, std::size_t size);

// Lets the pages of [bytes, bytes + n), inside a read-only mapping of a file, go from the
// process's memory: read again, they come back from the system's cache. Only a hint.
void ReleaseMappedPages(const std::uint8_t* bytes, std::size_t n);

// Brings the pages of [bytes, bytes + n), inside a read-only mapping of a file, into the
// process's memory in one call, where reading them would fault one page run at a time. Only
// a hint.
void FetchMappedPages(const std::uint8_t* bytes, std::size_t n);

}  // namespace platform
