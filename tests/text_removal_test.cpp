// Removing texts: which chunks a removal by keyword or a strip takes, the save that leaves them
// out and keeps every other chunk byte for byte, and the read-back check that knows they are
// meant to be gone. Also the list of other texts a window shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/cquillet.h"
#include "editing/edit_files.h"
#include "generated_image.h"
#include "loading/png_read.h"
#include "png_builder.h"
#include "reasons/reason_text.h"
#include "save_by_path.h"
#include "saving/save_check.h"
#include "saving/save_path.h"
#include "texts/other_texts.h"
#include "texts/text_removal.h"

namespace {

using namespace std::string_literals;
using E = TextEncoding;

// Builds PNGs in memory and checks removals at three levels. The PlanRemoval tests walk the bytes
// and compare the chunk offsets a request would take, with no file involved. The RemovalSave tests
// send the same kind of request through EditFiles and compare the saved chunks. The CheckSavedFile
// test hands dropped offsets in TextRecords to both the check and the writer, which have to agree
// on them. The last test covers the listing, whose offsets name the chunks of the other texts.
TextRemoval Named(std::vector<std::string> keywords) {
    TextRemoval removal;
    removal.keywords = std::move(keywords);
    return removal;
}

// A strip needs no keywords: it goes by chunk type, and so also takes chunks without a keyword,
// such as eXIf.
TextRemoval Stripped() {
    TextRemoval removal;
    removal.strip = true;
    return removal;
}

// Each test gets its own directory and file. Save writes the source image again on each call, so a
// test can loop over many removals without one building on the result of another.
class RemovalSave : public testing::Test {
  protected:
    // Saves GeneratedImage() with the removal and `changes` set over it, through the batch edit
    // the command line runs; returns the saved bytes.
    std::string Save(const TextRemoval& removal, SlotChanges changes = {}) {
        // Starts from the full image every time; otherwise a second call would find the chunks
        // already gone.
        WriteFileBytes(path_, GeneratedImage());
        EditOptions options;
        options.files = {path_};
        // One set of changes for the one file. By default it is empty, which leaves the removal as
        // the only thing to do.
        options.changes = {changes};
        options.removal = removal;
        // Named outright, so the result does not depend on the default of the options.
        options.encoding = TextEncoding::ShiftJis;
        options.backup = false;
        ExpectSaved progress;
        EditFiles(options, progress);  // a file it leaves alone is as good as saved unchanged
        return ReadFileBytes(path_);
    }

    // Every step of the edit succeeds.
    class ExpectSaved : public EditProgress {
      public:
        bool StopRequested() const override { return false; }
        // Nothing else should hold the file during a test, so having to wait for it is a failure.
        void Waiting(const std::string& file) override { ADD_FAILURE() << "waited for " << file; }
        void Checked(const FileResult& result) override {
            // Printing the reason makes a failure tell what went wrong and not only that something
            // did.
            EXPECT_TRUE(result.outcome.Ok()) << DescribeReason(result.outcome);
            EXPECT_FALSE(result.Failed());
        }
        void Committed(const std::string&, const Outcome& outcome) override {
            EXPECT_TRUE(outcome.Ok()) << DescribeReason(outcome);
        }
        void CopyKept(const std::string&, const std::string& copy) override {
            ADD_FAILURE() << "kept " << copy;
        }
    };

