/*
 * Checks the CRC-32 code against known values and the big-endian helpers against fixed bytes, the
 * two things PNG chunk framing rests on.
 */
#include <gtest/gtest.h>

#include <string>

#include "png/bytes.h"
#include "png/crc32.h"

namespace {

std::uint32_t Crc(const std::string& bytes) {
    CRCTable table;
    MakeCRCTable(table);
    return CRC32(table, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(Crc32, knownValues) {
    EXPECT_EQ(Crc(""), 0x00000000u);
    EXPECT_EQ(Crc("123456789"), 0xCBF43926u);  // the standard check value
    EXPECT_EQ(Crc("IEND"), 0xAE426082u);       // every PNG ends with it
}

// UpdateCRC leaves the start value of all ones and the final inversion to its caller, while CRC32
// does both. The intermediate value must go into the next call without being inverted.
TEST(Crc32, updateInPiecesEqualsWhole) {
    CRCTable table;
    MakeCRCTable(table);
    const std::string text = "The quick brown fox";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::uint32_t crc = UpdateCRC(table, 0xFFFFFFFFu, bytes, 7);
    crc = UpdateCRC(table, crc, bytes + 7, text.size() - 7) ^ 0xFFFFFFFFu;
    EXPECT_EQ(crc, Crc(text));
}

// Reading is proved on fixed bytes first, so it can then serve to check writing. The first byte is
// above 0x7F and would expose a sign extension.
TEST(BigEndian, readsAndWritesMostSignificantByteFirst) {
    const std::uint8_t bytes[] = {0x89, 0x50, 0x4E, 0x47};
    EXPECT_EQ(ReadU32BE(bytes), 0x89504E47u);
    std::uint8_t out[4];
    WriteU32BE(out, 0x0D0A1A0Au);
    EXPECT_EQ(ReadU32BE(out), 0x0D0A1A0Au);
}

}  // namespace
