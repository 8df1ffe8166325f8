// The most heap memory a piece of code holds at once, counted through the sanitizer's
// allocation hooks: the bound a target checks is on what the code under test holds, not on the
// process's whole footprint, which the sanitizers and the fuzzer itself dominate.
#pragma once

#include <cstddef>

// Counts the allocations of the calling thread from construction on; Peak() is the most the
// bytes allocated and not yet freed since then have reached. Blocks freed that were allocated
// before the count began lower the count, so the peak never overstates.
class HeapPeak {
  public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    std::size_t Peak() const;
};
