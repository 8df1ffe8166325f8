/*
 * Counts the heap bytes the program holds by replacing the global operator new and delete with
 * versions over malloc and free. Counting goes on whether or not a ceiling is set, so blocks
 * allocated before one can be freed under it. A HeapCeiling notes the count at its start and arms
 * the check in Allocate.
 */
#include "heap_ceiling.h"

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> held{0};  // bytes allocated through operator new and not yet freed
std::atomic<bool> armed{false};
// Shared by the whole program, so only one HeapCeiling may live at a time.
std::int64_t base = 0;
std::int64_t ceiling = 0;

#ifdef _WIN32
std::size_t UsableSize(void* block) {
    return _msize(block);
}
#else
std::size_t UsableSize(void* block) {
    return malloc_usable_size(block);
}
#endif

void* Allocate(std::size_t size) {
    // With base 1000, ceiling 500 and 1400 held, a request for 100 passes and one for 101 throws.
    if (armed && held + static_cast<std::int64_t>(size) - base > ceiling) throw std::bad_alloc();
    // malloc(0) may return null, which would look like exhausted memory.
    void* block = std::malloc(size > 0 ? size : 1);
    if (block == nullptr) throw std::bad_alloc();
    held += static_cast<std::int64_t>(UsableSize(block));
    return block;
}

void Release(void* block) noexcept {
    if (block == nullptr) return;
    // Must be asked before the free, while the block is still valid.
    held -= static_cast<std::int64_t>(UsableSize(block));
    std::free(block);
}

void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

HeapCeiling::HeapCeiling(std::size_t bytes) {
    base = held;
    ceiling = static_cast<std::int64_t>(bytes);
    armed = true;
}

HeapCeiling::~HeapCeiling() {
    armed = false;
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
