// The guard that holds back Ctrl-C and its kind while files are saved (platform/interrupt_guard.h).
#pragma once

#include "platform/interrupt_guard.h"

namespace cli {

using InterruptGuard = platform::InterruptGuard;

}  // namespace cli
