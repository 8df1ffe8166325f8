// Failure lines on standard error, shared by the commands.
#pragma once

#include <string>

#include "reasons/outcome.h"

namespace cli {

// "FILE: message (Code: gloss; reason)" with the string table's message for the result and
// the failing step with the system's error. Each line is passed through DisplayName, so the
// file names in it cannot drive the terminal.
void ReportFailure(const std::string& file, const Outcome& outcome);

// A line of the program's own, e.g. a refused --set value; passed through DisplayName too.
void ReportError(const std::string& text);

}  // namespace cli
