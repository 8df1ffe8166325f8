/*
 * Gives out heap memory below 2 MiB and anonymous mappings from there on; mappedSize in the
 * deleter records which, so release matches allocation.
 */
#include "platform/buffer.h"

#include <sys/mman.h>

#include <new>

namespace platform {
namespace {
constexpr std::size_t kMappedFrom = std::size_t{2} << 20;
}

void BufferRelease::operator()(std::uint8_t* bytes) const noexcept {
    if (mappedSize != 0)
        ::munmap(bytes, mappedSize);
    else
        delete[] bytes;
}

Buffer AllocateBuffer(std::size_t n) {
    if (n < kMappedFrom) return Buffer(new (std::nothrow) std::uint8_t[n], BufferRelease{});
    void* mapped = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, not null, so it must be turned into a null buffer here.
    if (mapped == MAP_FAILED) return Buffer(nullptr, BufferRelease{});
    ::madvise(mapped, n, MADV_HUGEPAGE);  // a hint: without huge pages the buffer still works
    return Buffer(static_cast<std::uint8_t*>(mapped), BufferRelease{n});
}

}  // namespace platform
