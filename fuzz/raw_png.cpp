/*
 * Cuts a PNG's bytes into chunks and builds whole chunks from a type and data. SplitChunks makes
 * records that view the caller's bytes, so those bytes must outlive the records. It keeps the
 * stored CRC without judging it; a caller compares it with ChunkCRC.
 */
#include "raw_png.h"

namespace rawpng {
namespace {

std::uint32_t ReadBE(std::string_view bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

std::string WriteBE(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

// Takes and returns the bare CRC register, so ChunkCRC can run type and data through it as one
// sequence and invert once at the end.
std::uint32_t Feed(std::uint32_t crc, std::string_view bytes) {
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // The mask is all ones when the low bit is set, else zero.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

}  // namespace

const char* const kKeywords[10] = {"Title",    "Author",     "Copyright", "Creation Time",
                                   "Software", "Disclaimer", "Warning",   "Source",
                                   "Comment",  "Description"};

bool SplitChunks(std::string_view png, std::vector<RawChunk>& chunks) {
    chunks.clear();
    if (png.size() < kSignature.size()) return false;
    std::string_view rest = png.substr(kSignature.size());
    bool passedEnd = false;
    while (!rest.empty()) {
        // Length, type and CRC take 12 bytes even without data; checking that first keeps the
        // subtraction below from wrapping.
        if (rest.size() < 12) return false;
        const std::uint64_t length = ReadBE(rest);
        if (length > rest.size() - 12) return false;
        RawChunk chunk;
        chunk.type = rest.substr(4, 4);
        chunk.data = rest.substr(8, length);
        chunk.whole = rest.substr(0, 12 + length);
        chunk.storedCRC = ReadBE(rest.substr(8 + length, 4));
        // Taken before passedEnd changes, so the first IEND itself does not count as after the
        // end.
        chunk.afterEnd = passedEnd;
        passedEnd = passedEnd || chunk.type == "IEND";
        chunks.push_back(chunk);
        rest.remove_prefix(12 + length);
    }
    return true;
}

std::uint32_t ChunkCRC(std::string_view type, std::string_view data) {
    return ~Feed(Feed(0xFFFFFFFFu, type), data);
}

std::string MakeChunk(std::string_view type, std::string_view data) {
    return WriteBE(static_cast<std::uint32_t>(data.size())) + std::string(type) +
           std::string(data) + WriteBE(ChunkCRC(type, data));
}

int ManagedSlot(const RawChunk& chunk) {
    if (chunk.type != "tEXt" || chunk.afterEnd) return -1;
    const std::size_t nul = chunk.data.find('\0');
    if (nul == std::string_view::npos) return -1;
    for (int slot = 0; slot < 10; ++slot)
        if (chunk.data.substr(0, nul) == kKeywords[slot]) return slot;
    return -1;
}

// A CR already there is not looked at: CR LF comes out as CR CR LF.
std::string WithCRs(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace rawpng
