/*
 * Compares and copies mapped memory whose reading may fault. Each public function packs its
 * arguments into a small struct on its stack and hands it, with a callback, to RunGuarded, whose
 * result tells whether the walk got through.
 */
#include "platform/bus_guard.h"

#include <cstring>

// What guarded walks do, the same on every system; the guard itself is the system's.
namespace platform {
namespace {

struct Comparison {
    const void* a;
    const void* b;
    std::size_t n;
    bool equal;
};

// The guard takes a plain function pointer, so operands and result travel through the context.
void Compare(void* context) {
    auto* comparison = static_cast<Comparison*>(context);
    comparison->equal = std::memcmp(comparison->a, comparison->b, comparison->n) == 0;
}

struct Copy {
    const void* from;
    void* to;
    std::size_t n;
};

void CopyBytes(void* context) {
    auto* copy = static_cast<Copy*>(context);
    std::memcpy(copy->to, copy->from, copy->n);
}

}  // namespace

bool RunGuarded(const void* begin, std::size_t size, void (*walk)(void*), void* context) {
    // The guard's general form takes two ranges; a single one is paired with an empty second.
    const GuardedRange ranges[2] = {{begin, size}, {}};
    // With one range there is no question which one faulted, so the index is dropped.
    int faulted = -1;
    return RunGuarded(ranges, walk, context, faulted);
}

bool GuardedEqual(const void* begin, std::size_t size, const void* mapped, const void* other,
                  std::size_t n, bool& readable) {
    Comparison comparison{mapped, other, n, false};
    readable = RunGuarded(begin, size, Compare, &comparison);
    // The result is false for unreadable memory too; `readable` tells that from bytes that differ.
    return readable && comparison.equal;
}

bool GuardedEqual(const GuardedRange (&ranges)[2], const void* a, const void* b, std::size_t n,
                  int& faulted) {
    Comparison comparison{a, b, n, false};
    return RunGuarded(ranges, Compare, &comparison, faulted) && comparison.equal;
}

// On false, `to` may hold part of the data, so its content must not be used.
bool GuardedCopy(const GuardedRange& range, const void* mapped, void* to, std::size_t n) {
    Copy copy{mapped, to, n};
    return RunGuarded(range.begin, range.size, CopyBytes, &copy);
}

}  // namespace platform
