#include "platform/bus_guard.h"

#include <windows.h>

#include <cstdint>

#include "platform/guarded_ranges.h"

namespace platform {
namespace {

// Windows reports a page of a mapping that the file no longer backs (a truncated file on a
// share, a removed disk) as EXCEPTION_IN_PAGE_ERROR. A vectored handler sees it before any
// frame's handler; it sends the thread on to JumpBack, which returns to RunGuarded. GCC's own
// setjmp and longjmp restore the stack and registers and unwind nothing: the walk allocates
// nothing and takes no lock, so nothing is left behind.
struct Guard {
    void* back[5];  // for __builtin_setjmp
    GuardedRanges ranges;
    volatile bool active;
    volatile int faulted;  // the range the last fault hit
};

thread_local Guard guard;

[[noreturn]] __attribute__((noinline)) void JumpBack() {
    __builtin_longjmp(guard.back, 1);
}

LONG CALLBACK OnInPageError(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode != EXCEPTION_IN_PAGE_ERROR || record.NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    Guard& current = guard;
    const int range =
        current.ranges.RangeOf(reinterpret_cast<const void*>(record.ExceptionInformation[1]));
    if (!current.active || range < 0) return EXCEPTION_CONTINUE_SEARCH;  // not a guarded walk's
    current.active = false;
    current.faulted = range;
    // Resume in JumpBack as if the faulting instruction had called it, on an aligned stack.
    CONTEXT& context = *exception->ContextRecord;
    context.Rsp = ((context.Rsp - 128) & ~DWORD64{15}) - 8;
    context.Rip = reinterpret_cast<DWORD64>(&JumpBack);
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Kept apart from RunGuarded so that no variable of the caller lives across the jump.
__attribute__((noinline)) bool WalkOrFault(void (*walk)(void*), void* context) {
    Guard& current = guard;
    if (__builtin_setjmp(current.back) != 0) return false;  // came back from a fault in a range
    current.active = true;
    walk(context);
    current.active = false;
    return true;
}

}  // namespace

bool PrepareGuard() {
    static const bool installed = ::AddVectoredExceptionHandler(1, OnInPageError) != nullptr;
    return installed;
}

bool RunGuarded(const GuardedRange (&ranges)[2], void (*walk)(void*), void* context, int& faulted) {
    faulted = -1;
    if (!PrepareGuard()) return false;
    Guard& current = guard;
    current.ranges.Set(ranges);
    current.faulted = -1;
    if (WalkOrFault(walk, context)) return true;
    faulted = current.faulted;
    return false;
}

}  // namespace platform
