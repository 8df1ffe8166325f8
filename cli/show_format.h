// The two layouts of `show`, one block of output per file.
#pragma once

#include <string>

#include "data/cquillet.h"

namespace cli {

// The summary line, then one line per non-empty text in slot order: keyword and text in two
// columns, continuation lines under the first.
std::string FormatPlain(const std::string& file, const CQuillet& document);

// One JSON object; `document` is read only when `result` is rcOK.
std::string FormatJson(const std::string& file, int result, const CQuillet& document);

// The same object without its closing brace, for a caller that adds fields.
std::string FormatJsonFields(const std::string& file, int result, const CQuillet& document);

}  // namespace cli
