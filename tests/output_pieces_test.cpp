// show's output made a piece at a time: whatever the size of the pieces, they join into the
// output made whole, and a long line split for decoding reads as the line decoded whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/byte_escapes.h"
#include "cli/chunk_format.h"
#include "cli/json_writer.h"
#include "cli/output_pieces.h"
#include "cli/show_command.h"
#include "cli/show_format.h"
#include "cli/text_display.h"
#include "editing/cquillet.h"
#include "png/text_chunks.h"
#include "png_builder.h"
#include "texts/other_contents.h"

namespace {

using namespace cli;

std::string Repeated(const std::string& unit, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += unit;
    return out;
}

// A line far longer than a piece of decoding (64 KiB), of characters of one, two and three
// bytes, tabs, escapes to be and bytes that do not decode; and a text of many short lines,
// empty ones, a lone CR and a line break at its end.
const std::string kLongLine = Repeated("ab\\x41 \xc3\xa9\xe6\x97\xa5/\t\xff", 30000);
const std::string kLines = "one\ntwo\r\n\n\nthree\rfour\n" + Repeated("line\n", 500);

std::string File(const TempDir& dir) {
    const std::string path = dir.File("long.png");
    WriteFileBytes(path, PngBuilder()
                             .IHDR()
                             .Text("Title", kLongLine)
                             .Text("Description", kLines)
                             .Text("Other", kLongLine)
                             .IDAT()
                             .IEND()
                             .Bytes());
    return path;
}

// The pieces an OutputPieces of `size` wrote, joined, and what it held at the end after them.
struct Joined {
    std::string text;
    OutputPieces out;
    explicit Joined(std::size_t size)
        : out([this](const std::string& piece) { text += piece; }, size) {}
    std::string All() {
        out.Flush();
        return text;
    }
};

TEST(OutputPieces, joinIntoTheOutputMadeWholeWhateverTheirSize) {
    TempDir dir;
    const std::string path = File(dir);
    CQuillet document;
    ASSERT_EQ(document.LoadPNG(path), rcOK);
    const std::string bytes = ReadFileBytes(path);
    std::vector<TextChunk> chunks;
    ForEachTextChunk(ChunkWalk(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                     [&](const TextChunk& chunk) { chunks.push_back(chunk); });
    ASSERT_EQ(chunks.size(), 3u);
    for (const EncodingChoice choice :
         {EncodingChoice{false, TextEncoding::Utf8}, kDefaultChoice}) {
        const std::string plain = FormatPlain(path, document, choice, {});
        const std::string json = FormatJsonFields(path, rcOK, document, choice, {});
        for (const std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{70000}}) {
            SCOPED_TRACE(size);
            Joined plainPieces(size);
            FormatPlain(path, document, choice, {}, plainPieces.out);
            EXPECT_EQ(plainPieces.All(), plain);
            Joined jsonPieces(size);
            FormatJsonFields(path, rcOK, document, choice, {}, jsonPieces.out);
            EXPECT_EQ(jsonPieces.All(), json);
            for (const TextChunk& chunk : chunks) {
                Joined chunkPlain(size);
                FormatChunkPlain(chunk, choice.named, chunkPlain.out);
                EXPECT_EQ(chunkPlain.All(), FormatChunkPlain(chunk, choice.named));
                Joined chunkJson(size);
                FormatChunkJson(chunk, choice.named, chunkJson.out);
                EXPECT_EQ(chunkJson.All(), FormatChunkJson(chunk, choice.named));
            }
        }
    }
}

// Each piece of a long line is decoded and escaped on its own; the line reads as it would whole.
TEST(OutputPieces, aLongLineReadsAsTheLineDecodedWhole) {
    const std::string loaded = kLongLine + "\r\n" + kLongLine;
    for (const TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::ShiftJis, TextEncoding::Latin1}) {
        OutputPieces fileText;
        AppendFileTextJson(loaded, encoding, fileText);
        EXPECT_EQ('"' + fileText.Take() + '"', JsonString(FileText(loaded, encoding)));
        const std::string stored = kLongLine + "\n" + kLongLine;
        OutputPieces storedText;
        AppendStoredTextJson(stored, encoding, storedText);
        EXPECT_EQ('"' + storedText.Take() + '"',
                  JsonString(EscapedUtf8(DecodeText(encoding, stored))));
        OutputPieces terminal;
        std::u16string visible;
        AppendDisplayLine(kLongLine, encoding, visible, terminal);
        EXPECT_EQ(terminal.Take(), DisplayText(DecodeText(encoding, kLongLine), visible));
    }
}

std::string Shown(const std::vector<std::string>& args) {
    const cli::ParseResult parsed = ParseArguments(args);
    EXPECT_EQ(parsed.error, "");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(cli::RunShow(parsed.arguments), 0);
    std::fflush(stdout);
    testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout();
}

// A text of many pieces of output goes out whole and in order.
TEST(OutputPieces, showWritesALongTextWholeAndInOrder) {
    TempDir dir;
    const std::string path = File(dir);
    CQuillet document;
    ASSERT_EQ(document.LoadPNG(path), rcOK);
    const std::string bytes = ReadFileBytes(path);
    const std::vector<std::u16string> other = OtherContentNames(
        ChunkWalk(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const EncodingChoice utf8{false, TextEncoding::Utf8};
    EXPECT_EQ(Shown({"show", "--encoding", "utf-8", path}),
              FormatPlain(path, document, utf8, other));
    EXPECT_EQ(Shown({"show", "--json", "--encoding", "utf-8", path}),
              "[\n" + FormatJson(path, rcOK, document, utf8, other) + "\n]\n");
    const std::string all = Shown({"show", "--all", "--json", "--encoding", "utf-8", path});
    const std::string body = JsonString(EscapedUtf8(DecodeText(TextEncoding::Utf8, kLines)));
    EXPECT_NE(all.find("\"text\":" + body), std::string::npos);
}

}  // namespace
