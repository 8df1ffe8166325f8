// `quillet-cli set`: replaces the texts of the named keywords in each file, in place.
#pragma once

#include "cli/arguments.h"

namespace cli {

// Returns the exit status: 0 when every file was saved, else 1. A --set value that code
// page 932 cannot store fails the whole run before any file is opened: the values are the
// same for every file, so no file could take it.
int RunSet(const Arguments& arguments);

}  // namespace cli
