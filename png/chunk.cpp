#include "png/chunk.h"

#include <cstring>

#include "png/bytes.h"
#include "png/keyword_table.h"

const std::uint8_t kPNGSignature[kSignatureSize] = {137, 80, 78, 71, 13, 10, 26, 10};

bool Chunk::Is(const char* fourCC) const {
    return std::memcmp(type, fourCC, 4) == 0;
}

bool ReadChunkAt(const std::uint8_t* buffer, std::size_t size, std::size_t offset, Chunk& chunk) {
    if (offset > size || !FramingFits(size - offset)) return false;
    const std::uint32_t length = ReadU32BE(buffer + offset);
    if (!LengthFits(length, size - offset)) return false;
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

namespace {

std::string Number(std::size_t n) {
    return std::to_string(n);
}

}  // namespace

std::string DescribeFramingFault(const std::uint8_t* buffer, std::size_t size, Language language) {
    const bool ja = language == Language::Japanese;
    if (size < kSignatureSize)
        return ja ? "ファイルが PNG のシグネチャより短い"
                  : "the file is shorter than the PNG signature";
    Chunk chunk;
    std::size_t offset = kSignatureSize;
    while (offset < size && ReadChunkAt(buffer, size, offset, chunk)) offset += chunk.TotalSize();
    if (offset >= size) return {};
    const std::size_t left = size - offset;
    if (!FramingFits(left)) {
        if (ja)
            return Number(offset) + " バイト目からの " + Number(left) +
                   " バイトがチャンクになっていない (最後のチャンクの後に付け足されたか、"
                   "ファイルが途中で切れている)";
        return Number(left) + (left == 1 ? " byte" : " bytes") + " from byte " + Number(offset) +
               (left == 1 ? " on that is" : " on that are") +
               " no whole chunk (bytes added after the last chunk, or a file cut off)";
    }
    const std::uint32_t length = ReadU32BE(buffer + offset);
    if (length > kMaxChunkLength)
        return ja ? Number(offset) + " バイト目のチャンクの長さ " + Number(length) +
                        " バイトは PNG の上限を超えている"
                  : "the chunk at byte " + Number(offset) + " claims a length of " +
                        Number(length) + " bytes, more than PNG allows";
    return ja ? Number(offset) + " バイト目のチャンクの長さは " + Number(length) +
                    " バイトだが、ファイルには残り " + Number(left - kChunkOverhead) +
                    " バイトしかない"
              : "the chunk at byte " + Number(offset) + " claims " + Number(length) +
                    " bytes, but only " + Number(left - kChunkOverhead) + " are left in the file";
}

std::string DescribeCRCFault(const std::uint8_t* buffer, std::size_t size, Language language) {
    CRCTable table;
    MakeCRCTable(table);
    bool seen[kSlotCount] = {};
    Chunk chunk;
    for (std::size_t offset = kSignatureSize;
         offset < size && ReadChunkAt(buffer, size, offset, chunk); offset += chunk.TotalSize()) {
        std::string name;
        if (chunk.Is("IHDR")) {
            name = "IHDR";
        } else if (chunk.Is("tEXt")) {
            const int slot = FindManagedSlot(chunk.data, chunk.length);
            if (slot < 0 || seen[slot]) continue;  // only the first chunk of a keyword counts
            seen[slot] = true;
            name = std::string("tEXt \"") + KeywordTable[slot] + "\"";
        } else {
            continue;
        }
        if (HasValidCRC(chunk, table)) continue;
        return language == Language::Japanese
                   ? Number(chunk.offset) + " バイト目の " + name + " チャンク"
                   : "the " + name + " chunk at byte " + Number(chunk.offset);
    }
    return {};
}
