/*
 * Builds a table with one entry per byte value, then uses it to advance a CRC a whole byte at a
 * time instead of bit by bit.
 */
#include "png/crc32.h"

void MakeCRCTable(CRCTable& table) {
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
}

std::uint32_t UpdateCRC(const CRCTable& table, std::uint32_t crc, const std::uint8_t* data,
                        std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc;
}
