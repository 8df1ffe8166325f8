// Decodes a PNG held in memory (whole, or as the list of its chunks a walk made): the image header
// and the texts of the managed tEXt keywords. Knows nothing of files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "png/bytes.h"
#include "png/chunk.h"
#include "png/crc32.h"
#include "png/image_header.h"
#include "png/keyword_table.h"
#include "png/result_code.h"
#include "png/text_kind.h"

class CPNGText {
  public:
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BitDepth = 0;   // IHDR byte 8, taken as a signed byte
    std::int32_t ColorType = 0;  // IHDR byte 9, likewise
    std::int32_t Interlace = 0;  // IHDR byte 12, likewise
    // Per slot: no value when the keyword was not met; a value, possibly empty, once it was.
    std::array<std::optional<std::string>, kSlotCount> Texts;
    // Per slot: the keyword also stands in a zTXt or iTXt chunk, which is kept as it is and
    // which other programs may show instead of the tEXt text.
    std::array<bool, kSlotCount> OtherTextChunks{};
    // Per slot: the text of the first zTXt and of the first iTXt chunk of the keyword that reads
    // whole (CRC, fields, a stream that inflates under the ceiling), inflated, with LF made
    // CR LF as for tEXt. A zTXt text is in the file's encoding like a tEXt one, an iTXt's UTF-8.
    std::array<std::optional<std::string>, kSlotCount> CompressedTexts;
    std::array<std::optional<std::string>, kSlotCount> InternationalTexts;
    // Per slot: the language tag and translated keyword of that iTXt, as stored.
    std::array<std::string, kSlotCount> InternationalLanguages;
    std::array<std::string, kSlotCount> InternationalKeywords;
    // Per slot: where each zTXt and iTXt chunk of the keyword starts, readable or not, in file
    // order: what an edit of the keyword drops.
    std::array<std::vector<std::uint64_t>, kSlotCount> CopyOffsets;
    // Per slot: the keyword stands in more than one tEXt chunk. The first is the slot's text;
    // the later ones are ignored, and a save, which writes one chunk per keyword, drops them.
    std::array<bool, kSlotCount> RepeatedTextChunks{};
    // After Parse gave rcBroken: where the chunks stop filling the buffer, found by that walk.
    FramingFault Framing;
    // The last IHDR as stored (the fields above are its summary), and what PNG forbids that
    // the walk met.
    ImageHeader Header;
    StructureNotes Notes;

    CPNGText() { Clear(); }

    void Clear();

    // The slot's text, or null for a slot never filled or an index outside 0..9.
    const std::string* GetText(int slot) const;

    // 0 when there are at least 32 bytes and they start with the PNG signature, else 1.
    static int CheckSignature(const std::uint8_t* buffer, std::size_t size);

    // Walks the chunks. convert = 1 gives every LF of a stored text a CR before it.
    int Parse(const std::uint8_t* buffer, std::size_t size, int convert);
    // The same over any walk: a buffer's, or the list of a mapped file's chunks; `convert`
    // gives every LF of a stored text a CR before it.
    int Parse(ChunkWalk walk, bool convert);

    // Stores the header fields from an IHDR chunk's `length` bytes of data; a byte the chunk
    // lacks counts as 0.
    void ReadIHDR(const std::uint8_t* data, std::uint32_t length);

    // Copies a tEXt chunk's text into the slot: rcOK, rcNoMemory when the text cannot be
    // allocated, rcBroken for a slot of 10 or more or data without a keyword's NUL.
    int StoreText(const std::uint8_t* data, std::uint32_t length, int convert, int slot);

    // Notes a zTXt or iTXt chunk of the slot's keyword, and reads its text when it is the first
    // readable one of its kind: rcOK, or rcNoMemory when the text cannot be held. The copies
    // of one walk inflate within one budget for the file (kMaxInflatedPerFile): a copy past
    // what is left of it does not read whole, like a single chunk past the ceiling.
    int StoreCopy(TextKind kind, const Chunk& chunk, const CRCTable& table, bool convert, int slot);

  private:
    std::size_t inflateBudget_ = 0;  // what the copies of this walk may still inflate to
};

// The text part of a tEXt chunk's data, given the keyword's length, with LF made CR LF when
// `convert`. Shared with the save check, which must read back exactly as loading does.
std::string ConvertStoredText(const std::uint8_t* text, std::size_t length, bool convert);
