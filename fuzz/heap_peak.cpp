/*
 * Sanitizer hooks keep a running byte balance for the counting thread and remember its highest
 * value. The hooks are installed once and stay; a HeapPeak only resets the thread's counters and
 * switches counting on and off, so two on one thread would disturb each other.
 */
#include "heap_peak.h"

#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Only the thread that counts is counted: the fuzzer's own threads allocate too.
thread_local bool counting = false;
// Signed, because freeing an older 100-byte block and then allocating 60 leaves -40, while peak
// stays at 0.
thread_local std::int64_t held = 0;
thread_local std::int64_t peak = 0;

void OnMalloc(const volatile void*, std::size_t size) {
    if (!counting) return;
    held += static_cast<std::int64_t>(size);
    if (held > peak) peak = held;
}

void OnFree(const volatile void* block) {
    if (!counting || block == nullptr) return;
    held -=
        static_cast<std::int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}

void InstallHooks() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    if (!installed) {
        std::fprintf(stderr, "heap_peak: the sanitizer refused the allocation hooks\n");
        std::abort();
    }
}

}  // namespace

HeapPeak::HeapPeak() {
    InstallHooks();
    held = 0;
    peak = 0;
    counting = true;
}

HeapPeak::~HeapPeak() {
    counting = false;
}

std::size_t HeapPeak::Peak() const {
    return static_cast<std::size_t>(peak);
}
