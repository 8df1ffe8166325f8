// What a save writes of the texts: the ten slots, and the other chunks it drops.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "png/chunk.h"
#include "png/chunk_roles.h"
#include "png/keyword_table.h"
#include "png/text_kind.h"

// After a save the slot's keyword holds Text when Use is set and Text is not empty; otherwise
// it stands in no tEXt chunk. There is no "leave the file's chunk alone": the writer drops every
// managed tEXt chunk, so a slot to keep must carry the text it was loaded with. The keyword's
// zTXt and iTXt chunks stay where they lie unless they are among the dropped chunks.
struct STextData {
    STextData() = default;
    STextData(bool use, std::string text, TextKind kind = TextKind::tEXt)
        : Use(use), Text(std::move(text)), Kind(kind) {}

    bool Use = false;
    // The bytes to store. A CR directly before an LF is left out when written, so the CR LF
    // line ends that loading gives are stored as LF; every other byte is stored as it is.
    std::string Text;
    // The chunk it is written as: tEXt, or an uncompressed iTXt (UTF-8). A save that writes an
    // iTXt drops the keyword's other copies.
    TextKind Kind = TextKind::tEXt;
    // An iTXt's language tag and translated keyword, stored as they are (empty for a new text).
    std::string Language;
    std::string TranslatedKeyword;
};

// A chunk the save writes in the place of one of the source's: a text under another keyword
// rewritten where it stood.
struct ReplacedChunk {
    std::uint64_t offset = 0;  // where the source's chunk starts
    std::string bytes;         // the whole new chunk: length, type, data and CRC
};

// The ten slots in slot order, the chunks of the source besides the managed tEXt ones that the
// save leaves out or writes anew in their place, and the text chunks it adds. Every other chunk
// is kept byte for byte and in order.
struct TextRecords {
    std::array<STextData, kSlotCount> slotTexts;
    // Where each dropped chunk starts in the source (the file as loaded: a save refuses a
    // source that changed since), in ascending order. Only an ancillary chunk (texts, metadata,
    // a chunk a person names by type) is ever dropped: an offset that names a critical chunk
    // (IHDR, PLTE, IDAT, IEND), or none, drops nothing.
    std::vector<std::uint64_t> droppedChunks;
    // Source chunks written anew in their place, in ascending order of offset. Like a drop, only
    // an ancillary chunk is ever replaced, and a dropped one is not.
    std::vector<ReplacedChunk> replacedChunks;
    // Whole text chunks (length, type, data and CRC) under keywords outside the ten, written in
    // this order after the ten's chunks, after IHDR.
    std::vector<std::string> addedChunks;

    STextData& operator[](std::size_t slot) { return slotTexts[slot]; }
    const STextData& operator[](std::size_t slot) const { return slotTexts[slot]; }
    auto begin() { return slotTexts.begin(); }
    auto end() { return slotTexts.end(); }
    auto begin() const { return slotTexts.begin(); }
    auto end() const { return slotTexts.end(); }

    // Adds the chunk at `offset` to those dropped, keeping the order.
    void DropChunk(std::uint64_t offset) {
        const auto at = std::lower_bound(droppedChunks.begin(), droppedChunks.end(), offset);
        if (at == droppedChunks.end() || *at != offset) droppedChunks.insert(at, offset);
    }

    // Whether the save leaves out the source's chunk of this type at this offset.
    bool Drops(std::uint64_t offset, const std::uint8_t* type) const {
        return IsDroppableChunk(type) &&
               std::binary_search(droppedChunks.begin(), droppedChunks.end(), offset);
    }

    // The new bytes of the source's chunk of this type at this offset, or null when it is not
    // replaced.
    const std::string* ReplacementAt(std::uint64_t offset, const std::uint8_t* type) const {
        if (!IsDroppableChunk(type)) return nullptr;
        const auto at = std::lower_bound(
            replacedChunks.begin(), replacedChunks.end(), offset,
            [](const ReplacedChunk& chunk, std::uint64_t value) { return chunk.offset < value; });
        return at != replacedChunks.end() && at->offset == offset ? &at->bytes : nullptr;
    }

    // The chunks a removal may take: those a decoder may skip, whose type starts lower-case.
    static bool IsDroppableChunk(const std::uint8_t* type) { return IsAncillary(type); }
};
