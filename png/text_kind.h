// The chunk types that hold text, and which of their chunks are the ten managed texts.
#pragma once

#include <cstdint>

#include "png/chunk.h"

// One byte, as a list of a million chunks holds one per chunk.
enum class TextKind : std::uint8_t { tEXt, zTXt, iTXt };

const char* KindName(TextKind kind);

// The kind of text a chunk of this type holds; false for a type that holds none.
bool TextKindOf(const std::uint8_t* type, TextKind& kind);
bool IsTextChunkType(const std::uint8_t* type);

// A managed text is a tEXt chunk under one of the ten keywords. Loading reads only these and
// saving writes them anew; every other text chunk is kept as it is. Its slot, or -1 for any
// other chunk (also one whose data the walk does not hold, and one after IEND).
int ManagedSlot(const Chunk& chunk);
inline bool IsManagedText(const Chunk& chunk) {
    return ManagedSlot(chunk) >= 0;
}
