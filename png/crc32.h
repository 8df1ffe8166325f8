// The CRC-32 of PNG chunks: reflected polynomial 0xEDB88320, preset to all ones, complemented.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using CRCTable = std::array<std::uint32_t, 256>;

void MakeCRCTable(CRCTable& table);

// Runs the table over a byte run, continuing from crc (no presetting, no complement).
std::uint32_t UpdateCRC(const CRCTable& table, std::uint32_t crc, const std::uint8_t* data,
                        std::size_t length);

// The finished CRC of a byte run.
inline std::uint32_t CRC32(const CRCTable& table, const std::uint8_t* data, std::size_t length) {
    return UpdateCRC(table, 0xFFFFFFFFu, data, length) ^ 0xFFFFFFFFu;
}
