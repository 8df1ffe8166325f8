// The mapped ranges a guarded walk may read, as both systems' fault handlers look them up. Kept
// to plain reads, so that a signal handler may call it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bus_guard.h"

namespace platform {

// No initialisers: a guard lives in thread-local storage, which starts zeroed, and a trivial
// type there needs no initialisation code that a signal handler could run into.
struct GuardedRanges {
    static constexpr int kMost = 2;
    const std::uint8_t* begin[kMost];
    std::size_t size[kMost];

    // Takes the ranges of a walk; one with no bytes counts as none.
    void Set(const GuardedRange (&ranges)[kMost]) {
        for (int i = 0; i < kMost; ++i) {
            begin[i] = static_cast<const std::uint8_t*>(ranges[i].begin);
            size[i] = ranges[i].begin != nullptr ? ranges[i].size : 0;
        }
    }

    // The range that holds `at`, or -1.
    int RangeOf(const void* at) const {
        const auto* byte = static_cast<const std::uint8_t*>(at);
        for (int i = 0; i < kMost; ++i)
            if (byte >= begin[i] && byte - begin[i] < static_cast<std::ptrdiff_t>(size[i]))
                return i;
        return -1;
    }
};

}  // namespace platform
