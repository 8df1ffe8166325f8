// Whole-file buffers. A large buffer comes straight from the system and asks for huge pages:
// filling 48 MB of 4 KiB pages costs some twelve thousand page faults, far more than the read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

struct BufferRelease {
    std::size_t mappedSize = 0;  // 0: allocated with new[]
    void operator()(std::uint8_t* bytes) const noexcept;
};

using Buffer = std::unique_ptr<std::uint8_t[], BufferRelease>;

// An uninitialised buffer of n bytes, or null when it cannot be had.
Buffer AllocateBuffer(std::size_t n);

}  // namespace platform
