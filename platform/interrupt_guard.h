// Holds back every signal whose default action ends the program while files are saved, so
// that a run stopped by one (Ctrl-C, kill, a closed terminal or pipe, a timer, a CPU or file
// size limit) stops between two files and removes what it staged instead of leaving it behind.
// SIGKILL and SIGSTOP cannot be held; SIGSEGV and its kind mean the program itself is broken.
// On Windows the console's Ctrl+C, Ctrl+Break and close are held the same way.
#pragma once

#ifndef _WIN32
#include <signal.h>
#endif

namespace platform {

class InterruptGuard {
  public:
    InterruptGuard();
    // Lets the signals through again: one that arrived meanwhile now takes its usual effect.
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // True once a held signal has arrived.
    bool Requested() const;

  private:
#ifndef _WIN32
    sigset_t held_;
    sigset_t previous_;
#endif
};

}  // namespace platform
