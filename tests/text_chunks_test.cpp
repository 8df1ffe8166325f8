// The text chunks as show --all and the window's list read them: the compressed texts of one
// file share one budget for what they inflate to.
#include <zlib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "png/cpngtext.h"
#include "png/inflate.h"
#include "png/keyword_table.h"
#include "png/text_chunks.h"
#include "png_builder.h"

namespace {

std::string Deflated(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string stream(size, '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
              reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
    stream.resize(size);
    return stream;
}

std::vector<TextChunk> ReadAll(const std::string& png) {
    std::vector<TextChunk> chunks;
    ForEachTextChunk(ChunkWalk(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()),
                     [&](const TextChunk& chunk) { chunks.push_back(chunk); });
    return chunks;
}

// Each chunk alone stays under the ceiling of one; together they pass the file's budget, and
// what is past it is not inflated further, with the size it is stored in. A plain text costs
// the budget nothing.
TEST(ForEachTextChunk, theCompressedTextsOfAFileShareOneBudget) {
    const std::size_t each = kMaxInflatedPerFile / 4 - 1;  // four fit, with a few bytes to spare
    const std::string stream = Deflated(std::string(each, 'a'));
    PngBuilder png;
    png.IHDR();
    for (int i = 0; i < 6; ++i) png.Chunk("zTXt", std::string("Bomb\0\0", 6) + stream);
    png.Text("Title", "plain").Chunk("zTXt", std::string("Small\0\0", 7) + Deflated("ab")).IEND();
    const std::vector<TextChunk> chunks = ReadAll(png.Bytes());
    ASSERT_EQ(chunks.size(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chunks[i].status, TextChunk::Status::Ok);
        EXPECT_EQ(chunks[i].text.size(), each);
    }
    for (std::size_t i = 4; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chunks[i].status, TextChunk::Status::TooLarge);
        EXPECT_TRUE(chunks[i].pastFileBudget);
        EXPECT_EQ(chunks[i].storedSize, stream.size());
        EXPECT_TRUE(chunks[i].text.empty());
    }
    EXPECT_EQ(chunks[6].text, "plain");
    EXPECT_EQ(chunks[7].status, TextChunk::Status::Ok);  // 4 bytes of the budget were left
    EXPECT_EQ(chunks[7].text, "ab");

    // One too large on its own says so, whatever the budget.
    const std::string bomb = Deflated(std::string(kMaxInflatedSize + 1, '\0'));
    const std::vector<TextChunk> alone =
        ReadAll(PngBuilder().IHDR().Chunk("zTXt", std::string("B\0\0", 3) + bomb).IEND().Bytes());
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].status, TextChunk::Status::TooLarge);
    EXPECT_FALSE(alone[0].pastFileBudget);
}

// Loading reads the first zTXt and iTXt copy of each of the ten within the same budget for the
// file: copies past it are noted but not read, as a single chunk past the ceiling is not.
TEST(CPNGText, theCopiesItReadsShareTheFilesBudget) {
    const std::size_t each = kMaxInflatedPerFile / 4 - 1;  // four fit, with a few bytes to spare
    const std::string stream = Deflated(std::string(each, 'a'));
    const char* const keywords[] = {"Title", "Author", "Comment"};
    PngBuilder png;
    png.IHDR();
    for (const char* keyword : keywords) {
        png.Chunk("zTXt", keyword + std::string("\0\0", 2) + stream);
        png.Chunk("iTXt", keyword + std::string("\0\1\0\0\0", 5) + stream);
    }
    png.Chunk("zTXt", std::string("Source\0\0", 8) + Deflated("ab")).IEND();
    CPNGText parsed;
    const std::string& bytes = png.Bytes();
    ASSERT_EQ(parsed.Parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 1),
              rcOK);
    const int slots[] = {FindSlotByKeyword("Title"), FindSlotByKeyword("Author"),
                         FindSlotByKeyword("Comment")};
    for (const int slot : slots) EXPECT_TRUE(parsed.OtherTextChunks[slot]);
    for (const int slot : {slots[0], slots[1]}) {  // the first four copies in file order
        ASSERT_TRUE(parsed.CompressedTexts[slot].has_value());
        EXPECT_EQ(parsed.CompressedTexts[slot]->size(), each);
        ASSERT_TRUE(parsed.InternationalTexts[slot].has_value());
        EXPECT_EQ(parsed.InternationalTexts[slot]->size(), each);
    }
    EXPECT_FALSE(parsed.CompressedTexts[slots[2]].has_value());
    EXPECT_FALSE(parsed.InternationalTexts[slots[2]].has_value());
    EXPECT_EQ(parsed.CompressedTexts[FindSlotByKeyword("Source")], "ab");  // 4 bytes were left
}

}  // namespace