    // Must stay declared before path_: members are initialised in the order of declaration, and
    // path_ is made from dir_.
    TempDir dir_;
    std::string path_ = dir_.File("generated.png");
};

// Every chunk of `saved` but its managed tEXt ones is a chunk of the source, in order.
std::vector<std::string> Without(const std::vector<std::string>& chunks,
                                 const std::vector<std::string>& types) {
    std::vector<std::string> kept;
    for (const std::string& chunk : chunks) {
        bool dropped = false;
        // A chunk starts with its four-byte length, so its type begins at index 4. "tEXtprompt"
        // there means type and keyword match, while "tEXt" alone takes every chunk of that type.
        // The same letters deeper in the data give a higher index and do not count.
        for (const std::string& prefix : types) dropped = dropped || chunk.find(prefix) == 4;
        if (!dropped) kept.push_back(chunk);
    }
    return kept;
}

// Every row is checked twice: the order of all chunks shows what is gone, and the bytes of the
// unmanaged chunks show that the rest was not altered.
TEST_F(RemovalSave, takesExactlyTheNamedChunksAndKeepsEveryOtherByteInOrder) {
    // The order with nothing removed. The rows that take something expect this list with their own
    // chunks left out and nothing moved.
    const std::string all =
        "IHDR tEXt(Title) gAMA tEXt(parameters) tEXt(prompt) tEXt(workflow) iTXt(Title) "
        "iTXt(XML:com.adobe.xmp) zTXt(Comment) eXIf pHYs quIt IDAT IEND";
    const struct {
        const char* name;
        TextRemoval removal;
        std::string order;
        // The tEXt copies of the ten are not listed, since UnmanagedChunks leaves them out.
        // Removing Title therefore names only "iTXtTitle" here, and the loss of its tEXt shows in
        // `order`.
        std::vector<std::string> gone;  // type and keyword of the unmanaged chunks removed
    } cases[] = {
        {"nothing", {}, all, {}},
        {"a generator's keyword",
         Named({"parameters"}),
         "IHDR tEXt(Title) gAMA tEXt(prompt) tEXt(workflow) iTXt(Title) iTXt(XML:com.adobe.xmp) "
         "zTXt(Comment) eXIf pHYs quIt IDAT IEND",
         {"tEXtparameters"}},
        {"two keywords",
         Named({"prompt", "workflow"}),
         "IHDR tEXt(Title) gAMA tEXt(parameters) iTXt(Title) iTXt(XML:com.adobe.xmp) "
         "zTXt(Comment) eXIf pHYs quIt IDAT IEND",
         {"tEXtprompt", "tEXtworkflow"}},
        {"one of the ten, with its iTXt copy",
         Named({"Title"}),
         "IHDR gAMA tEXt(parameters) tEXt(prompt) tEXt(workflow) iTXt(XML:com.adobe.xmp) "
         "zTXt(Comment) eXIf pHYs quIt IDAT IEND",
         {"iTXtTitle"}},
        {"one of the ten only in zTXt",
         Named({"Comment"}),
         "IHDR tEXt(Title) gAMA tEXt(parameters) tEXt(prompt) tEXt(workflow) iTXt(Title) "
         "iTXt(XML:com.adobe.xmp) eXIf pHYs quIt IDAT IEND",
         {"zTXtComment"}},
        {"XMP",
         Named({"XML:com.adobe.xmp"}),
         "IHDR tEXt(Title) gAMA tEXt(parameters) tEXt(prompt) tEXt(workflow) iTXt(Title) "
         "zTXt(Comment) eXIf pHYs quIt IDAT IEND",
         {"iTXtXML"}},
        // nothing to do: not written
        {"matched exactly: case", Named({"title", "Parameters"}), ChunkOrder(GeneratedImage()), {}},
        {"matched exactly: no prefix", Named({"param", "XML"}), ChunkOrder(GeneratedImage()), {}},
        {"strip", Stripped(), "IHDR gAMA pHYs quIt IDAT IEND", {"tEXt", "iTXt", "zTXt", "eXIf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string saved = Save(c.removal);
        EXPECT_EQ(ChunkOrder(saved), c.order);
        // Filters the source by the chunks expected to go and compares whole chunks in sequence,
        // so a changed byte, a lost chunk or a swapped pair would each fail.
        EXPECT_EQ(UnmanagedChunks(saved), Without(UnmanagedChunks(GeneratedImage()), c.gone));
    }
}

TEST_F(RemovalSave, aTextSetWithAStripIsWrittenAfterIt) {
    SlotChanges changes;
    // Index 1 is Author. The strip takes every stored text, so the one in the result has to be
    // this new one.
    changes[1] = {SlotAction::Set, "me"};
    const std::string saved = Save(Stripped(), changes);
    // Author stands right after IHDR, ahead of gAMA.
    EXPECT_EQ(ChunkOrder(saved), "IHDR tEXt(Author) gAMA pHYs quIt IDAT IEND");
}

// A strip takes the metadata chunks too, and names the unknown ones it keeps; a type named is
// taken wherever it stands, a critical type never.
TEST(PlanRemoval, stripTakesTheMetadataChunksAndNamesTheUnknownItKeeps) {
    // The checks refer to chunks by position: 0 IHDR, 1 iCCP, 2 tIME, 3 caBX, 4 prVt, 5 eXIf, 6
    // prVt, 7 iDOT, 8 CgBI, 9 IDAT, 10 IEND. Adding or moving a chunk shifts the indexes used in
    // the rows below.
    const std::string png = PngBuilder()
                                .IHDR()
                                .Chunk("iCCP", "p\0\0x"s)
                                .Chunk("tIME", "\x07\xE8\x09\x19\x08\x1D\x07"s)
                                .Chunk("caBX", "jumb")
                                .Chunk("prVt", "1")
                                .Chunk("eXIf", "MM")
                                .Chunk("prVt", "2")
                                .Chunk("iDOT", "3")
                                .Chunk("CgBI", "critical, unknown: kept, not named")
                                .IDAT()
                                .IEND()
                                .Bytes();
    // Points into `png`, which therefore has to stay alive and unchanged while a walk uses it.
    const auto* data = reinterpret_cast<const std::uint8_t*>(png.data());
    // Where each chunk starts, by its order in the file.
    std::vector<std::uint64_t> at;
    // This walk runs to its end to collect the offsets, so each row below starts a new one.
    ChunkWalk walk(data, png.size());
    for (Chunk chunk; walk.Next(chunk);) at.push_back(chunk.offset);
    TextRemoval credentials;
    credentials.credentials = true;
    TextRemoval byType;
    // Three outcomes in one request: prVt is there twice and both are taken, sRGB is not in the
    // file, and IDAT is critical and stays.
    byType.chunkTypes = {"prVt", "sRGB", "IDAT"};
    const struct {
        const char* name;
        TextRemoval removal;
        // Offsets in the file, not indexes; `at` turns one into the other.
        std::vector<std::uint64_t> chunks;
        // Each type once, in file order: the two prVt chunks give one entry. iCCP is kept too but
        // is not unknown, and CgBI is critical, so neither is named.
        std::vector<std::string> unknownKept;
    } cases[] = {
        {"strip", Stripped(), {at[2], at[3], at[5]}, {"prVt", "iDOT"}},
        {"credentials", credentials, {at[3]}, {}},
        {"by type; IDAT never", byType, {at[4], at[6]}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plan only reads the chunks and reports what would go; nothing is removed here.
        const RemovalPlan plan = PlanRemoval(ChunkWalk(data, png.size()), c.removal);
        EXPECT_EQ(plan.chunks, c.chunks);
        EXPECT_EQ(plan.unknownKept, c.unknownKept);
    }
}

// A PNG type is exactly four letters, and a capital first letter marks it as critical. So "pr1t"
// fails for its digit, "prv" and "prVtx" for their length, and "CgBI" counts as critical although
// it is not a standard type. A text type is refused separately, as texts are removed by keyword.
TEST(PlanRemoval, onlyAncillaryTypesOtherThanTextsMayBeNamed) {
    const struct {
        const char* type;
        TypeRemoval verdict;
    } cases[] = {
        {"prVt", TypeRemoval::Removable}, {"caBX", TypeRemoval::Removable},
        {"iCCP", TypeRemoval::Removable}, {"IDAT", TypeRemoval::Critical},
        {"CgBI", TypeRemoval::Critical},  {"zTXt", TypeRemoval::Text},
        {"pr1t", TypeRemoval::NotAType},  {"prv", TypeRemoval::NotAType},
        {"prVtx", TypeRemoval::NotAType},
    };
    for (const auto& c : cases) EXPECT_EQ(RemovableType(c.type), c.verdict) << c.type;
}

TEST(PlanRemoval, namesTheKeywordsThatMatchedNothingWithThoseThatDifferOnlyInCase) {
    // "parameters" stands here twice and "Parameters" once in a zTXt, to show that spellings are
    // collected from every kind of text chunk and each is listed once.
    const std::string png = PngBuilder()
                                .IHDR()
                                .Text("parameters", "p")
                                .Chunk("zTXt", "Parameters\0\0x"s)
                                .Text("CAF\xC9", "Latin-1")
                                .Text("parameters", "again")
                                .IDAT()
                                .IEND()
                                .Bytes();
    const auto* data = reinterpret_cast<const std::uint8_t*>(png.data());
    const RemovalPlan plan = PlanRemoval(
        ChunkWalk(data, png.size()),
        Named({"PARAMETERS", "caf\xC3\xA9", "prompt", "parameters", "PARAMETERS", "Title"}));
    // Six keywords were typed: the repeated "PARAMETERS" is reported once and "parameters"
    // matches, which leaves four. ASSERT, because the lines below index up to 3.
    ASSERT_EQ(plan.unmatched.size(), 4u);
    const std::vector<std::string> params = {"parameters", "Parameters"};
    EXPECT_EQ(plan.unmatched[0].typed, "PARAMETERS");
    EXPECT_EQ(plan.unmatched[0].caseVariants, params);
    // The keyword was typed as UTF-8 with a small é (C3 A9) and is stored as Latin-1 with a
    // capital É (C9). They differ only in case once both are decoded, and the variant is given in
    // its stored bytes.
    EXPECT_EQ(plan.unmatched[1].caseVariants, std::vector<std::string>{"CAF\xC9"});
    EXPECT_EQ(plan.unmatched[2].typed, "prompt");
    EXPECT_TRUE(plan.unmatched[2].caseVariants.empty());
    EXPECT_EQ(plan.unmatched[3].typed, "Title");  // one of the ten, absent: matched nothing
    EXPECT_TRUE(plan.takesAny);                   // "parameters" matched twice
}

// One typed keyword has to find both stored forms: the Latin-1 one with the single byte E9 and the
// one stored as UTF-8 with C3 A9. Comparing raw bytes would find only the second.
TEST(PlanRemoval, matchesAStoredLatin1KeywordTypedInUtf8) {
    const std::string png =
        PngBuilder().IHDR().Text("Caf\xE9", "x").Text("Caf\xC3\xA9", "y").IDAT().IEND().Bytes();
    const auto* data = reinterpret_cast<const std::uint8_t*>(png.data());
    const RemovalPlan plan = PlanRemoval(ChunkWalk(data, png.size()), Named({"Caf\xC3\xA9"}));
    EXPECT_EQ(plan.chunks.size(), 2u);
}

TEST(CheckSavedFile, knowsTheDroppedChunksAreMeantToBeGone) {
    const std::string zTXt = Ztxt("Comment", "c");
    const std::string source =
        PngBuilder().IHDR().Chunk("zTXt", zTXt).Chunk("tIME", "1234567").IDAT().IEND().Bytes();
    const std::string without = PngBuilder().IHDR().Chunk("tIME", "1234567").IDAT().IEND().Bytes();
    // The 8 bytes of the signature and the 25 of IHDR: length 4, type 4, data 13 and checksum 4.
    // The zTXt chunk thus starts at 33.
    const std::uint64_t zTXtAt = 8 + 25;
    // Each chunk adds 12 bytes around its data, so this passes the zTXt with its content and then
    // tIME with its 7 bytes. A chunk added to `source` before IDAT would have to be counted here.
    const std::uint64_t idatAt = zTXtAt + 12 + zTXt.size() + 12 + 7;
    // A drop is named by the chunk's offset in the source file, not in the saved one, where
    // everything after it has moved.
    TextRecords dropping;
    dropping.DropChunk(zTXtAt);
    TextRecords droppingIdat;
    droppingIdat.DropChunk(idatAt);  // names no chunk a removal may take: nothing is dropped
    // The check has to fail both ways: when a dropped chunk is still there and when a chunk is
    // missing that nobody dropped.
    const struct {
        const char* name;
        const TextRecords& records;
        std::string saved;
        Step step;
    } cases[] = {
        {"dropped and gone", dropping, without, Step::None},
        {"dropped but still there", dropping, source, Step::CheckNew},
        {"kept but gone", TextRecords{}, without, Step::CheckNew},
        {"image data is never dropped", droppingIdat, source, Step::None},
        {"image data is never dropped, gone", droppingIdat,
         PngBuilder().IHDR().Chunk("zTXt", zTXt).Chunk("tIME", "1234567").IEND().Bytes(),
         Step::CheckNew},
    };
    TempDir dir;
    WriteFileBytes(dir.File("source.png"), source);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the same file for each row, while the source stays as it was written once
        // before the loop.
        WriteFileBytes(dir.File("saved.png"), c.saved);
        const Outcome outcome =
            CheckSavedPath(SourceFile(dir.File("source.png")), dir.File("saved.png"), c.records);
        EXPECT_EQ(outcome.step, c.step) << DescribeReason(outcome);
    }
    // The writer drops what the check expects gone.
    EXPECT_EQ(CQuillet().SavePNG(dir.File("source.png"), dir.File("new.png"), dropping), rcOK);
    // Equal to `without` byte for byte, so the writer took out that one chunk and altered nothing
    // else.
    EXPECT_EQ(ReadFileBytes(dir.File("new.png")), without);
}

TEST(ListOtherTexts, listsEveryTextButTheTenFieldsDecodedForShowing) {
    // Eight text chunks, of which seven are expected: the tEXt Title belongs to its field. The
    // lower-case "comment" is not the keyword Comment and so counts as another text. The Source
    // chunk holds a stream that cannot be inflated.
    const std::string png = PngBuilder()
                                .IHDR()
                                .Text("Title", kJapaneseUtf8)
                                .Text("parameters", "caf\xE9, Steps: 20")
                                .Text("comment", kJapaneseUtf8)  // ImageMagick: UTF-8 in tEXt
                                .Chunk("iTXt", Itxt("XML:com.adobe.xmp", "", "", kXmp))
                                .Chunk("iTXt", Itxt("Title", "ja", "\xE9\xA1\x8C", "t"))
                                .Chunk("zTXt", Ztxt("Comment", "zipped\nlines"))
                                .Chunk("zTXt", "Source\0\0\x78\x9C\xFF"s)
                                .Chunk("zTXt", Ztxt("prompt", "caf\xC3\xA9"))  // UTF-8 again
                                .IDAT()
                                .IEND()
                                .Bytes();
    const auto* data = reinterpret_cast<const std::uint8_t*>(png.data());
    std::vector<OtherText> texts;
    ASSERT_EQ(ListOtherTexts(ChunkWalk(data, png.size()), E::Utf8, texts), rcOK);
    const struct {
        TextKind kind;
        std::u16string keyword;
        std::u16string text;
        // A tEXt or zTXt that is valid UTF-8 beyond ASCII reads as UTF-8, otherwise as Latin-1. In
        // "caf\xE9, Steps" the byte E9 would have to be followed by continuation bytes but is
        // followed by a comma, so it is Latin-1. The ASCII Comment is also given as Latin-1.
        TextEncoding shownAs;
        // The slot whose keyword this chunk shares: 0 for Title, 7 for Source, 8 for Comment, and
        // -1 for a keyword outside the ten. Source has no tEXt in this file and still gets its
        // slot.
        int copyOfSlot;
    } expected[] = {
        {TextKind::tEXt, u"parameters", u"café, Steps: 20", TextEncoding::Latin1, -1},
        {TextKind::tEXt, u"comment", u"夕焼け", TextEncoding::Utf8, -1},
        {TextKind::iTXt, u"XML:com.adobe.xmp", std::u16string(kXmp.begin(), kXmp.end()),
         TextEncoding::Utf8, -1},
        {TextKind::iTXt, u"Title", u"t", TextEncoding::Utf8, 0},
        {TextKind::zTXt, u"Comment", u"zipped\nlines", TextEncoding::Latin1, 8},
        {TextKind::zTXt, u"Source", u"", TextEncoding::Latin1, 7},
        {TextKind::zTXt, u"prompt", u"café", TextEncoding::Utf8, -1},
    };
    // Stops here on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].kind, expected[i].kind);
        EXPECT_EQ(KeywordOf(texts[i]), expected[i].keyword);
        EXPECT_EQ(TextOf(texts[i]), expected[i].text);
        EXPECT_EQ(texts[i].shownAs, expected[i].shownAs);
        EXPECT_EQ(texts[i].copyOfSlot, expected[i].copyOfSlot);
    }
    // Entry 3 is the iTXt Title, the only one in the file with a language tag and a translated
    // keyword.
    EXPECT_EQ(LanguageOf(texts[3]), u"ja");
    EXPECT_EQ(TranslatedKeywordOf(texts[3]), u"題");
    // The damaged chunk stays in the list with an empty text and this status, so it can still be
    // seen and removed.
    EXPECT_EQ(texts[5].status, TextChunk::Status::Damaged);
    // Only the iTXt: the tEXt Title is not in `texts` and so cannot be counted as a copy.
    EXPECT_EQ(CopiesOfSlot(texts, 0), std::vector<std::uint64_t>{texts[3].offset});
    // Removing every other text takes the damaged one too, and none of the ten fields' tEXt.
    std::vector<std::uint64_t> every;
    // The offsets in list order, which is also the order EveryOtherText is expected to return.
    for (const OtherText& text : texts) every.push_back(text.offset);
    EXPECT_EQ(EveryOtherText(texts), every);

    // Whatever encoding is chosen for the ten, UTF-8 under another keyword reads as UTF-8, and a
    // text that is not valid UTF-8 as Latin-1.
    ASSERT_EQ(ListOtherTexts(ChunkWalk(data, png.size()), E::ShiftJis, texts), rcOK);
    // Entries 1, 6 and 0 are "comment", "prompt" and "parameters". They get the same encodings as
    // in the first listing, where UTF-8 was chosen.
    EXPECT_EQ(texts[1].shownAs, TextEncoding::Utf8);
    EXPECT_EQ(texts[6].shownAs, TextEncoding::Utf8);
    EXPECT_EQ(texts[0].shownAs, TextEncoding::Latin1);
}

}  // namespace
