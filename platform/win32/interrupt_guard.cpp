#include "platform/interrupt_guard.h"

#include <windows.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> requested{false};
std::atomic<int> guards{0};

// Runs on a thread of its own that the system starts. Holding the event back keeps the process
// alive until the guard goes; the close of the console gives only a few seconds, which a save
// between two files takes.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            requested = true;
            return TRUE;
        default:
            return FALSE;
    }
}

// What the default handler does with Ctrl+C: the program ends with this status.
constexpr UINT kStoppedByControlC = 0xC000013A;

}  // namespace

InterruptGuard::InterruptGuard() {
    if (guards.fetch_add(1) == 0) ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

// A request that arrived meanwhile now takes its usual effect.
InterruptGuard::~InterruptGuard() {
    if (guards.fetch_sub(1) != 1) return;
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    if (requested) ::ExitProcess(kStoppedByControlC);
}

bool InterruptGuard::Requested() const {
    return requested;
}

}  // namespace platform
