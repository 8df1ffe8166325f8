// `quillet-cli set`: replaces the texts of the named keywords in each file, in place.
#pragma once

#include "cli/arguments.h"

namespace cli {

// Returns the exit status: 0 when every file was saved, 1 when any failed. What every file
// takes is settled before any file is opened, and a run that cannot settle it writes nothing
// and returns 2: a --set value that code page 932 cannot store (no file could take it), a
// --from SOURCE that does not load, no saved template for --template, a refused --json input.
int RunSet(const Arguments& arguments);

}  // namespace cli
