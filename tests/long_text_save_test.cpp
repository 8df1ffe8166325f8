// A save of a long text: its chunks are made a piece at a time while they are written, and the
// check reads the written text back a piece at a time. Either must give exactly what the text
// made whole gives, and the check must still refuse a text that differs anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/mapped_read.h"
#include "loading/png_read.h"
#include "png/keyword_table.h"
#include "png_builder.h"
#include "save_by_path.h"
#include "saving/png_write.h"
#include "saving/text_chunk_stream.h"

namespace {

using namespace std::string_literals;

std::string Repeated(const std::string& unit, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += unit;
    return out;
}

// The text as loaded: a CR before each LF the chunk stores, a lone CR, a CR at the very end.
std::string LoadedText(std::size_t lines) {
    return Repeated("a line of text\r\n\r\n\rx", lines) + "\r";
}

std::string StoredForm(const std::string& loaded) {
    std::string stored;
    for (std::size_t i = 0; i < loaded.size(); ++i)
        if (!(loaded[i] == '\r' && i + 1 < loaded.size() && loaded[i + 1] == '\n'))
            stored += loaded[i];
    return stored;
}

TEST(TextChunkStream, givesTheChunksMadeWholeWhateverTheSizeOfItsPieces) {
    TextRecords records;
    records[0] = STextData{true, LoadedText(50)};
    records[2] = STextData{true, "\r\n", TextKind::iTXt};
    records[3] = STextData{true, ""};  // written as no chunk
    records[5] = STextData{false, "unused"};
    records[9] = STextData{true, LoadedText(3), TextKind::iTXt};
    // An iTXt's fields kept from the file, longer than any keyword.
    records[9].Language = "de-CH";
    records[9].TranslatedKeyword = Repeated("Beschreibung ", 20);
    std::string whole;
    ASSERT_EQ(MakeTextChunks(records, whole), rcOK);
    EXPECT_NE(whole.find("iTXtDescription\0\0\0de-CH\0"s + records[9].TranslatedKeyword + '\0' +
                         StoredForm(records[9].Text)),
              std::string::npos);
    for (const std::size_t size : {std::size_t{1}, std::size_t{5}, std::size_t{4096}}) {
        SCOPED_TRACE(size);
        TextChunkStream stream(records);
        EXPECT_EQ(stream.Size(), whole.size());
        std::vector<std::uint8_t> piece(size);
        std::string joined;
        for (std::size_t n = stream.Fill(piece.data(), size); n > 0;
             n = stream.Fill(piece.data(), size))
            joined.append(reinterpret_cast<const char*>(piece.data()), n);
        EXPECT_EQ(joined, whole);
        EXPECT_EQ(stream.Fill(piece.data(), size), 0u);  // and nothing after the end
    }
}

// The chunks of a text this long are made while they are written (4 MiB and more).
const std::string kLong = LoadedText(320000);

std::string Source() {
    return PngBuilder().IHDR().Text("Title", "old").Chunk("tIME", "1234567").IDAT().IEND().Bytes();
}

std::string International(const std::string& keyword, const std::string& stored) {
    return keyword + std::string("\0\0\0\0\0", 5) + stored;
}

// What saving the long text as `kind` into Source() must give, with `stored` as its text.
std::string Saved(TextKind kind, const std::string& stored) {
    PngBuilder png;
    png.IHDR();
    if (kind == TextKind::tEXt) {
        png.Text("Title", stored);
    } else {
        png.Chunk("iTXt", International("Title", stored));
    }
    return png.Chunk("tIME", "1234567").IDAT().IEND().Bytes();
}

FileBytes Loaded(const std::string& path, LoadWay way) {
    const LoadWay was = CurrentLoadWay();
    SetLoadWay(way);
    FileBytes loaded;
    OpenedFile notYet;
    EXPECT_TRUE(ReadPNGFile(path, notYet, loaded).Ok());
    SetLoadWay(was);
    return loaded;
}

TEST(LongTextSave, writesTheFileTheTextMadeWholeGivesAndTheCheckRefusesAnyOther) {
    TempDir dir;
    const std::string source = dir.File("source.png");
    const std::string saved = dir.File("saved.png");
    WriteFileBytes(source, Source());
    const std::string stored = StoredForm(kLong);
    std::string changed = stored;
    changed[changed.size() / 2] ^= 1;
    for (const LoadWay way : {LoadWay::ReadAll, LoadWay::Map}) {
        const FileBytes loaded = Loaded(source, way);
        for (const TextKind kind : {TextKind::tEXt, TextKind::iTXt}) {
            SCOPED_TRACE(std::string(KindName(kind)) + (way == LoadWay::Map ? " mapped" : ""));
            TextRecords records;
            records[0] = STextData{true, kLong, kind};
            ASSERT_TRUE(WriteNewFile(SourceBytes{source, loaded}, saved, records).Ok());
            EXPECT_TRUE(ReadFileBytes(saved) == Saved(kind, stored));
            EXPECT_TRUE(CheckSavedPath(SourceBytes{source, loaded}, saved, records).Ok());
            const std::string others[] = {
                Saved(kind, changed), Saved(kind, stored.substr(1)), Saved(kind, stored + "x"),
                Saved(kind == TextKind::tEXt ? TextKind::iTXt : TextKind::tEXt, stored)};
            for (const std::string& other : others) {
                WriteFileBytes(saved, other);
                EXPECT_EQ(CheckSavedPath(SourceBytes{source, loaded}, saved, records).step,
                          Step::CheckNew);
            }
        }
    }
}

}  // namespace
