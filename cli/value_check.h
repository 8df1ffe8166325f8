// Checks of the --set values that need no file: a value that fails one fails the whole run
// before any file is opened, since the values are the same for every file.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"

namespace cli {

// The one-line refusal ("Title: byte \xE9 is not valid UTF-8", the byte itself in it: the line
// is shown as a name is) for the first value that is
// not UTF-8, or empty. Only the value that stands last for its keyword is checked: the
// others are never used.
std::string CheckUtf8Values(const std::vector<Assignment>& assignments);

}  // namespace cli
