// A ceiling on the heap memory held through operator new, for tests of what code does when
// memory runs out: the test program replaces the global operator new and delete, so that every
// allocation of the code under test counts, wherever it is made. A ceiling on the address
// space (RLIMIT_AS) would do the same for a whole process, but sanitized builds reserve far more
// address space than they use.
#pragma once

#include <cstddef>

// From construction on, an allocation that would make the bytes held since then exceed
// `bytes` throws std::bad_alloc. Blocks freed that were allocated before lower the count.
class HeapCeiling {
  public:
    explicit HeapCeiling(std::size_t bytes);
    ~HeapCeiling();
    HeapCeiling(const HeapCeiling&) = delete;
    HeapCeiling& operator=(const HeapCeiling&) = delete;
};
