// Every tEXt, zTXt and iTXt chunk of a PNG, read for showing (`show --all`, the window's list
// of other texts). Loading and saving keep these chunks as bytes and read only the ten managed
// tEXt keywords; this reading inflates compressed texts under a ceiling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "png/chunk.h"
#include "png/crc32.h"
#include "png/text_fault.h"
#include "png/text_kind.h"

// 64 MiB: what all the compressed texts of one file may inflate to together, so that a file of
// many chunks each just under the ceiling of one (kMaxInflatedSize) costs no more than a few.
constexpr std::size_t kMaxInflatedPerFile = std::size_t{64} << 20;

struct TextChunk {
    enum class Status : std::uint8_t {
        Ok,
        Damaged,   // a field or the compressed stream is not as PNG defines it
        TooLarge,  // the text inflates to more than kMaxInflatedSize
        NoMemory,  // the text could not be held: there was not enough memory
    };
    TextKind kind = TextKind::tEXt;
    std::uint64_t offset = 0;  // where the chunk starts in the file: what a removal names
    std::string keyword;       // bytes, Latin-1 as PNG defines keywords; empty when none ends
    bool managed = false;      // one of the ten managed texts (IsManagedText)
    bool compressed = false;
    // iTXt only, once its fields were found: language tag and translated keyword (UTF-8).
    bool hasLanguage = false;
    std::string language;
    std::string translatedKeyword;
    Status status = Status::Ok;
    TextFault fault;  // when Damaged
    // When TooLarge: the file's texts before it took what was left of kMaxInflatedPerFile, and
    // this one was not inflated past that; `storedSize` is its compressed stream's size.
    bool pastFileBudget = false;
    std::uint64_t storedSize = 0;
    // When Ok: the text's bytes as stored, inflated where compressed (Latin-1 for tEXt and
    // zTXt, UTF-8 for iTXt).
    std::string text;
};

// One text chunk read whole: its fields, its text inflated where compressed (under the ceiling),
// or the fault that kept it from being read. The CRC is checked first.
TextChunk ReadTextChunk(TextKind kind, const Chunk& chunk, const CRCTable& table);
// The same within what is left of a file's budget for inflating, `budget`, which the text read
// takes its size from: a text past it is TooLarge with pastFileBudget.
TextChunk ReadTextChunk(TextKind kind, const Chunk& chunk, const CRCTable& table,
                        std::size_t& budget);

// Calls `visit` for each text chunk in file order, as far as the chunks can be framed (a file
// that did not load may end in bytes that are no chunk). A chunk whose CRC does not match is
// listed as damaged, not read. A text that cannot be held for want of memory is listed with
// status NoMemory, and the walk goes on. The compressed texts share one budget,
// kMaxInflatedPerFile: a text past what is left of it is TooLarge with pastFileBudget.
void ForEachTextChunk(ChunkWalk walk, const std::function<void(const TextChunk&)>& visit);
// The same for every text chunk but the ten managed ones, which are not read at all: a long
// managed text is then not copied once more beside what loading made of it.
void ForEachUnmanagedTextChunk(ChunkWalk walk, const std::function<void(const TextChunk&)>& visit);

// What the chunk walk meets at the end of a file: what follows IEND, which loading and saving
// walk like any other chunk, and where the chunks stop filling the file.
struct ChunkTrail {
    bool afterIEND = false;  // bytes follow the first IEND chunk
    std::size_t bytesAfterIEND = 0;
    std::vector<std::string> chunksAfterIEND;  // the types of the whole chunks there
    FramingFault
        framingFault;  // where the chunks stop filling the file; kind None when they fill it

    bool Framed() const { return framingFault.kind == FramingFaultKind::None; }
};

ChunkTrail ReadChunkTrail(ChunkWalk walk);
