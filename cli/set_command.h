// `quillet-cli set`: replaces the texts of the named keywords in each file, in place.
#pragma once

#include "cli/arguments.h"

namespace cli {

// Returns the exit status: 0 when every file was saved, 1 when any failed. What every file
// takes is settled before any file is written, and a run that cannot settle it writes nothing
// and returns 2: a --set value that code page 932 cannot store (no file could take it), a
// --from SOURCE that does not load or would bring a NUL in, no saved template for --template, a
// refused --json input (a text with a NUL is compared with the file it is for, read for that).
int RunSet(const Arguments& arguments);

}  // namespace cli
