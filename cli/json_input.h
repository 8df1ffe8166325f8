// The input of `set --json`: the shape `show --json` prints, a list of objects each with
// "file" and "texts" (other fields are ignored). In "texts" a keyword with a string sets its
// text (an empty string removes it), a keyword given as null is removed, and a keyword that is
// absent is kept. The whole input is checked before any file is touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/text_edit.h"

namespace cli {

// One file named by the JSON (its bytes, \xNN escapes read back) and the change of each slot.
// A text is held as loading holds one (a CR before every LF), so that it is stored with the
// line ends the JSON gives, exactly.
struct JsonEdit {
    std::string file;
    SlotChanges changes;
};

struct JsonEdits {
    std::vector<JsonEdit> edits;
    // Empty, or what is wrong and where, as jq would name the place:
    // `.[2].texts["Title"]: "é" cannot be stored in a PNG text (code page 932)`.
    std::string error;
};

JsonEdits ParseJsonEdits(std::string_view json);

// The first file named a second time, by whatever name (the path it leads to, or the file
// itself), as `.[3].file: names the same file as .[1].file`; empty when there is none.
std::string FindFileNamedTwice(const std::vector<JsonEdit>& edits);

// The whole of `input` ("-": standard input) in `text`; false, reported, when it cannot be read.
bool ReadJsonInput(const std::string& input, std::string& text);

// How messages name the input: its path, or "standard input".
std::string InputName(const std::string& input);

}  // namespace cli
