// Removing texts from a file: which chunks a removal by keyword or a strip takes, worked out
// against the file as loaded, and how that becomes the changes and records of its save.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "texts/stext_data.h"
#include "texts/text_edit.h"
#include "png/chunk.h"
#include "png/keyword_table.h"

// What to remove, as a person names it.
struct TextRemoval {
    // Every tEXt, zTXt and iTXt chunk (XMP lives in iTXt) and the eXIf chunk: the metadata a
    // person strips before sharing an image. Colour, size, image data and unknown chunks stay.
    bool strip = false;
    // Every tEXt, zTXt and iTXt chunk whose keyword is exactly one of these, as typed: UTF-8,
    // matching a keyword stored as those bytes or as their Latin-1 form (PNG's keyword
    // encoding), so "Café" matches either.
    std::vector<std::string> keywords;

    bool Empty() const { return !strip && keywords.empty(); }
};

// What a removal takes of one file.
struct RemovalPlan {
    std::array<bool, kSlotCount>
        slotsRemoved{};                 // the managed keywords it removes (their tEXt texts)
    std::vector<std::uint64_t> chunks;  // where each other chunk it drops starts, ascending
};

// The chunks of `walk` that `removal` takes. A text chunk whose keyword does not end inside it
// has no keyword to match (a strip takes it all the same).
RemovalPlan PlanRemoval(ChunkWalk walk, const TextRemoval& removal);

// The removal first, then what is set: a slot the plan removes is removed unless its change
// already sets a text, which is then written after the removal.
void ApplyRemoval(const RemovalPlan& plan, SlotChanges& changes);

// The records drop the plan's chunks.
void ApplyRemoval(const RemovalPlan& plan, TextRecords& records);

// Whether the keyword of a text chunk (its bytes before the NUL) is `typed`, exactly.
bool KeywordIs(const std::string& stored, const std::string& typed);
