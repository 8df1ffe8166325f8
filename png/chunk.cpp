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

std::string DescribeFramingFault(const std::uint8_t* buffer, std::size_t size) {
    if (size < kSignatureSize) return "the file is shorter than the PNG signature";
    Chunk chunk;
    std::size_t offset = kSignatureSize;
    while (offset < size && ReadChunkAt(buffer, size, offset, chunk)) offset += chunk.TotalSize();
    if (offset >= size) return {};
    const std::size_t left = size - offset;
    if (left < kChunkOverhead)
        return std::to_string(left) + (left == 1 ? " byte" : " bytes") + " from byte " +
               std::to_string(offset) + (left == 1 ? " on that is" : " on that are") +
               " no whole chunk (bytes added after the last chunk, or a file cut off)";
    const std::uint32_t length = ReadU32BE(buffer + offset);
    if (length > kMaxChunkLength)
        return "the chunk at byte " + std::to_string(offset) + " claims a length of " +
               std::to_string(length) + " bytes, more than PNG allows";
    return "the chunk at byte " + std::to_string(offset) + " claims " + std::to_string(length) +
           " bytes, but only " + std::to_string(left - kChunkOverhead) + " are left in the file";
}
