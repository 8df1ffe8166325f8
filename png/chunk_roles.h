// What each chunk type is to a person sharing an image: part of how it is drawn, a text, or
// metadata about where it came from; and the types this program knows nothing of.
#pragma once

#include <cstdint>

enum class ChunkRole {
    Image,     // draws the image: header, palette, data, colour, gamma, size, transparency
    Text,      // tEXt, zTXt, iTXt
    Metadata,  // eXIf, tIME, caBX (content credentials): what a strip takes besides the texts
    Unknown,   // a type this program does not know, such as another program's private chunk
};

ChunkRole RoleOf(const std::uint8_t* type);

// A chunk whose type starts with a lower-case letter: a decoder may skip it, so a save may leave
// it out. A critical chunk (IHDR, PLTE, IDAT, IEND, or an unknown upper-case type) never is.
inline bool IsAncillary(const std::uint8_t* type) {
    return (type[0] & 0x20) != 0;
}

// Whether four bytes are letters, as every chunk type is.
bool IsChunkTypeName(const std::uint8_t* type);
