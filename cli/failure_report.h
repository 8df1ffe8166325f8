// Failure lines on standard error, shared by the commands.
#pragma once

#include <string>

#include "reasons/outcome.h"

namespace cli {

// "FILE: message (Code: gloss; reason)" with the string table's message for the result and
// the failing step with the system's error. Each line is passed through DisplayName, so the
// file names in it cannot drive the terminal.
// `textsListed`: the run lists what can be read of the damaged file itself, so the line does not
// send the person to the command that does.
void ReportFailure(const std::string& file, const Outcome& outcome, bool textsListed = false);

// A line of the program's own, e.g. a refused --set value; passed through DisplayName too.
void ReportError(const std::string& text);

}  // namespace cli
