// The input of `set --json`: the shape `show --json` prints, a list of objects each with
// "file" and "texts". The other members `show --json` prints are what show found, taken as
// such and not read; any other member (the "chunks" and "metadata" of `show --json --all`
// among them) is refused with its place, so that no edit in it is lost unsaid. In "texts" a
// keyword with a string sets its text (an empty string removes it), a keyword given as null is
// removed, and a keyword that is absent is kept; the ten are named in any case, any other
// keyword exactly. The whole input is checked before any file is written; a text of the ten
// with a NUL is checked against the file it is for, which is read for that.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "texts/other_text_writes.h"
#include "texts/slot_writes.h"
#include "texts/text_edit.h"

namespace cli {

// One file named by the JSON (its bytes, \xNN escapes read back) and the change of each slot.
// A text is held as loading holds one (a CR before every LF), so that it is stored with the
// line ends the JSON gives, exactly.
struct JsonEdit {
    std::string file;
    SlotChanges changes;
    std::array<std::string, kSlotCount> keys;  // the key that named each slot, as given
    std::vector<OtherTextEdit> others;         // the keywords outside the ten, in input order
};

struct JsonEdits {
    std::vector<JsonEdit> edits;
    // Empty, or what is wrong and where, as jq would name the place:
    // `.[2].texts["Title"]: "é" cannot be stored in a PNG text (code page 932)`.
    std::string error;
};

// Reads the JSON of `input` ("-": standard input) as a stream and checks it whole: `edits`, or
// its `error`, the texts encoded in `encoding`. False, reported, when the input cannot be opened
// or read.
bool ReadJsonEdits(const std::string& input, JsonEdits& edits, TextEncoding encoding);

// The first file named a second time, by whatever name (the path it leads to, or the file
// itself), as `.[3].file: names the same file as .[1].file`; empty when there is none.
std::string FindFileNamedTwice(const std::vector<JsonEdit>& edits);

// Why a text with a NUL is refused where the file does not hold that very text.
constexpr const char* kNulRefusal =
    "a PNG text cannot hold the character U+0000 (only a text the file holds already may keep "
    "one)";

// The place of the first text a file would refuse (TextsRefused: a NUL it does not hold, a
// character the encoding the text is written in cannot store), and why; empty when none is.
std::string FindTextNotStorable(const std::vector<JsonEdit>& edits, const WriteRules& rules);

// How messages name the input: its path, or "standard input".
std::string InputName(const std::string& input);

}  // namespace cli
