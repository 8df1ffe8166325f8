// Framing of the chunk list that follows the PNG signature. Every walk over it (the reader, the
// writer, the mapped load and the save check) applies the same rule from here, so a file that
// loads is never refused by the writer or the check for its framing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "png/crc32.h"
#include "png/language.h"

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChunkOverhead = 12;  // length, type and CRC fields
// PNG forbids lengths of 2^31 or more; such a chunk is damage, whatever the file's size.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

extern const std::uint8_t kPNGSignature[kSignatureSize];

struct Chunk {
    std::size_t offset = 0;  // of the length field
    std::uint32_t length = 0;
    const std::uint8_t* type = nullptr;  // four bytes; type and data are contiguous
    const std::uint8_t* data = nullptr;
    std::uint32_t storedCRC = 0;

    std::size_t TotalSize() const { return kChunkOverhead + length; }
    bool Is(const char* fourCC) const;
};

// The framing rule, for every walk over the chunks whatever holds their bytes (one buffer, a
// window of a file, a guarded mapping). A chunk needs its 12 bytes of framing before anything
// of it is read: `left` counts the file's bytes from the chunk's start on.
inline bool FramingFits(std::uint64_t left) {
    return left >= kChunkOverhead;
}
// Its length must stay under PNG's limit and its data and CRC lie inside the file.
inline bool LengthFits(std::uint32_t length, std::uint64_t left) {
    return length <= kMaxChunkLength && length <= left - kChunkOverhead;
}

// Reads the chunk that starts at offset. False when it does not lie whole inside the buffer:
// fewer than 12 bytes left, or a length that runs past the end. Nothing behind the length
// field is read before that test has passed.
bool ReadChunkAt(const std::uint8_t* buffer, std::size_t size, std::size_t offset, Chunk& chunk);

// Where the chunks stop filling the file, in a few words ("3 bytes from byte 57 on that are no
// whole chunk ..."); empty when they fill it exactly.
std::string DescribeFramingFault(const std::uint8_t* buffer, std::size_t size,
                                 Language language = Language::English);

// The first chunk whose CRC a load tests and finds wrong (IHDR, or the first tEXt chunk of a
// managed keyword), named with its offset; empty when there is none.
std::string DescribeCRCFault(const std::uint8_t* buffer, std::size_t size,
                             Language language = Language::English);

// True when the chunk's stored CRC matches the CRC of its type and data.
bool HasValidCRC(const Chunk& chunk, const CRCTable& table);
