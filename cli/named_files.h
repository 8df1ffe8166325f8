// `set --json TEXTS.json FILE...`: files named on the command line restrict the JSON's entries
// to those files, as exiftool's -json= does, so that a JSON from elsewhere can be applied to a
// few files only.
#pragma once

#include <string>
#include <vector>

#include "cli/json_input.h"

namespace cli {

// Keeps the entries whose file is one of `named` (by any name that leads to the same file, or
// the same path for a file that does not exist); `notInJson` gets each named file that no
// entry names.
void KeepNamedFiles(const std::vector<std::string>& named, std::vector<JsonEdit>& edits,
                    std::vector<std::string>& notInJson);

}  // namespace cli
