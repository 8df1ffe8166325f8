#include "platform/buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kMappedFrom = kHugePage;

std::size_t WholeHugePages(std::size_t n) {
    return (n + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void BufferRelease::operator()(std::uint8_t* bytes) const noexcept {
    if (mappedSize != 0)
        ::munmap(bytes, mappedSize);
    else
        delete[] bytes;
}

// A large buffer starts on a 2 MiB boundary and ends on one, so that every page of it can be
// a huge page: a buffer of n bytes as the system hands it out leaves its ends in 4 KiB pages.
Buffer AllocateBuffer(std::size_t n) {
    if (n < kMappedFrom) return Buffer(new (std::nothrow) std::uint8_t[n], BufferRelease{});
    if (n > SIZE_MAX - 2 * kHugePage) return Buffer(nullptr, BufferRelease{});
    const std::size_t size = WholeHugePages(n);
    void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return Buffer(nullptr, BufferRelease{});
    auto* start = static_cast<std::uint8_t*>(mapped);
    const std::size_t skip =
        (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
    if (skip > 0) ::munmap(start, skip);  // the slack before the boundary and after the end
    ::munmap(start + skip + size, kHugePage - skip);
    ::madvise(start + skip, size, MADV_HUGEPAGE);  // a hint: without huge pages it still works
    return Buffer(start + skip, BufferRelease{size});
}

Buffer AllocateZeroedBuffer(std::size_t n) {
    const std::size_t size = n == 0 ? 1 : n;
    void* mapped =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return Buffer(nullptr, BufferRelease{});
    return Buffer(static_cast<std::uint8_t*>(mapped), BufferRelease{size});
}

Buffer MapForReading(int fd, std::size_t size) {
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) return Buffer(nullptr, BufferRelease{});
    return Buffer(static_cast<std::uint8_t*>(mapped), BufferRelease{size});
}

namespace {

void AdvisePages(const std::uint8_t* bytes, std::size_t n, int advice) {
    if (n == 0) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(bytes) / page * page;
    const std::uintptr_t end =
        (reinterpret_cast<std::uintptr_t>(bytes) + n + page - 1) / page * page;
    ::madvise(reinterpret_cast<void*>(start), end - start, advice);  // only a hint
}

}  // namespace

void FetchMappedPages(const std::uint8_t* bytes, std::size_t n) {
    AdvisePages(bytes, n, MADV_POPULATE_READ);
}

void ReleaseMappedPages(const std::uint8_t* bytes, std::size_t n) {
    AdvisePages(bytes, n, MADV_DONTNEED);
}

}  // namespace platform
