/*
 * Checks how PNG bytes are split into chunks and how header fields and text chunks end up in a
 * CPNGText. Most tests assemble a file with PngBuilder, parse it into a fresh object and look at
 * the result code, the header fields and the text slots, which are numbered by KeywordTable. The
 * last tests drive the chunk walkers directly to see which chunks they deliver and what fault they
 * report where they stop. Offsets and sizes there rest on the 67-byte file that MinimalPng
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "png/chunk.h"
#include "png/cpngtext.h"
#include "png_builder.h"

namespace {

// Keeps the parser together with its result code, because GetText hands out pointers and the
// object has to live while they are used.
struct Parsed {
    int result;
    CPNGText png;
};

Parsed ParseBytes(const std::string& bytes, int convert = 1) {
    Parsed parsed;
    parsed.result = parsed.png.Parse(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                     bytes.size(), convert);
    return parsed;
}

// Tells a slot that was never filled, "<null>", from one filled with an empty text, "". It returns
// a string of its own, so it can be called on a temporary Parsed.
std::string Slot(const Parsed& parsed, int slot) {
    const std::string* text = parsed.png.GetText(slot);
    return text ? *text : "<null>";
}

// PNG lengths are big-endian: 0x80000000 becomes the bytes 80 00 00 00. The braces build the
// string from four chars, so zero bytes stay in it.
std::string LengthField(std::uint32_t length) {
    return std::string{char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
}

struct ResultCase {
    // Also serves as the generated test name, so it may hold only letters, digits and underscores
    // and must be unique within the suite.
    const char* name;
    std::string bytes;
    int expected;
};

// GoogleTest finds this through the namespace of ResultCase and prints the name in place of a dump
// of the object's bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseResult : public testing::TestWithParam<ResultCase> {};

TEST_P(ParseResult, givesTheExpectedCode) {
    EXPECT_EQ(ParseBytes(GetParam().bytes).result, GetParam().expected);
}

// Holds no NUL, so building it from a plain literal keeps all 8 bytes.
const std::string kSignature = "\x89PNG\r\n\x1a\n";
const std::string kPng = MinimalPng();

// The smallest chunk takes 12 bytes: length, type and CRC. Cutting 13 of the 67 bytes thus leaves
// 21 for IDAT, which needs 22, and cutting one leaves 11 for IEND. A wrong CRC counts only for
// IHDR and for a tEXt chunk that would fill a slot; a second Title, an unknown keyword, a zTXt or
// an IDAT may have one. Literals with a NUL inside need their explicit length, or the string would
// end at the keyword.
INSTANTIATE_TEST_SUITE_P(
    Framing, ParseResult,
    testing::Values(
        ResultCase{"empty", "", rcNotPNG},
        ResultCase{"signatureOnly31Bytes", kSignature + std::string(23, '\0'), rcNotPNG},
        ResultCase{"wrongSignature", "\x89PNG\r\n\x1a\r" + kPng.substr(8), rcNotPNG},
        ResultCase{"minimal", kPng, rcOK},
        ResultCase{"noIHDR", PngBuilder().IDAT().IDAT().IEND().Bytes(), rcOK},
        ResultCase{"dataRunsPastEnd", kPng.substr(0, kPng.size() - 13), rcBroken},
        ResultCase{"crcRunsPastEnd", kPng.substr(0, kPng.size() - 1), rcBroken},
        ResultCase{"oneStrayByteAfterIEND", kPng + "x", rcBroken},
        ResultCase{"elevenStrayBytesAfterIEND", kPng + std::string(11, 'x'), rcBroken},
        ResultCase{"chunksAfterIENDAreWalked", kPng + ChunkBytes("zzZz", "after"), rcOK},
        ResultCase{"lengthOf2Pow31", kPng + LengthField(0x80000000u) + "IDAT" + "CRC!", rcBroken},
        ResultCase{"lengthOfAllOnes", kPng + LengthField(0xFFFFFFFFu) + "IDAT" + "CRC!", rcBroken},
        ResultCase{
            "badIHDRCRC",
            PngBuilder().ChunkWithBadCRC("IHDR", std::string(13, '\1')).IDAT().IEND().Bytes(),
            rcBadCRC},
        ResultCase{"badManagedTextCRC",
                   PngBuilder()
                       .IHDR()
                       .ChunkWithBadCRC("tEXt", std::string("Comment\0x", 9))
                       .IEND()
                       .Bytes(),
                   rcBadCRC},
        ResultCase{
            "badCRCOnUnmanagedTextIgnored",
            PngBuilder().IHDR().ChunkWithBadCRC("tEXt", std::string("title\0x", 7)).IEND().Bytes(),
            rcOK},
        ResultCase{
            "badCRCOnKeywordWithBlankIgnored",
            PngBuilder().IHDR().ChunkWithBadCRC("tEXt", std::string("Title \0x", 8)).IEND().Bytes(),
            rcOK},
        ResultCase{"badCRCOnNoNulTextIgnored",
                   PngBuilder().IHDR().ChunkWithBadCRC("tEXt", "Title").IEND().Bytes(), rcOK},
        ResultCase{"badCRCOnIDATIgnored",
                   PngBuilder().IHDR().ChunkWithBadCRC("IDAT", "xx").IEND().Bytes(), rcOK},
        ResultCase{"badCRCOnSecondTitleIgnored",
                   PngBuilder()
                       .IHDR()
                       .Text("Title", "one")
                       .ChunkWithBadCRC("tEXt", std::string("Title\0two", 9))
                       .IEND()
                       .Bytes(),
                   rcOK},
        ResultCase{"badCRCOnManagedZTXtIgnored",
                   PngBuilder()
                       .IHDR()
                       .ChunkWithBadCRC("zTXt", std::string("Title\0\0x", 8))
                       .IEND()
                       .Bytes(),
                   rcOK}),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

TEST(Parse, readsHeaderFieldsFromIHDR) {
    // Each field gets a different value, so two swapped fields would show. Interlace is the last
    // of the 13 bytes of IHDR, with the compression and filter bytes between it and the colour
    // type.
    const Parsed parsed = ParseBytes(PngBuilder().IHDR(640, 480, 16, 6, 1).IEND().Bytes());
    ASSERT_EQ(parsed.result, rcOK);
    EXPECT_EQ(parsed.png.Width, 640);
    EXPECT_EQ(parsed.png.Height, 480);
    EXPECT_EQ(parsed.png.BitDepth, 16);
    EXPECT_EQ(parsed.png.ColorType, 6);
    EXPECT_EQ(parsed.png.Interlace, 1);
}

// The fields are read as signed numbers: 0x80 becomes -128, 0xFE becomes -2 and a width of
// 0xFFFFFFFF becomes -1. None of this is an error, and the second IHDR replaces the 1 by 1 of the
// first.
TEST(Parse, headerBytesAreSignedAndTheLastIHDRWins) {
    const Parsed parsed =
        ParseBytes(PngBuilder().IHDR(1, 1).IHDR(0xFFFFFFFFu, 2, 0x80, 0xFF, 0xFE).IEND().Bytes());
    ASSERT_EQ(parsed.result, rcOK);
    EXPECT_EQ(parsed.png.Width, -1);
    EXPECT_EQ(parsed.png.Height, 2);
    EXPECT_EQ(parsed.png.BitDepth, -128);
    EXPECT_EQ(parsed.png.ColorType, -1);
    EXPECT_EQ(parsed.png.Interlace, -2);
}

// Chunk order is not enforced: a text ahead of IHDR is stored, and the header behind it is still
// read.
TEST(Parse, IHDRAfterTheTextsStillCounts) {
    const Parsed parsed = ParseBytes(PngBuilder().Text("Title", "t").IHDR(3, 4).IEND().Bytes());
    ASSERT_EQ(parsed.result, rcOK);
    EXPECT_EQ(parsed.png.Width, 3);
    EXPECT_EQ(Slot(parsed, 0), "t");
}

TEST(Parse, shortIHDRReadsNothingOutsideItsData) {
    // Width and height only: the missing bytes count as 0 and the CRC behind the data is not
    // taken for the bit depth. The builder's whole buffer is exactly the chunk list, so ASan
    // catches any read past it.
    const std::string data = std::string("\0\0\0\x05\0\0\0\x07\x08", 9);
    // IHDR goes behind IEND so that it is the last chunk and only its four CRC bytes follow the
    // data. The 9 bytes are width, height and bit depth, which leaves colour type and interlace to
    // come out as 0.
    const Parsed parsed = ParseBytes(PngBuilder().IEND().Chunk("IHDR", data).Bytes());
    ASSERT_EQ(parsed.result, rcOK);
    EXPECT_EQ(parsed.png.Width, 5);
    EXPECT_EQ(parsed.png.Height, 7);
    EXPECT_EQ(parsed.png.BitDepth, 8);
    EXPECT_EQ(parsed.png.ColorType, 0);
    EXPECT_EQ(parsed.png.Interlace, 0);
}

TEST(Parse, fillsEachManagedSlotFromItsKeyword) {
    PngBuilder builder;
    builder.IHDR();
    // Each text carries its own slot number, so a text that landed in a neighbouring slot would be
    // noticed.
    for (int slot = 0; slot < kSlotCount; ++slot)
        builder.Text(KeywordTable[slot], "text " + std::to_string(slot));
    const Parsed parsed = ParseBytes(builder.IEND().Bytes());
    ASSERT_EQ(parsed.result, rcOK);
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(Slot(parsed, slot), "text " + std::to_string(slot)) << KeywordTable[slot];
}

TEST(Parse, slotsStayNullWithoutTextsAndGetTextRejectsBadIndexes) {
    const Parsed parsed = ParseBytes(kPng);
    ASSERT_EQ(parsed.result, rcOK);
    // Runs from one below the first slot to one past the last, so both invalid ends are tried
    // along with the empty slots.
    for (int slot = -1; slot <= kSlotCount; ++slot) EXPECT_EQ(parsed.png.GetText(slot), nullptr);
}

// A slot counts as taken once its keyword has been seen, whatever the length of the text. Testing
// for an empty string instead would let "late" replace the empty Author.
TEST(Parse, firstChunkOfAKeywordWinsAndAnEmptyTextCountsAsFilled) {
    const Parsed parsed = ParseBytes(PngBuilder()
                                         .IHDR()
                                         .Text("Title", "first")
                                         .Text("Title", "second")
                                         .Text("Author", "")
                                         .Text("Author", "late")
                                         .IEND()
                                         .Bytes());
    ASSERT_EQ(parsed.result, rcOK);
    EXPECT_EQ(Slot(parsed, 0), "first");
    EXPECT_EQ(Slot(parsed, 1), "");
}

TEST(Parse, onlyExactKeywordsAreManaged) {
    // Keywords are compared byte for byte: a different case, a trailing blank or a missing space
    // makes another keyword. The iTXt data has five NULs because the one ending the keyword is
    // followed by compression flag, compression method, an empty language tag and an empty
    // translated keyword.
    const Parsed parsed = ParseBytes(PngBuilder()
                                         .IHDR()
                                         .Text("title", "lower")
                                         .Text("Title ", "blank")
                                         .Text("CreationTime", "no space")
                                         .Chunk("tEXt", "Title")  // no NUL: unmanaged
                                         .Chunk("zTXt", std::string("Title\0\0x", 8))
                                         .Chunk("iTXt", std::string("Title\0\0\0\0\0x", 11))
                                         .Text("Creation Time", "2000")
                                         .IEND()
                                         .Bytes());
    ASSERT_EQ(parsed.result, rcOK);
    EXPECT_EQ(Slot(parsed, 0), "<null>");
    EXPECT_EQ(Slot(parsed, 3), "2000");
    // The zTXt and iTXt Title are not read, but the document says they are there.
    EXPECT_TRUE(parsed.png.OtherTextChunks[0]);
    // Slot 3 was filled from a tEXt chunk, and no zTXt or iTXt carries its keyword.
    EXPECT_FALSE(parsed.png.OtherTextChunks[3]);
}

// With conversion on, each LF gets a CR in front without a look at the byte before it, so CR LF
// becomes CR CR LF while a lone CR stays. With conversion off the stored bytes come back
// unchanged. Only the NUL after the keyword separates; a later one belongs to the text.
TEST(Parse, lineEndsGetACRWhenConverting) {
    struct Case {
        const char* name;
        std::string stored, loaded;
    } cases[] = {
        {"a lone LF", "a\nb", "a\r\nb"},
        {"a CR LF pair", "a\r\nb", "a\r\r\nb"},
        {"a lone CR", "a\rb", "a\rb"},
        {"two LFs", "\n\n", "\r\n\r\n"},
        {"an LF at the end", "end\n", "end\r\n"},
        {"a NUL inside", std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = PngBuilder().IHDR().Text("Comment", c.stored).IEND().Bytes();
        EXPECT_EQ(Slot(ParseBytes(png, 1), 8), c.loaded);
        EXPECT_EQ(Slot(ParseBytes(png, 0), 8), c.stored);
    }
}

TEST(Parse, aFailedParseAfterAGoodOneStartsFromCleared) {
    // One object is used for both calls, unlike in ParseBytes, because the point is what the first
    // parse leaves behind. Without clearing, a caller would see the old size and title after a
    // failure.
    CPNGText png;
    const std::string good = PngBuilder().IHDR(9, 9).Text("Title", "t").IEND().Bytes();
    ASSERT_EQ(png.Parse(reinterpret_cast<const std::uint8_t*>(good.data()), good.size(), 1), rcOK);
    // At 40 bytes it is long enough for the signature check, so it is refused for its content and
    // not for its length.
    const std::string notPng(40, 'x');
    EXPECT_EQ(png.Parse(reinterpret_cast<const std::uint8_t*>(notPng.data()), notPng.size(), 1),
              rcNotPNG);
    EXPECT_EQ(png.Width, 0);
    EXPECT_EQ(png.GetText(0), nullptr);
}

TEST(StoreText, refusesSlotsOutsideTheTable) {
    CPNGText png;
    // Seven bytes: the keyword, its NUL and the one-byte text "x". The slot is passed in
    // separately, and kSlotCount is the first index past the table.
    const std::string data("Title\0x", 7);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    EXPECT_EQ(png.StoreText(bytes, 7, 1, kSlotCount), rcBroken);
    EXPECT_EQ(png.StoreText(bytes, 7, 1, 0), rcOK);
    EXPECT_EQ(*png.GetText(0), "x");
}

// The return value is 0 for a match and 1 for a refusal, so it must not be read as a bool. The
// data is 8 signature bytes and 24 zeros, exactly 32, and offering one byte less is enough to be
// refused.
TEST(CheckSignature, needs32BytesAndTheSignature) {
    const std::string png = kSignature + std::string(24, '\0');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.data());
    EXPECT_EQ(CPNGText::CheckSignature(bytes, 32), 0);
    EXPECT_EQ(CPNGText::CheckSignature(bytes, 31), 1);
}

// Points into the string, so the string must outlive the pointer and stay unchanged.
const std::uint8_t* Bytes(const std::string& bytes) {
    return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

TEST(ChunkWalk, givesEachWholeChunkThenWhereTheChunksStopAsData) {
    const std::string good = MinimalPng();  // IHDR at 8, IDAT at 33, IEND at 55; 67 bytes
    struct Case {
        const char* what;
        std::string bytes;
        int chunks;
        FramingFault fault;
    };
    using Kind = FramingFaultKind;
    // A fault holds kind, offset, declared length and bytes left. With fewer than 12 bytes left no
    // length is read and it stays 0. Otherwise a length of 2^31 or more is OverLimit, even though
    // it would not fit either, and a smaller one that does not fit is PastEnd. With 16 bytes left,
    // a length of 16 needs 28 and fails, while a length of 4 needs exactly 16 and ends the walk at
    // 67 + 16 = 83.
    const Case cases[] = {
        {"filled", good, 3, {Kind::None, 67, 0, 0}},
        {"only the signature", good.substr(0, 8), 0, {Kind::None, 8, 0, 0}},
        {"inside the signature", good.substr(0, 7), 0, {Kind::ShortFile, 8, 0, 0}},
        {"one byte more", good + "x", 3, {Kind::ShortTail, 67, 0, 1}},
        {"eleven bytes more", good + std::string(11, 'x'), 3, {Kind::ShortTail, 67, 0, 11}},
        {"IEND cut off", good.substr(0, 66), 2, {Kind::ShortTail, 55, 0, 11}},
        {"a length past the end",
         good + std::string("\0\0\0\x10tEXt", 8) + std::string(8, 'x'),
         3,
         {Kind::PastEnd, 67, 16, 16}},
        {"a length of 2^31",
         good + std::string("\x80\0\0\0tEXt", 8) + std::string(8, 'x'),
         3,
         {Kind::OverLimit, 67, 0x80000000u, 16}},
        {"the longest length there is",
         good + std::string("\xFF\xFF\xFF\xFFtEXt", 8) + "1234",
         3,
         {Kind::OverLimit, 67, 0xFFFFFFFFu, 12}},
        {"a length that just fits",
         good + std::string("\0\0\0\x04tEXt", 8) + "12345678",
         4,
         {Kind::None, 83, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChunkWalk walk(Bytes(c.bytes), c.bytes.size());
        Chunk chunk;
        int chunks = 0;
        // Follows the chunks to prove that they join without gaps: 8 + 25 = 33, 33 + 22 = 55, 55 +
        // 12 = 67.
        std::size_t end = kSignatureSize;
        while (walk.Next(chunk)) {
            EXPECT_EQ(chunk.offset, end);
            end = chunk.offset + chunk.TotalSize();
            ++chunks;
        }
        EXPECT_EQ(chunks, c.chunks);
        EXPECT_EQ(walk.Filled(), c.fault.kind == Kind::None);
        EXPECT_EQ(walk.Fault().kind, c.fault.kind);
        EXPECT_EQ(walk.Fault().offset, c.fault.offset);
        EXPECT_EQ(walk.Fault().length, c.fault.length);
        EXPECT_EQ(walk.Fault().left, c.fault.left);
        EXPECT_FALSE(walk.Next(chunk));  // the end stays the end
    }
}

// The walk asks for a chunk's length and type only where its framing lies inside the file, and
// a reader that cannot give them ends it there.
TEST(ChunkFrames, readsAHeaderOnlyWhereTheChunkHasRoomAndStopsWhereItCannot) {
    const std::string png = MinimalPng() + std::string(11, 'x');
    std::vector<std::uint64_t> asked;
    // The callback hands back the header through its reference parameter and returns false when it
    // cannot supply one. It notes each offset before answering, so the list shows the requests
    // that failed too.
    ChunkFrames frames(png.size(), [&](std::uint64_t offset, const std::uint8_t*& header) {
        asked.push_back(offset);
        header = Bytes(png) + offset;
        return offset != 55;  // IEND's header cannot be read
    });
    ChunkFrame frame;
    while (frames.Next(frame)) EXPECT_TRUE(frame.Is("IHDR") || frame.Is("IDAT"));
    // 55 is in the list because the walk did ask for IEND's header; the refusal then ends it with
    // the fault at that offset.
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{8, 33, 55}));
    EXPECT_EQ(frames.Fault().kind, FramingFaultKind::Unreadable);
    EXPECT_EQ(frames.Fault().offset, 55u);
    // Both callbacks write to the same list, so the offsets of the first walk have to go before
    // the second starts.
    asked.clear();
    ChunkFrames whole(png.size(), [&](std::uint64_t offset, const std::uint8_t*& header) {
        asked.push_back(offset);
        header = Bytes(png) + offset;
        return true;
    });
    // The body is empty because only the requests and the final fault are of interest.
    while (whole.Next(frame)) {
    }
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{8, 33, 55}));  // never the 11 bytes at 67
    // At offset 67 only 11 bytes remain, one short of the smallest chunk, so the fault comes from
    // the file size alone.
    EXPECT_EQ(whole.Fault().kind, FramingFaultKind::ShortTail);
}

}  // namespace
