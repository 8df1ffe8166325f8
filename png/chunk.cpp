#include "png/chunk.h"

#include "png/keyword_table.h"

const std::uint8_t kPNGSignature[kSignatureSize] = {137, 80, 78, 71, 13, 10, 26, 10};

bool HasValidCRC(const Chunk& chunk, const CRCTable& table) {
    return CRC32(table, chunk.type, std::size_t{4} + chunk.length) == chunk.storedCRC;
}

namespace {

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

std::string DescribeShortTail(const FramingFault& fault, bool ja) {
    const std::uint64_t left = fault.left;
    if (ja)
        return Number(fault.offset) + " バイト目からの " + Number(left) +
               " バイトがチャンクになっていない (最後のチャンクの後に付け足されたか、"
               "ファイルが途中で切れている)";
    return Number(left) + (left == 1 ? " byte" : " bytes") + " from byte " + Number(fault.offset) +
           (left == 1 ? " on that is" : " on that are") +
           " no whole chunk (bytes added after the last chunk, or a file cut off)";
}

std::string DescribeOverLimit(const FramingFault& fault, bool ja) {
    return ja ? Number(fault.offset) + " バイト目のチャンクの長さ " + Number(fault.length) +
                    " バイトは PNG の上限を超えている"
              : "the chunk at byte " + Number(fault.offset) + " claims a length of " +
                    Number(fault.length) + " bytes, more than PNG allows";
}

std::string DescribePastEnd(const FramingFault& fault, bool ja) {
    const std::uint64_t room = fault.left - kChunkOverhead;
    return ja ? Number(fault.offset) + " バイト目のチャンクの長さは " + Number(fault.length) +
                    " バイトだが、ファイルには残り " + Number(room) + " バイトしかない"
              : "the chunk at byte " + Number(fault.offset) + " claims " + Number(fault.length) +
                    " bytes, but only " + Number(room) + " are left in the file";
}

}  // namespace

std::string DescribeFramingFault(const FramingFault& fault, Language language) {
    const bool ja = language == Language::Japanese;
    switch (fault.kind) {
        case FramingFaultKind::None:
            return {};
        case FramingFaultKind::ShortFile:
            return ja ? "ファイルが PNG のシグネチャより短い"
                      : "the file is shorter than the PNG signature";
        case FramingFaultKind::ShortTail:
            return DescribeShortTail(fault, ja);
        case FramingFaultKind::OverLimit:
            return DescribeOverLimit(fault, ja);
        case FramingFaultKind::PastEnd:
            return DescribePastEnd(fault, ja);
        case FramingFaultKind::Unreadable:
            return ja ? Number(fault.offset) + " バイト目のチャンクを読めない"
                      : "the chunk at byte " + Number(fault.offset) + " could not be read";
    }
    return {};
}

std::string DescribeFramingFault(const std::uint8_t* buffer, std::size_t size, Language language) {
    ChunkWalk walk(buffer, size);
    Chunk chunk;
    while (walk.Next(chunk)) {
    }
    return DescribeFramingFault(walk.Fault(), language);
}

std::string DescribeCRCFault(const std::uint8_t* buffer, std::size_t size, Language language) {
    CRCTable table;
    MakeCRCTable(table);
    bool seen[kSlotCount] = {};
    ChunkWalk walk(buffer, size);
    Chunk chunk;
    while (walk.Next(chunk)) {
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
