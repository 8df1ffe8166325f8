// Texts under keywords outside the ten: each kind rewritten in its own place and form, new ones
// added after the ten, bad keywords refused, and the save check that knows the new chunks. The
// saved files are read back by Pillow, exiftool and pngcheck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/cquillet.h"
#include "editing/edit_files.h"
#include "generated_image.h"
#include "loading/png_read.h"
#include "peer_programs.h"
#include "platform/file.h"
#include "png_builder.h"
#include "reasons/reason_text.h"
#include "save_by_path.h"
#include "saving/save_path.h"
#include "texts/other_text_writes.h"
#include "texts/other_texts.h"

namespace {

using namespace std::string_literals;
using Action = OtherTextResult::Action;
using Refusal = OtherTextResult::Refusal;

const std::u16string kSunset = u"夕焼け";

// A Title, a tEXt under "note" twice, a zTXt, and a compressed iTXt with its language tag and
// translated keyword.
std::string TextsFile() {
    // The second "note" stands apart from the first, after the iTXt, so the chunk order shows
    // whether a copy was dropped. The iTXt data is keyword, compression flag 1, method 0, language
    // and translated keyword, then the deflated text; the s suffix keeps the NULs between them.
    // Tests compare whole files with this result, so each call must give the same bytes.
    return PngBuilder()
        .IHDR()
        .Text("Title", "t")
        .Text("note", "old")
        .Chunk("gAMA", "\0\0\xB1\x8F"s)
        .Chunk("zTXt", Ztxt("zed", "old z"))
        .Chunk("iTXt", "intl\0\1\0fr\0Intl\0"s + Deflated("old i"))
        .Text("note", "dup")
        .IDAT()
        .IEND()
        .Bytes();
}

// The saved file's text chunk under `keyword`, as the list of other texts reads it.
OtherText Listed(const std::string& png, const std::u16string& keyword) {
    // Returns the first match, so of the two "note" chunks the earlier one. Without a match the
    // test is marked failed but goes on with a default OtherText, and the caller's own checks may
    // then fail as well.
    std::vector<OtherText> texts;
    ListOtherTexts(ChunkWalk(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()),
                   TextEncoding::Latin1, texts);
    for (const OtherText& text : texts)
        if (KeywordOf(text) == keyword) return text;
    ADD_FAILURE() << "no text chunk under the keyword";
    return {};
}

// Never asks to stop, and keeps the result of the latest Checked call for the test to look at. If
// that call does not come, `result` stays as constructed. A commit that reports failure fails the
// running test at once.
class Recorded : public EditProgress {
  public:
    bool StopRequested() const override { return false; }
    void Waiting(const std::string&) override {}
    void Checked(const FileResult& checked) override { result = checked; }
    void Committed(const std::string&, const Outcome& outcome) override {
        EXPECT_TRUE(outcome.Ok()) << DescribeReason(outcome);
    }
    void CopyKept(const std::string&, const std::string&) override {}
    FileResult result;
};

class OtherTextSave : public testing::Test {
  protected:
    FileResult Save(std::vector<OtherTextEdit> edits) {
        // The source is written anew on each call, so cases in a loop do not build on each other's
        // edits, and a test may compare the path with TextsFile() to see that nothing was written.
        WriteFileBytes(path_, TextsFile());
        EditOptions options;
        options.files = {path_};
        // One empty set of changes for the one file: the ten texts are left alone, and only
        // `edits` can alter the result.
        options.changes = {SlotChanges{}};
        options.otherTexts = {std::move(edits)};
        options.backup = false;
        Recorded progress;
        EditFiles(options, progress);
        return progress.result;
    }

