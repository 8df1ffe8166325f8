// Writing a new PNG file: a chunk-by-chunk copy of a source with the managed tEXt chunks
// replaced by the used slots, placed right after IHDR with the records' added chunks behind
// them, the chunks the records drop left out and those they replace written anew in their
// place. Every other chunk keeps its bytes and its place.
#pragma once

#include <string>

#include "platform/file.h"
#include "reasons/outcome.h"
#include "saving/save_source.h"
#include "texts/stext_data.h"

// Writes the new file from the source with `texts` into `out`, a file open for writing, at its
// current position; the file stays open, so its caller may go on with it (a save gives it its
// mode, flushes and checks it). rcOK, or rcNoMemory, rcIOError or rcBroken with the failing
// step and the system's error. A source in memory goes out in one gathered write, the kept
// chunks straight from its bytes; a source on disk is read whole first.
Outcome WriteNewPNG(const SaveSource& source, platform::File& out, const TextRecords& texts);

// Whether the new file WriteNewPNG would write from `source` with `texts` is the source byte
// for byte, told without writing it: such a save changes nothing, so it breaks no signature
// over the file's bytes. A source that cannot be read, whose chunks do not fill it, or whose
// text chunks are long enough to be made while they are written counts as changed.
bool WritesSourceAsItIs(const FileBytes& source, const TextRecords& texts);
bool WritesSourceAsItIs(const SaveSource& source, const TextRecords& texts);

// Writes one tEXt chunk (or iTXt, as the record says) per used, non-empty slot at the file's
// current position. rcOK, rcNoMemory or rcIOError.
int WriteTextChunks(platform::File& file, const TextRecords& texts);

// The tEXt and iTXt chunks of the used, non-empty slots, one after the other as they are written
// after IHDR. rcOK, rcNoMemory, or rcIOError (errno EFBIG) for a text no chunk can hold.
int MakeTextChunks(const TextRecords& texts, std::string& chunks);

// The data of the tEXt chunk written for a slot: keyword, NUL, text with CR LF made LF.
std::string MakeTextChunkData(int slot, const std::string& text);
