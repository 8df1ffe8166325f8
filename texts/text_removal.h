// Removing texts from a file: which chunks a removal by keyword or a strip takes, worked out
// against the file as loaded, and how that becomes the changes and records of its save.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "png/chunk.h"
#include "png/keyword_table.h"
#include "texts/stext_data.h"
#include "texts/text_edit.h"

// What to remove, as a person names it.
struct TextRemoval {
    // Every tEXt, zTXt and iTXt chunk (XMP lives in iTXt) and the metadata chunks, eXIf, tIME
    // and caBX (content credentials): what a person strips before sharing an image. What draws
    // the image (colour, gamma, ICC profile, size, transparency, palette, data) stays byte for
    // byte and in order, and so do the chunks of unknown type (the plan names them).
    bool strip = false;
    // With a strip: the texts whose keyword is exactly one of these (matched as `keywords`) stay,
    // every chunk of them.
    std::vector<std::string> keep;
    // Every tEXt, zTXt and iTXt chunk, and nothing else: what a copy of another file's texts
    // takes first.
    bool texts = false;
    // Every tEXt, zTXt and iTXt chunk whose keyword is exactly one of these, as typed: UTF-8,
    // matching a keyword stored as those bytes or as their Latin-1 form (PNG's keyword
    // encoding), so "Café" matches either.
    std::vector<std::string> keywords;
    // Every chunk of these types (four bytes each, each one RemovableType accepts).
    std::vector<std::string> chunkTypes;
    // The content credentials (every caBX chunk).
    bool credentials = false;

    bool Empty() const {
        return !strip && !texts && keywords.empty() && chunkTypes.empty() && !credentials;
    }
};

// Whether a person may name a chunk type for removal, and if not, why.
enum class TypeRemoval {
    Removable,  // an ancillary type other than the texts'
    NotAType,   // not four letters
    Critical,   // a chunk a decoder needs (IHDR, PLTE, IDAT, IEND, or another upper-case type)
    Text,       // tEXt, zTXt or iTXt: removed by keyword, or all by a strip
};
TypeRemoval RemovableType(const std::string& type);

// A keyword typed for removal that names no text chunk of a file, with the keywords the file
// holds that differ from it only in case (a likely slip: "Parameters" for "parameters").
struct UnmatchedKeyword {
    std::string typed;
    std::vector<std::string> caseVariants;  // as stored (Latin-1), once each, in file order
};

// What a removal takes of one file.
struct RemovalPlan {
    std::array<bool, kSlotCount>
        slotsRemoved{};                 // the managed keywords it removes (their tEXt texts)
    std::vector<std::uint64_t> chunks;  // where each other chunk it drops starts, ascending
    // A strip's: the types of unknown ancillary chunks it keeps, once each in file order, so
    // the person can remove them by name.
    std::vector<std::string> unknownKept;
    // Whether it takes any chunk at all, a managed tEXt chunk included.
    bool takesAny = false;
    // The typed keywords that matched no text chunk, in the order typed, once each.
    std::vector<UnmatchedKeyword> unmatched;
    // The same for the keywords a strip keeps.
    std::vector<UnmatchedKeyword> keepUnmatched;
};

// The chunks of `walk` that `removal` takes. A text chunk whose keyword does not end inside it
// has no keyword to match (a strip takes it all the same).
RemovalPlan PlanRemoval(ChunkWalk walk, const TextRemoval& removal);

// Whether a caBX chunk of the walk (content credentials) stays after the plan's removal.
bool KeepsCredentials(ChunkWalk walk, const RemovalPlan& plan);

// The removal first, then what is set: a slot the plan removes is removed unless its change
// already sets a text, which is then written after the removal.
void ApplyRemoval(const RemovalPlan& plan, SlotChanges& changes);

// The records drop the plan's chunks.
void ApplyRemoval(const RemovalPlan& plan, TextRecords& records);

// Whether the keyword of a text chunk (its bytes before the NUL) is `typed`, exactly.
bool KeywordIs(const std::string& stored, const std::string& typed);

// The first keyword of a strip's `keep` that `keywords` removes too (both name one stored
// keyword), or none. Keeping and removing one text at once has no meaning: the front end
// refuses it.
std::optional<std::string> KeptAndRemoved(const TextRemoval& removal);
