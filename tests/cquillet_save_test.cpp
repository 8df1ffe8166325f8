/*
 * These tests write a source PNG, save it to a second path with a set of text records, and compare
 * the outcome with an expected chunk order or with bytes built separately. Together they fix which
 * chunks a save drops, where it puts the new ones, and that the rest passes through untouched. The
 * last test checks a prediction made without writing, and confirms it with a real save wherever it
 * says the file would stay the same.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/cquillet.h"
#include "platform/file_faults.h"
#include "png_builder.h"
#include "saving/png_write.h"

namespace {

// Slots not listed keep their default record. The order of the pairs does not matter, because each
// text is stored under its slot number.
TextRecords Records(std::initializer_list<std::pair<int, std::string>> used) {
    TextRecords records;
    for (const auto& [slot, text] : used) records[slot] = STextData{true, text};
    return records;
}

class SavePNG : public testing::Test {
  protected:
    // Saves source with the records and returns the written bytes ("" when not rcOK).
    std::string Save(const std::string& source, const TextRecords& records, int expected = rcOK) {
        WriteFileBytes(source_, source);
        // A new CQuillet for each save shows that nothing has to be loaded first: the result
        // depends on the source file and the records alone.
        EXPECT_EQ(CQuillet().SavePNG(source_, target_, records), expected);
        return ReadFileBytes(target_);
    }
    void TearDown() override { platform::SetFaultHook(nullptr); }

    TempDir dir_;
    std::string source_ = dir_.File("source.png");
    std::string target_ = dir_.File("target.png");
};

TEST_F(SavePNG, dropsManagedTextsAndWritesUsedSlotsAfterIHDR) {
    // The zTXt data needs its length spelled out, since a plain literal would end at the first
    // NUL: 7 letters, 2 NULs and 2 bytes make 11. This chunk stays although its keyword is
    // Comment, because SavePNG itself replaces only tEXt chunks with a slot's keyword.
    const std::string source = PngBuilder()
                                   .IHDR()
                                   .Text("Comment", "old 1")
                                   .Chunk("PLTE", "abc")
                                   .Text("Title", "old")
                                   .Text("Keywords", "kept")
                                   .Chunk("zTXt", std::string("Comment\0\0zz", 11))
                                   .Text("Comment", "old 2")
                                   .IDAT()
                                   .IEND()
                                   .Bytes();
    const std::string saved = Save(source, Records({{7, "src"}, {0, "new"}, {2, "(c)"}}));
    EXPECT_EQ(ChunkOrder(saved),
              "IHDR tEXt(Title) tEXt(Copyright) tEXt(Source) PLTE tEXt(Keywords) zTXt(Comment) "
              "IDAT IEND");
    EXPECT_EQ(UnmanagedChunks(saved), UnmanagedChunks(source));
}

TEST_F(SavePNG, writesTheChunkBytesExactly) {
    // The data length is 7 for the keyword, 1 for the NUL and 3 for the text, so 11: the CR is
    // gone before the length and the CRC are worked out.
    const std::string saved = Save(MinimalPng(), Records({{8, "a\r\nb"}}));
    const std::string expected = PngBuilder().IHDR().Text("Comment", "a\nb").IDAT().IEND().Bytes();
    EXPECT_EQ(saved, expected);  // D = K + 1 + 3, fresh CRC, big-endian fields
}

TEST_F(SavePNG, unusedOrEmptySlotsRemoveTheirKeyword) {
    const std::string source =
        PngBuilder().IHDR().Text("Title", "t").Text("Author", "a").IDAT().IEND().Bytes();
    // Two ways to say "no text": a used slot holding an empty string, and an unused slot whose
    // leftover text must be ignored.
    TextRecords records = Records({{0, ""}});
    records[1] = STextData{false, "not used"};
    EXPECT_EQ(ChunkOrder(Save(source, records)), "IHDR IDAT IEND");
}

TEST_F(SavePNG, convertsOnlyCRLFPairs) {
    // Conversion is one pass that never looks at its own output: in "\r\r\n" the first CR stays
    // and the pair behind it becomes LF, and the "\r\n" this leaves is not shortened again.
    struct Case {
        const char* name;
        std::string text, stored;
    } cases[] = {
        {"a CR LF pair", "a\r\nb", "a\nb"},
        {"a lone CR", "a\rb", "a\rb"},
        {"a lone LF", "a\nb", "a\nb"},
        {"a CR at the end", "end\r", "end\r"},
        {"a CR LF at the end", "end\r\n", "end\n"},
        {"a CR before a CR LF", "\r\r\n", "\r\n"},
        {"two CR LF pairs", "\r\n\r\n", "\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string saved = Save(MinimalPng(), Records({{9, c.text}}));
        EXPECT_EQ(saved, PngBuilder().IHDR().Text("Description", c.stored).IDAT().IEND().Bytes())
            << "text of " << c.text.size() << " bytes";
    }
}

TEST_F(SavePNG, textsGoAfterEveryIHDRAndChunksAfterIENDAreKept) {
    const std::string source = PngBuilder()
                                   .IHDR()
                                   .IDAT()
                                   .IHDR()
                                   .IEND()
                                   .Text("Title", "after the end: no decoder reads it")
                                   .Chunk("zzZz", "x")
                                   .Bytes();
    const std::string saved = Save(source, Records({{0, "t"}}));
    // The first two Titles are the new text, one per IHDR. The third is the source's own: past
    // IEND even a managed keyword is copied as it is.
    EXPECT_EQ(ChunkOrder(saved), "IHDR tEXt(Title) IDAT IHDR tEXt(Title) IEND tEXt(Title) zzZz");
    // Skips the four type letters and the four CRC bytes; IEND has no data between them.
    const std::size_t end = source.find("IEND") + 8;
    EXPECT_EQ(saved.substr(saved.find("IEND") + 8), source.substr(end));  // as it lay
}

TEST_F(SavePNG, withoutIHDRManagedTextsAreStillDropped) {
    const std::string source = PngBuilder().Text("Title", "old").IDAT().IEND().Bytes();
    // New texts are placed only behind an IHDR, so without one they are not written at all, and
    // the save still returns rcOK.
    EXPECT_EQ(ChunkOrder(Save(source, Records({{0, "new"}}))), "IDAT IEND");
}

TEST_F(SavePNG, classifiesLikeTheReaderWithoutTestingCRCs) {
    const std::string source = PngBuilder()
                                   .IHDR()
                                   .ChunkWithBadCRC("tEXt", std::string("Title\0bad", 9))
                                   .Chunk("tEXt", "Title")  // no NUL: unmanaged, kept
                                   .Text("title", "lower")
                                   .IEND()
                                   .Bytes();
    // With empty records nothing is added, so what remains shows how each chunk was classified.
    // The Title with the bad CRC is dropped like a good one; the one without a NUL and the
    // lower-case keyword are not managed texts.
    const std::string saved = Save(source, TextRecords{});
    EXPECT_EQ(ChunkOrder(saved), "IHDR tEXt(Title) tEXt(title) IEND");
    EXPECT_EQ(UnmanagedChunks(saved), UnmanagedChunks(source));
}

TEST_F(SavePNG, brokenFramingIsRefused) {
    const std::string png = MinimalPng();
    // A chunk takes at least 12 bytes (length, type, CRC), so eleven is the longest tail that can
    // never be one. A cut signature is rcBroken here, whereas the loader answers rcNotPNG to a
    // file that is too short.
    const std::pair<const char*, std::string> cases[] = {
        {"one byte after IEND", png + "x"},
        {"eleven bytes after IEND", png + std::string(11, 'x')},
        {"IEND cut off", png.substr(0, png.size() - 1)},
        {"inside the signature", png.substr(0, 7)},
    };
    for (const auto& [what, source] : cases) {
        SCOPED_TRACE(what);
        Save(source, TextRecords{}, rcBroken);
    }
}

TEST_F(SavePNG, ioFailuresAreReported) {
    EXPECT_EQ(CQuillet().SavePNG(dir_.File("missing.png"), target_, TextRecords{}), rcIOError);
    WriteFileBytes(source_, MinimalPng());
    EXPECT_EQ(CQuillet().SavePNG(source_, dir_.File("no/such/dir.png"), TextRecords{}), rcIOError);
    // Each round lets the earlier writes through and fails one later. A save with fewer than three
    // writes would return rcOK in the last round and fail the test, so the bound is tied to how
    // the writer divides its output.
    for (int failingWrite = 1; failingWrite <= 3; ++failingWrite) {
        int writes = 0;
        platform::SetFaultHook([&](platform::FileOp op, const std::string&) {
            return op == platform::FileOp::Write && ++writes == failingWrite ? ENOSPC : 0;
        });
        EXPECT_EQ(CQuillet().SavePNG(source_, target_, Records({{0, "t"}})), rcIOError)
            << "write " << failingWrite;
    }
}

TEST_F(SavePNG, saveThenLoad_roundTripsTheTexts) {
    TextRecords records;
    // Only texts that survive the trip: CR LF is stored as LF and comes back as CR LF, and a lone
    // CR is left alone. A lone LF would return as CR LF, so none is listed.
    const std::string texts[kSlotCount] = {"T", "A\r\nB", "",  "2000", "sw\r",
                                           "d", "w",      "s", "c",    "desc\r\n"};
    for (int slot = 0; slot < kSlotCount; ++slot) records[slot] = STextData{true, texts[slot]};
    Save(MinimalPng(), records);
    CQuillet loaded;
    ASSERT_EQ(loaded.LoadPNG(target_), rcOK);
    for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(loaded.Texts[slot], texts[slot]);
}

// Told without writing: the new file is the source byte for byte only when every chunk the
// save writes anew comes out as the source holds it, in its place.
TEST_F(SavePNG, tellsWhetherTheNewFileWouldBeTheSourceByteForByte) {
    const std::string written = PngBuilder().IHDR().Text("Title", "t").IDAT().IEND().Bytes();
    // Cutting off the signature leaves a bare chunk, the form in which added and replaced chunks
    // are handed over.
    const std::string prompt = PngBuilder().Text("prompt", "p").Bytes().substr(kSignatureSize);
    const struct {
        const char* name;
        std::string source;
        TextRecords records;
        bool same;
    } cases[] = {
        {"the texts where the writer puts them", written, Records({{0, "t"}}), true},
        {"a text changed", written, Records({{0, "u"}}), false},
        {"a text removed", written, Records({}), false},
        {"a text moved up to IHDR",
         PngBuilder().IHDR().Chunk("gAMA", "abcd").Text("Title", "t").IDAT().IEND().Bytes(),
         Records({{0, "t"}}), false},
        {"an iTXt for a tEXt", written,
         [] {
             TextRecords r = Records({{0, "t"}});
             r[0].Kind = TextKind::iTXt;
             return r;
         }(),
         false},
        {"a chunk dropped", written,
         [] {
             TextRecords r = Records({{0, "t"}});
             // Chunks are named by their offset in the source. IHDR takes 12 + 13 = 25 bytes and
             // the Title chunk 12 + 5 + 1 + 1 = 19, so IDAT starts at 8 + 25 + 19 = 52.
             r.DropChunk(kSignatureSize + 25 + 19);  // the IDAT
             return r;
         }(),
         true},  // a critical chunk is never dropped
        {"an ancillary chunk dropped",
         PngBuilder().IHDR().Chunk("gAMA", "abcd").IDAT().IEND().Bytes(),
         [] {
             TextRecords r;
             r.DropChunk(kSignatureSize + 25);
             return r;
         }(),
         false},
        {"a chunk added", written,
         [&] {
             TextRecords r = Records({{0, "t"}});
             r.addedChunks.push_back(prompt);
             return r;
         }(),
         false},
        {"another keyword rewritten as it was",
         PngBuilder().IHDR().Text("prompt", "p").IDAT().IEND().Bytes(),
         [&] {
             TextRecords r;
             // Offset 33 is the chunk right after IHDR. It is replaced by identical bytes in the
             // same place, so a rewrite alone does not count as a change.
             r.replacedChunks.push_back({kSignatureSize + 25, prompt});
             return r;
         }(),
         true},
        {"bytes after IEND", written + "junk", Records({{0, "t"}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(source_, c.source);
        EXPECT_EQ(WritesSourceAsItIs(SourceFile(source_), c.records), c.same);
        if (c.same) {
            EXPECT_EQ(Save(c.source, c.records), c.source);
        }
    }
    // A source that cannot be read must not be reported as unchanged.
    EXPECT_FALSE(WritesSourceAsItIs(SourceFile(dir_.File("missing.png")), Records({})));
}

}  // namespace
