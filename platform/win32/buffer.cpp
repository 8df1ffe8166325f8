#include "platform/buffer.h"

#include <windows.h>

#include <cerrno>
#include <new>

#include "platform/win32/wide.h"

namespace platform {
namespace {

// Large buffers come straight from the system, whole pages that cost nothing until written.
constexpr std::size_t kMappedFrom = std::size_t{2} << 20;

Buffer Reserved(std::size_t n) {
    void* bytes = ::VirtualAlloc(nullptr, n, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (bytes == nullptr) return Buffer(nullptr, BufferRelease{});
    return Buffer(static_cast<std::uint8_t*>(bytes), BufferRelease{n});
}

}  // namespace

// A view of a file and allocated pages are given back by different calls; the system tells
// which the bytes are.
void BufferRelease::operator()(std::uint8_t* bytes) const noexcept {
    if (mappedSize == 0) {
        delete[] bytes;
        return;
    }
    MEMORY_BASIC_INFORMATION region;
    if (::VirtualQuery(bytes, &region, sizeof region) != 0 && region.Type == MEM_MAPPED)
        ::UnmapViewOfFile(bytes);
    else
        ::VirtualFree(bytes, 0, MEM_RELEASE);
}

Buffer AllocateBuffer(std::size_t n) {
    if (n < kMappedFrom) return Buffer(new (std::nothrow) std::uint8_t[n], BufferRelease{});
    return Reserved(n);
}

Buffer AllocateZeroedBuffer(std::size_t n) {
    return Reserved(n == 0 ? 1 : n);
}

// The mapping object goes as soon as the view is made: the view keeps it.
Buffer MapForReading(NativeFile fd, std::size_t size) {
    const HANDLE mapping =
        ::CreateFileMappingW(reinterpret_cast<HANDLE>(fd), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr) {
        win32::Failed();
        return Buffer(nullptr, BufferRelease{});
    }
    void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size);
    if (view == nullptr) win32::Failed();
    ::CloseHandle(mapping);
    if (view == nullptr) return Buffer(nullptr, BufferRelease{});
    return Buffer(static_cast<std::uint8_t*>(view), BufferRelease{size});
}

namespace {

// The whole pages that [bytes, bytes + n) touches.
WIN32_MEMORY_RANGE_ENTRY PagesOf(const std::uint8_t* bytes, std::size_t n) {
    SYSTEM_INFO system;
    ::GetSystemInfo(&system);
    const auto page = static_cast<std::uintptr_t>(system.dwPageSize);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(bytes) / page * page;
    const std::uintptr_t end =
        (reinterpret_cast<std::uintptr_t>(bytes) + n + page - 1) / page * page;
    return {reinterpret_cast<void*>(start), end - start};
}

}  // namespace

void FetchMappedPages(const std::uint8_t* bytes, std::size_t n) {
    if (n == 0) return;
    WIN32_MEMORY_RANGE_ENTRY range = PagesOf(bytes, n);
    ::PrefetchVirtualMemory(::GetCurrentProcess(), 1, &range, 0);  // only a hint
}

void ReleaseMappedPages(const std::uint8_t* bytes, std::size_t n) {
    if (n == 0) return;
    const WIN32_MEMORY_RANGE_ENTRY range = PagesOf(bytes, n);
    ::VirtualUnlock(range.VirtualAddress, range.NumberOfBytes);  // only a hint: drops them
}

}  // namespace platform
