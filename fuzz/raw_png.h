// A second, deliberately naive reading of the PNG chunk layout, kept apart from the core so
// the fuzz targets can judge the core's output by something other than the core itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rawpng {

inline constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

struct RawChunk {
    std::string_view type;
    std::string_view data;
    std::string_view whole;  // length, type, data and CRC as stored
    std::uint32_t storedCRC = 0;
    bool afterEnd = false;  // after the first IEND, which no decoder reads past
};

// Splits everything after the first eight bytes into chunks. False unless the chunks fill the
// rest exactly (the first eight bytes are not looked at).
bool SplitChunks(std::string_view png, std::vector<RawChunk>& chunks);

// Bit-at-a-time CRC-32 of type and data, slow and independent of the core's table.
std::uint32_t ChunkCRC(std::string_view type, std::string_view data);

// A whole chunk with its length and a fresh CRC.
std::string MakeChunk(std::string_view type, std::string_view data);

// The slot of a tEXt chunk before the first IEND whose keyword is one of the ten managed ones,
// else -1.
int ManagedSlot(const RawChunk& chunk);

extern const char* const kKeywords[10];

// A text as loading gives it back: a CR before every LF.
std::string WithCRs(const std::string& text);

}  // namespace rawpng
