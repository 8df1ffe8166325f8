// The two layouts of `show --all`, one piece of output per text chunk.
#pragma once

#include <string>

#include "cli/text_chunks.h"

namespace cli {

// A header line "  KIND  KEYWORD" with what else is known of the chunk (an iTXt's language,
// translated keyword and compression; why a text is not shown), then the text's lines,
// indented under the keyword.
std::string FormatChunkPlain(const TextChunk& chunk);

// One JSON object: "kind", "keyword", "language" and "translatedKeyword" (iTXt), "compressed",
// "status" ("ok", "damaged", "tooLarge"), "reason" when not ok, "text" when ok.
std::string FormatChunkJson(const TextChunk& chunk);

}  // namespace cli
