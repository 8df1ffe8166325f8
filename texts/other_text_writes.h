// Texts set under keywords outside the ten: what a save writes for them, worked out against the
// file as loaded. The command line's `set` and the window's list of other texts both plan
// their edits here, with no Qt.
//
// A keyword that stands in the file is rewritten in its first chunk, in that chunk's place and
// kind: a tEXt stays a tEXt (Latin-1), a zTXt is compressed again, an iTXt keeps its language
// tag, translated keyword and compression. Its other chunks go, as a set keyword of the ten
// ends in one chunk. A text that Latin-1 cannot hold, set where a tEXt or zTXt stands, is
// written as a UTF-8 iTXt in that place (compressed where it was a zTXt) and said so
// (`kindChanged`): the text is never narrowed. A keyword the file lacks is added after the
// ten's chunks: a tEXt where Latin-1 holds the text, else an uncompressed UTF-8 iTXt. An empty
// text takes the keyword from every chunk. A text given back as it reads changes nothing.
// A text is stored as given, line breaks included (PNG's own is LF alone).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "png/chunk.h"
#include "png/text_kind.h"
#include "texts/keyword_rules.h"
#include "texts/stext_data.h"

struct OtherTextEdit {
    std::u16string keyword;  // as typed; it must pass CheckKeyword and be none of the ten
    std::u16string text;     // empty: the keyword goes
};

// What became of one edited keyword.
struct OtherTextResult {
    enum class Action {
        Unchanged,  // its first chunk reads as the text already: nothing written
        Rewritten,  // its first chunk written anew in its place
        Added,      // a new chunk after the ten's
        Removed,    // an empty text: its chunks go (none may have stood)
        Refused,    // nothing written for it; `refusal` says why
    };
    enum class Refusal {
        None,
        BadKeyword,  // `keywordCheck` says how
        TenKeyword,  // one of the ten: its slot sets it
        HoldsNul,    // a text chunk cannot store U+0000
        TooLarge,    // no chunk can hold the text
        NoMemory,
        Unstorable,  // half a surrogate pair, which no encoding stores (at `badIndex`)
        // Bytes no encoding read (typed as \xNN, at `badIndex`) beside characters Latin-1 does
        // not hold as they are: an iTXt holds UTF-8 only, a tEXt would read as another text.
        BytesBesideCharacters,
    };
    std::u16string keyword;
    Action action = Action::Unchanged;
    Refusal refusal = Refusal::None;
    KeywordCheck keywordCheck;
    TextKind kind = TextKind::tEXt;     // Rewritten or Added: what it is written as
    TextKind wasKind = TextKind::tEXt;  // Rewritten or Unchanged: the chunk's kind in the file
    bool kindChanged = false;           // a tEXt or zTXt rewritten as an iTXt
    std::uint64_t offset = 0;           // Rewritten or Unchanged: where the chunk stands
    std::size_t copiesDropped = 0;      // its other chunks that go
    std::size_t badIndex = 0;  // Unstorable, BytesBesideCharacters: the UTF-16 index in the text
    // Added: the keywords the file holds that differ from it only in case (Latin-1, once each,
    // in file order), which a person likely meant.
    std::vector<std::string> caseVariants;
};

struct OtherTextWrites {
    std::vector<OtherTextResult> results;  // one per keyword, in the order first given
    std::vector<ReplacedChunk> replaced;   // ascending offsets
    std::vector<std::string> added;        // whole chunks, in the order given
    std::vector<std::uint64_t> dropped;    // ascending offsets
    bool changesAny = false;               // something is written, replaced or dropped

    // Whether some keyword was refused: a save of the file should then not go ahead.
    bool Refused() const;
};

// The writes of `edits` against the file of `walk`. A keyword given twice takes its last text.
// `droppedFirst` (ascending) are chunks a removal takes before: they count as gone, so a text
// set for a keyword that only stood there is added anew.
OtherTextWrites PlanOtherTextWrites(ChunkWalk walk, const std::vector<OtherTextEdit>& edits,
                                    const std::vector<std::uint64_t>& droppedFirst = {});

// The records carry the writes: replaced and added chunks, dropped copies. `writes` is left
// without its chunks. rcOK, or rcNoMemory with the records holding part of the writes: they
// must not be saved then.
int ApplyOtherTextWrites(OtherTextWrites& writes, TextRecords& records);

// Whether the keyword is exactly one of the ten (which the slots write).
bool IsTenKeyword(std::u16string_view keyword);
