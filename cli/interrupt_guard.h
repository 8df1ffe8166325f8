// Holds back SIGINT, SIGTERM and SIGHUP while files are saved, so that an interrupted run stops
// between two files and removes what it staged instead of leaving it behind.
#pragma once

#include <signal.h>

namespace cli {

class InterruptGuard {
  public:
    InterruptGuard();
    // Lets the signals through again: one that arrived meanwhile now takes its usual effect.
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    bool Requested() const;

  private:
    sigset_t held_;
    sigset_t previous_;
};

}  // namespace cli
