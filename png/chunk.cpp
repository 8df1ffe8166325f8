#include "png/chunk.h"

#include <cstring>

#include "png/bytes.h"

const std::uint8_t kPNGSignature[kSignatureSize] = {137, 80, 78, 71, 13, 10, 26, 10};

bool Chunk::Is(const char* fourCC) const {
    return std::memcmp(type, fourCC, 4) == 0;
}

bool ReadChunkAt(const std::uint8_t* buffer, std::size_t size, std::size_t offset, Chunk& chunk) {
    if (offset > size || size - offset < kChunkOverhead) return false;
    const std::uint32_t length = ReadU32BE(buffer + offset);
    if (length > kMaxChunkLength || length > size - offset - kChunkOverhead) return false;
    chunk.offset = offset;
    chunk.length = length;
    chunk.type = buffer + offset + 4;
    chunk.data = buffer + offset + 8;
    chunk.storedCRC = ReadU32BE(chunk.data + length);
    return true;
}

bool HasValidCRC(const Chunk& chunk, const CRCTable& table) {
    return CRC32(table, chunk.type, std::size_t{4} + chunk.length) == chunk.storedCRC;
}
