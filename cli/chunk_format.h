// The two layouts of `show --all`, one piece of output per text chunk.
#pragma once

#include <string>

#include "cli/output_pieces.h"
#include "png/metadata_chunks.h"
#include "png/text_chunks.h"
#include "texts/text_encoding.h"

namespace cli {

// A header line "  KIND  KEYWORD" with what else is known of the chunk (an iTXt's language,
// translated keyword and compression; why a text is not shown), then the text's lines,
// indented under the keyword. The text is decoded as texts/other_texts.h says, the ten keywords'
// tEXt texts in `chosen`.
std::string FormatChunkPlain(const TextChunk& chunk, TextEncoding chosen);
// The same into `out`, a line (or a piece of a long line) at a time.
void FormatChunkPlain(const TextChunk& chunk, TextEncoding chosen, OutputPieces& out);

// One JSON object: "kind", "keyword", "language" and "translatedKeyword" (iTXt), "compressed",
// "status" ("ok", "damaged", "tooLarge", "noMemory"), "reason" when not ok, "text" when ok.
std::string FormatChunkJson(const TextChunk& chunk, TextEncoding chosen);
void FormatChunkJson(const TextChunk& chunk, TextEncoding chosen, OutputPieces& out);

// A line "  TYPE  N bytes  what it tells" for a metadata chunk or one of unknown type.
std::string FormatMetadataPlain(const MetadataChunk& chunk);

// One JSON object: "type", "length", "about" (the plain line's words); an eXIf's "gps", a caBX's
// "signer" and "claimGenerator" where read.
std::string FormatMetadataJson(const MetadataChunk& chunk);

// A line for what follows IEND ("  after IEND: 19 bytes: 1 whole chunk (tEXt); 7 bytes from
// byte 90 on that are no whole chunk ..."), or for where the chunks stop filling the file
// before that; empty when neither applies.
std::string FormatTrailPlain(const ChunkTrail& trail);

// The same as JSON fields to append to a file's object: "afterIEND" ({"bytes", "chunks"}) and
// "framing" (the fault), each only where it applies.
std::string FormatTrailJson(const ChunkTrail& trail);

}  // namespace cli
