// The JSON of `set --json`, read as a stream into only what the edits need: the list, each
// entry's "file" string and its "texts" object of strings and nulls, and the names of its other
// members. Every other value is read to check it and let go, so the memory a read takes stays
// near the size of the texts it keeps, however much whitespace, nesting or ignored data the
// input holds. The format needs four levels of nesting (the list, an entry, its "chunks", a
// chunk): a deeper value is refused where it starts. A key given twice in one object is refused
// where it stands, in any object: a parser keeps only one of the two, and which one would be a
// guess.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "cli/json_stream.h"

namespace cli {

// The deepest nesting an input may have.
constexpr std::size_t kMaxJsonDepth = 4;

// Reads the whole stream into `root`: the list with each entry as an object holding "file" and
// "texts" where they are a string and an object (any other value of theirs, and any entry that
// is no object, stands as the number 0, which the check refuses as the wrong kind), and each
// other member of the entry by its name, its value not kept (the number 0). False with
// `error` set at the first fault: "not valid JSON: parse error at line 1, column 10: ...", or
// the place of a key given twice or of a value nested too deep, as jq names it
// (`.[1].texts["Author"]: given twice in one object`). Nothing after the fault is read.
bool ReadEditsJson(JsonStream& stream, nlohmann::ordered_json& root, std::string& error);

}  // namespace cli