    // Has to be declared before `path_`, whose initialiser calls it; members are initialised in
    // the order of declaration.
    TempDir dir_;
    std::string path_ = dir_.File("texts.png");
};

TEST_F(OtherTextSave, eachKindIsRewrittenInItsPlaceAndNewTextsComeAfterTheTen) {
    // What follows the first "note" once its copy is gone. It serves only the cases that edit
    // "note"; the others spell out their order, because there the second tEXt(note) stays after
    // the iTXt.
    const std::string kept = "gAMA zTXt(zed) iTXt(intl) IDAT IEND";
    // `order` shows where a chunk went, `kind` and `texts` what it became. A keyword already in
    // the file is rewritten where its first chunk stands, while a new one goes after Title and
    // before "note", not to the end. `kind` is not looked at for a removal.
    const struct {
        const char* name;
        OtherTextEdit edit;
        Action action;
        TextKind kind;
        std::string order;
        std::string texts;  // every text chunk besides Title, as exiftool reads them
    } cases[] = {
        {"tEXt in Latin-1, its copy dropped",
         {u"note", u"caf\u00e9\nau lait"},
         Action::Rewritten,
         TextKind::tEXt,
         "IHDR tEXt(Title) tEXt(note) " + kept,
         "intl=\"old i\"\nnote=\"café\\nau lait\"\nzed=\"old z\"\n"},
        {"tEXt that Latin-1 cannot hold: an iTXt in its place",
         {u"note", kSunset},
         Action::Rewritten,
         TextKind::iTXt,
         "IHDR tEXt(Title) iTXt(note) " + kept,
         "intl=\"old i\"\nnote=\"夕焼け\"\nzed=\"old z\"\n"},
        {"zTXt compressed again",
         {u"zed", u"new z"},
         Action::Rewritten,
         TextKind::zTXt,
         "IHDR tEXt(Title) tEXt(note) gAMA zTXt(zed) iTXt(intl) tEXt(note) IDAT IEND",
         "intl=\"old i\"\nnote=\"old\"\nnote=\"dup\"\nzed=\"new z\"\n"},
        {"iTXt keeps its language, translated keyword and compression",
         {u"intl", kSunset},
         Action::Rewritten,
         TextKind::iTXt,
         "IHDR tEXt(Title) tEXt(note) gAMA zTXt(zed) iTXt(intl) tEXt(note) IDAT IEND",
         "intl=\"夕焼け\"\nnote=\"old\"\nnote=\"dup\"\nzed=\"old z\"\n"},
        {"new, Latin-1: a tEXt after the ten",
         {u"Made with", u"\u00e9t\u00e9"},
         Action::Added,
         TextKind::tEXt,
         "IHDR tEXt(Title) tEXt(Made with) tEXt(note) gAMA zTXt(zed) iTXt(intl) tEXt(note) IDAT "
         "IEND",
         "Made with=\"été\"\nintl=\"old i\"\nnote=\"old\"\nnote=\"dup\"\nzed=\"old z\"\n"},
        // Its Latin-1 bytes C3 A9 would read back as UTF-8 "é".
        {"new, Latin-1 that would read as UTF-8: an iTXt after the ten",
         {u"Made with", u"\u00c3\u00a9"},
         Action::Added,
         TextKind::iTXt,
         "IHDR tEXt(Title) iTXt(Made with) tEXt(note) gAMA zTXt(zed) iTXt(intl) tEXt(note) IDAT "
         "IEND",
         "Made with=\"Ã©\"\nintl=\"old i\"\nnote=\"old\"\nnote=\"dup\"\nzed=\"old z\"\n"},
        {"new, beyond Latin-1: an iTXt after the ten",
         {u"parameters", kSunset},
         Action::Added,
         TextKind::iTXt,
         "IHDR tEXt(Title) iTXt(parameters) tEXt(note) gAMA zTXt(zed) iTXt(intl) tEXt(note) IDAT "
         "IEND",
         "intl=\"old i\"\nnote=\"old\"\nnote=\"dup\"\nparameters=\"夕焼け\"\nzed=\"old z\"\n"},
        {"empty: every chunk of the keyword goes",
         {u"note", u""},
         Action::Removed,
         TextKind::tEXt,
         "IHDR tEXt(Title) " + kept,
         "intl=\"old i\"\nzed=\"old z\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileResult result = Save({c.edit});
        ASSERT_FALSE(result.Failed()) << DescribeReason(result.outcome);
        ASSERT_EQ(result.otherTexts.size(), 1u);
        EXPECT_EQ(result.otherTexts[0].action, c.action);
        const std::string saved = ReadFileBytes(path_);
        EXPECT_EQ(ChunkOrder(saved), c.order);
        // After a removal there is no chunk left for Listed to find, and it would report a
        // failure.
        if (c.action != Action::Removed) {
            EXPECT_EQ(result.otherTexts[0].kind, c.kind);
            EXPECT_EQ(Listed(saved, c.edit.keyword).kind, c.kind);
            EXPECT_EQ(TextOf(Listed(saved, c.edit.keyword)), c.edit.text);  // shown as set
        }
        // Title is in every saved file but not in the table, so it is added here and sorted into
        // place.
        const std::string read = SortedByKeyword("Title=\"t\"\n" + c.texts);
        EXPECT_EQ(ExiftoolTextsOf(path_), read);
        // Pillow is expected to give one text per keyword, the last. Where both "note" chunks
        // remain, exiftool's list has "old" and "dup", and Pillow's only "dup".
        EXPECT_EQ(PillowTextsOf(path_), LastOfEachKeyword(read));
        PngcheckPasses(path_);
        // Every chunk not named keeps its bytes.
        EXPECT_EQ(UnmanagedChunks(saved).back(), UnmanagedChunks(TextsFile()).back());
    }
}

TEST_F(OtherTextSave, formsOfTheRewrittenChunkAreKept) {
    // Both edits go into one save, so the two rewrites are also shown not to disturb each other.
    Save({{u"intl", u"neu"}, {u"zed", kSunset}});
    const std::string saved = ReadFileBytes(path_);
    const OtherText intl = Listed(saved, u"intl");
    EXPECT_TRUE(intl.compressed);
    EXPECT_EQ(LanguageOf(intl), u"fr");
    EXPECT_EQ(TranslatedKeywordOf(intl), u"Intl");
    // A zTXt given a text beyond Latin-1 stays compressed, as an iTXt.
    const OtherText zed = Listed(saved, u"zed");
    // A zTXt can hold only Latin-1, so this text forces a change of kind; the compression of the
    // old chunk carries over to the new one.
    EXPECT_EQ(zed.kind, TextKind::iTXt);
    EXPECT_TRUE(zed.compressed);
    EXPECT_EQ(TextOf(zed), kSunset);
}

TEST_F(OtherTextSave, aTextGivenBackAsItReadsChangesNothingAndBadKeywordsAreRefused) {
    // Each edit is compared with the text as first read under its keyword. "note" has a copy,
    // "dup", that differs, yet setting "old" again is no change and leaves the copy in place; a
    // real rewrite would drop it.
    const FileResult same = Save({{u"note", u"old"}, {u"zed", u"old z"}});
    EXPECT_EQ(same.otherTexts[0].action, Action::Unchanged);
    EXPECT_EQ(same.otherTexts[1].action, Action::Unchanged);
    EXPECT_EQ(ReadFileBytes(path_), TextsFile());

    // One case for each reason. In the keyword that is refused for its characters, é is Latin-1
    // and only the one after it is not. The text with a NUL needs its length of 3, or it would end
    // at "a". D800 is half of a surrogate pair, which has no valid UTF-8 form.
    const struct {
        OtherTextEdit edit;
        Refusal refusal;
    } refused[] = {
        {{u"Title", u"x"}, Refusal::TenKeyword},
        {{u" lead", u"x"}, Refusal::BadKeyword},
        {{u"caf\u00e9\u732b", u"x"}, Refusal::BadKeyword},
        {{u"note", std::u16string(u"a\0b", 3)}, Refusal::HoldsNul},
        {{u"note", std::u16string{u'a', static_cast<char16_t>(0xD800)}}, Refusal::Unstorable},
    };
    for (const auto& c : refused) {
        // An edit that could be made comes first, so the test shows that one refusal holds back
        // the whole file and not just its own text. The results stand in the order of the edits,
        // so the refused one is at index 1.
        const FileResult result = Save({{u"new", u"fine"}, c.edit});
        EXPECT_TRUE(result.Failed());
        ASSERT_EQ(result.otherTexts.size(), 2u);
        EXPECT_EQ(result.otherTexts[1].action, Action::Refused);
        EXPECT_EQ(result.otherTexts[1].refusal, c.refusal);
        EXPECT_EQ(ReadFileBytes(path_), TextsFile()) << "nothing is written";
    }
}

TEST(CheckKeyword, takesOneToSeventyNinePrintableLatin1CharactersSpacedOnce) {
    // `index` is where the first fault lies, counted from 0, and is 0 when there is none or the
    // keyword is empty. Of 80 characters, 79 is the first beyond the limit. In "two  spaces" it is
    // 4, the second of the two spaces, not 3.
    const struct {
        std::u16string keyword;
        KeywordFault fault;
        std::size_t index;
    } cases[] = {
        {u"parameters", KeywordFault::None, 0},
        {u"Made with caf\u00e9 \u00ff", KeywordFault::None, 0},
        {std::u16string(79, u'k'), KeywordFault::None, 0},
        {u"", KeywordFault::Empty, 0},
        {std::u16string(80, u'k'), KeywordFault::TooLong, 79},
        {u"tab\there", KeywordFault::NotPrintable, 3},
        {u"nbsp\u00a0", KeywordFault::NotPrintable, 4},
        {u"c1\u0085", KeywordFault::NotPrintable, 2},
        {u"\u732b", KeywordFault::NotPrintable, 0},
        {u" lead", KeywordFault::LeadingSpace, 0},
        {u"trail ", KeywordFault::TrailingSpace, 5},
        {u"two  spaces", KeywordFault::DoubledSpace, 4},
    };
    for (const auto& c : cases) {
        // The keyword's size is printed on failure to tell the cases apart.
        const KeywordCheck check = CheckKeyword(c.keyword);
        EXPECT_EQ(check.fault, c.fault) << c.keyword.size();
        EXPECT_EQ(check.index, c.index) << c.keyword.size();
    }
}

// The check of a save knows the chunks it replaces and adds: another chunk in their place, or
// none, fails it.
TEST(SaveCheck, holdsTheReplacedAndAddedChunksAsWritten) {
    TempDir dir;
    const std::string source = dir.File("source.png");
    const std::string saved = dir.File("saved.png");
    WriteFileBytes(source, TextsFile());
    const std::string bytes = TextsFile();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // One edit of each sort: "zed" is in the source and becomes a replaced chunk, "added" is not
    // and becomes an added one. The records below therefore have an entry in both lists to alter.
    OtherTextWrites writes =
        PlanOtherTextWrites(ChunkWalk(data, bytes.size()), {{u"zed", u"new"}, {u"added", u"a"}});
    TextRecords records;
    ApplyOtherTextWrites(writes, records);
    ASSERT_TRUE(WriteNewFile(SourceFile{source}, saved, records).Ok());
    // The unaltered records must pass first; otherwise the failures expected below would prove
    // nothing about the chunks.
    EXPECT_TRUE(CheckSavedPath(SourceFile{source}, saved, records).Ok());

    // The saved file stays as it is, and each copy of the records differs from it in one respect:
    // another replacement, no added chunk, or no replaced one.
    TextRecords otherReplacement = records;
    // Still a valid zTXt under the same keyword, differing only in its text, so a check of kind
    // and keyword alone would let it through.
    otherReplacement.replacedChunks[0].bytes = ChunkBytes("zTXt", Ztxt("zed", "newer"));
    TextRecords noAddition = records;
    noAddition.addedChunks.clear();
    TextRecords notReplaced = records;
    notReplaced.replacedChunks.clear();
    for (const TextRecords* wrong : {&otherReplacement, &noAddition, &notReplaced})
        EXPECT_EQ(CheckSavedPath(SourceFile{source}, saved, *wrong).step, Step::CheckNew);
}

// Records that name a chunk by where it stood hold only for the file loaded: a save under
// another name is refused when another program changed the loaded file since, as for a removal.
TEST(SaveEditedTexts, aTextRewrittenInPlaceIsNotSavedElsewhereFromAChangedFile) {
    TempDir dir;
    const std::string path = dir.File("a.png");
    WriteFileBytes(path, TextsFile());
    CQuillet document;
    FileBytes bytes;
    Outcome why;
    ASSERT_EQ(document.LoadPNG(path, why, bytes), rcOK);
    TextRecords records;
    records[0] = STextData{true, "t"};
    OtherTextWrites rewrite = PlanOtherTextWrites(bytes.Walk(), {{u"zed", u"new"}});
    ApplyOtherTextWrites(rewrite, records);
    // The refusal below depends on this: without a chunk named by its place, the save would be
    // allowed, as the last part of the test shows.
    ASSERT_EQ(records.replacedChunks.size(), 1u);
    // Made before the file is overwritten, so `loaded` describes the file as it was read.
    const LoadedFile loaded{path, document.LoadedFrom, std::nullopt};
    const std::string theirs = PngBuilder().IHDR().Text("note", "theirs").IDAT().IEND().Bytes();
    // Another program's save: the path is the same, but there is no "zed" any more, and the place
    // noted for it no longer means that chunk.
    WriteFileBytes(path, theirs);

    const Outcome elsewhere = SaveEditedTexts(loaded, dir.File("b.png"), records, false);
    EXPECT_EQ(elsewhere.step, Step::ChangedSinceRead);
    // The refusal has to come before anything is created under the new name.
    EXPECT_FALSE(platform::FileExists(dir.File("b.png")));
    // Only added chunks name no place: they go to the new name with the file as it is now.
    TextRecords added;
    // Planned from the bytes loaded at first, not from the file now on disk. That does no harm
    // here, since an added chunk refers to no place in them.
    OtherTextWrites add = PlanOtherTextWrites(bytes.Walk(), {{u"new one", u"n"}});
    ApplyOtherTextWrites(add, added);
    EXPECT_TRUE(SaveEditedTexts(loaded, dir.File("b.png"), added, false).Ok());
    // "theirs" is the only "note" and the other texts of the first file are gone, so the order
    // shows that the changed file was the source. With no Title present, the new text comes right
    // after IHDR.
    EXPECT_EQ(ChunkOrder(ReadFileBytes(dir.File("b.png"))),
              "IHDR tEXt(new one) tEXt(note) IDAT IEND");
}

}  // namespace
