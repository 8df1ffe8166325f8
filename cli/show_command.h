// `quillet-cli show`: prints the texts of each file.
#pragma once

#include "cli/arguments.h"

namespace cli {

// Returns the exit status: 0 when every file loaded, else 1.
int RunShow(const Arguments& arguments);

}  // namespace cli
