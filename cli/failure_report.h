// Failure lines on standard error, shared by the commands.
#pragma once

#include <string>

namespace cli {

// "FILE: message (Code)" with the string table's message for a loader or writer result.
void ReportFailure(const std::string& file, int code);

// A line of the program's own, e.g. a refused --set value.
void ReportError(const std::string& text);

}  // namespace cli
