// The ten texts from every kind of text chunk: which copy a field shows and in which encoding it
// is read, and what a save writes for each keyword.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/cquillet.h"
#include "editing/edit_files.h"
#include "generated_image.h"
#include "png_builder.h"
#include "texts/field_changes.h"
#include "texts/slot_reading.h"
#include "texts/slot_writes.h"

namespace {

using namespace std::string_literals;

// The tests build a small PNG from raw text chunks, write it to a temporary directory and load it
// with Loaded, so each case starts from real file bytes. The SlotReading tests pass the loaded
// Copies to ReadSlots and check which copy is chosen and how it decodes. Most SlotWrites tests run
// EditFiles on the file at the same path and compare the chunks it holds afterwards. The last two
// stop at ResolveWrites and check its records without saving. Slot 0 is Title and slot 1 is Author
// throughout.
const std::string kSunsetSjis = "\x97\x5B\x8F\xC4\x82\xAF";  // 夕焼け in code page 932
const std::string kSunsetUtf8 = "夕焼け";
const std::string kJoergLatin1 = "J\xF6rg";

// A tEXt chunk's data is the keyword, one zero byte and the text, with no length or terminator
// after it. The byte is added as a char because a plain "\0" literal would add nothing.
std::string TextData(const std::string& keyword, const std::string& text) {
    return keyword + '\0' + text;
}
// Two zero bytes follow the keyword: the separator and compression method 0. The s suffix keeps
// both, since an ordinary literal would end at the first one.
std::string ZtxtData(const std::string& keyword, const std::string& text) {
    return keyword + "\0\0"s + Deflated(text);
}
// After the keyword and its zero byte come the compression flag and method, the language tag "ja"
// and an empty translated keyword, each of those two ended by a zero byte. Only the flag and the
// text change with `compressed`. The write cases rely on the tag: an edited iTXt must still hold
// "ja".
std::string ItxtData(const std::string& keyword, const std::string& text, bool compressed = false) {
    return keyword + '\0' + (compressed ? "\1\0"s : "\0\0"s) + "ja\0"s + "\0"s +
           (compressed ? Deflated(text) : text);
}

// One chunk to put in the test file. The data is the raw chunk content, so a case can also hold
// content no builder above would make, such as a stream that does not inflate.
struct Copy {
    const char* type;
    // The content alone: the length, type and checksum are not part of it.
    std::string data;
};

// Writes the chunks between IHDR and IDAT in the order given, then loads the file. The caller owns
// the directory because the edit tests go on to open the same "a.png" after this returns.
CQuillet Loaded(const std::vector<Copy>& copies, TempDir& dir) {
    PngBuilder png;
    png.IHDR();
    for (const Copy& copy : copies) png.Chunk(copy.type, copy.data);
    const std::string path = dir.File("a.png");
    WriteFileBytes(path, png.IDAT().IEND().Bytes());
    CQuillet document;
    // EXPECT rather than ASSERT: an ASSERT returns from the function with no value, which does not
    // compile in one that returns a document.
    EXPECT_EQ(document.LoadPNG(path), rcOK);
    return document;
}

// The first member turns automatic choice on. Even then the second matters to the tests: plain
// ASCII, which fits every encoding here, is expected to come out as ShiftJis.
constexpr EncodingChoice kAuto = {true, TextEncoding::ShiftJis};
// With the first member false the named encoding is used for tEXt and zTXt as it stands, with no
// judging of the bytes. An iTXt is still read as UTF-8.
constexpr EncodingChoice kSjis = {false, TextEncoding::ShiftJis};
constexpr EncodingChoice kUtf8 = {false, TextEncoding::Utf8};
constexpr EncodingChoice kLatin1 = {false, TextEncoding::Latin1};

// Each row gives the chunks of one file and the reading expected for Title. Some texts are written
// as several adjacent literals, such as "\xA3" before "5": a hex escape takes every hex digit that
// follows, so in one piece the digit would become part of the escape.
TEST(SlotReading, eachKindInEachEncodingReadsIntoTheField) {
    const struct {
        const char* name;
        // In file order. The rows about which copy wins put the winner first in some and last in
        // others, so position alone cannot explain the result.
        std::vector<Copy> copies;
        EncodingChoice choice;
        // The text after decoding, so one expected value can serve rows whose stored bytes differ:
        // 夕焼け is six bytes in code page 932 and nine in UTF-8.
        std::u16string shown;
        TextKind kind;
        // The encoding the chosen copy was read in, which need not be the one asked for: an iTXt
        // row under kLatin1 still expects Utf8.
        TextEncoding encoding;
        // Compares the copies by what they say, not by their bytes. The same 夕焼け in a code page
        // 932 tEXt and a UTF-8 iTXt gives false; "old" beside "new" gives true, and so does a copy
        // that cannot be read.
        bool copiesDiffer;
    } cases[] = {
        {"tEXt, code page 932",
         {{"tEXt", TextData("Title", kSunsetSjis)}},
         kSjis,
         u"夕焼け",
         TextKind::tEXt,
         TextEncoding::ShiftJis,
         false},
        {"tEXt, UTF-8",
         {{"tEXt", TextData("Title", kSunsetUtf8)}},
         kUtf8,
         u"夕焼け",
         TextKind::tEXt,
         TextEncoding::Utf8,
         false},
        {"tEXt, Latin-1",
         {{"tEXt", TextData("Title", kJoergLatin1)}},
         kLatin1,
         u"Jörg",
         TextKind::tEXt,
         TextEncoding::Latin1,
         false},
        {"zTXt, code page 932",
         {{"zTXt", ZtxtData("Title", kSunsetSjis)}},
         kSjis,
         u"夕焼け",
         TextKind::zTXt,
         TextEncoding::ShiftJis,
         false},
        {"zTXt, UTF-8",
         {{"zTXt", ZtxtData("Title", kSunsetUtf8)}},
         kUtf8,
         u"夕焼け",
         TextKind::zTXt,
         TextEncoding::Utf8,
         false},
        {"zTXt, Latin-1",
         {{"zTXt", ZtxtData("Title", kJoergLatin1)}},
         kLatin1,
         u"Jörg",
         TextKind::zTXt,
         TextEncoding::Latin1,
         false},
        // An iTXt is UTF-8 whatever encoding is named.
        {"iTXt under code page 932",
         {{"iTXt", ItxtData("Title", kSunsetUtf8)}},
         kSjis,
         u"夕焼け",
         TextKind::iTXt,
         TextEncoding::Utf8,
         false},
        {"compressed iTXt under Latin-1",
         {{"iTXt", ItxtData("Title", kSunsetUtf8, true)}},
         kLatin1,
         u"夕焼け",
         TextKind::iTXt,
         TextEncoding::Utf8,
         false},
        {"auto: code page 932",
         {{"tEXt", TextData("Title", kSunsetSjis)}},
         kAuto,
         u"夕焼け",
         TextKind::tEXt,
         TextEncoding::ShiftJis,
         false},
        {"auto: UTF-8",
         {{"tEXt", TextData("Title", kSunsetUtf8)}},
         kAuto,
         u"夕焼け",
         TextKind::tEXt,
         TextEncoding::Utf8,
         false},
        {"auto: Latin-1 that code page 932 reads as a user-defined character",
         {{"tEXt", TextData("Title", kJoergLatin1)}},
         kAuto,
         u"Jörg",
         TextKind::tEXt,
         TextEncoding::Latin1,
         false},
        {"auto: Latin-1 that code page 932 reads as a lone half-width katakana",
         {{"tEXt", TextData("Title", "\xC4pfel")}},
         kAuto,
         u"Äpfel",
         TextKind::tEXt,
         TextEncoding::Latin1,
         false},
        {"auto: a Latin-1 sign that code page 932 reads as a lone half-width one by a figure",
         {{"tEXt", TextData("Title",
                            "\xA3"
                            "5 \xB1"
                            "3")}},
         kAuto,
         u"£5 ±3",
         TextKind::tEXt,
         TextEncoding::Latin1,
         false},
        // With no byte 0x80-0x9F, code page 932 reads only rare kanji: Latin-1 letters.
        {"auto: Latin-1 accents that code page 932 reads as kanji",
         {{"tEXt", TextData("Title",
                            "Cr\xE8me br\xFBl\xE9"
                            "e")}},
         kAuto,
         u"Crème brûlée",
         TextKind::tEXt,
         TextEncoding::Latin1,
         false},
        {"auto: a Latin-1 letter pair that code page 932 reads as one kanji",
         {{"tEXt", TextData("Title", "\xE9\xE9")}},
         kAuto,
         u"éé",
         TextKind::tEXt,
         TextEncoding::Latin1,
         false},
        {"auto: a first-level kanji keeps code page 932",
         {{"tEXt", TextData("Title", "\x93\xFA\xE9\xE9")}},
         kAuto,
         u"日鳬",
         TextKind::tEXt,
         TextEncoding::ShiftJis,
         false},
        {"auto: half-width katakana in a run stay code page 932",
         {{"tEXt", TextData("Title", "\xC3\xBD\xC4 ok")}},
         kAuto,
         u"ﾃｽﾄ ok",
         TextKind::tEXt,
         TextEncoding::ShiftJis,
         false},
        {"auto: ASCII",
         {{"tEXt", TextData("Title", "plain")}},
         kAuto,
         u"plain",
         TextKind::tEXt,
         TextEncoding::ShiftJis,
         false},
        // Which copy is shown.
        {"the iTXt wins over the tEXt, and the other text is noted",
         {{"tEXt", TextData("Title", "old")}, {"iTXt", ItxtData("Title", "new")}},
         kSjis,
         u"new",
         TextKind::iTXt,
         TextEncoding::Utf8,
         true},
        {"copies of one text in two encodings do not differ",
         {{"tEXt", TextData("Title", kSunsetSjis)}, {"iTXt", ItxtData("Title", kSunsetUtf8)}},
         kSjis,
         u"夕焼け",
         TextKind::iTXt,
         TextEncoding::Utf8,
         false},
        {"the tEXt wins over the zTXt",
         {{"zTXt", ZtxtData("Title", "z")}, {"tEXt", TextData("Title", "t")}},
         kSjis,
         u"t",
         TextKind::tEXt,
         TextEncoding::ShiftJis,
         true},
        {"an iTXt that is not UTF-8 is not shown over a tEXt, and counts as another text",
         {{"iTXt", ItxtData("Title", "\xFF\xFE bad")}, {"tEXt", TextData("Title", "fallback")}},
         kAuto,
         u"fallback",
         TextKind::tEXt,
         TextEncoding::ShiftJis,
         true},
        {"an iTXt that does not inflate is not shown, and counts as another text",
         {{"tEXt", TextData("Title", "t")}, {"iTXt", "Title\0\1\0\0\0garbage"s}},
         kSjis,
         u"t",
         TextKind::tEXt,
         TextEncoding::ShiftJis,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each row, so that no row can load the "a.png" of the one before.
        TempDir dir;
        const CQuillet document = Loaded(c.copies, dir);
        // ReadSlots returns a reading for each keyword; index 0 is Title, the only keyword the
        // rows use.
        const SlotReading reading = ReadSlots(document.Copies, c.choice)[0];
        // ASSERT, because the remaining checks would say nothing useful about a keyword that was
        // not found.
        ASSERT_TRUE(reading.present);
        // The reading holds stored bytes, so they are decoded here with the encoding the reading
        // itself reports. A wrong encoding therefore shows up as wrong text too.
        EXPECT_EQ(EditableText(reading.text, reading.encoding), c.shown);
        EXPECT_EQ(reading.kind, c.kind);
        EXPECT_EQ(reading.encoding, c.encoding);
        // Holds for every row, including the two with an unreadable iTXt: the flag speaks of the
        // copy that was chosen, not of those passed over.
        EXPECT_TRUE(reading.readsWhole);
        EXPECT_EQ(reading.copiesDiffer, c.copiesDiffer);
    }
}

// The counterpart of the row where a tEXt stands beside the same bad iTXt. There the tEXt is
// shown; here nothing else can be, so the bad copy is shown rather than the keyword being reported
// as absent.
TEST(SlotReading, anITxtThatIsNotUtf8IsShownWhereTheKeywordHasNoOtherText) {
    TempDir dir;
    const CQuillet document = Loaded({{"iTXt", ItxtData("Title", "\xFF\xFE bad")}}, dir);
    const SlotReading reading = ReadSlots(document.Copies, kAuto)[0];
    ASSERT_TRUE(reading.present);
    EXPECT_EQ(reading.kind, TextKind::iTXt);
    // The byte FF can never occur in UTF-8, so the text does not decode whole and the reading has
    // to say so.
    EXPECT_FALSE(reading.readsWhole);
    // The bytes come back as stored, with nothing replaced or cut off, so they can still be
    // written back unchanged.
    EXPECT_EQ(reading.text, "\xFF\xFE bad");
}

// The text is 20 MiB of one letter, which deflates to a tiny fraction of that. A small file could
// otherwise make loading use far more memory than its size suggests.
TEST(SlotReading, aCompressedCopyIsInflatedOnlyForTheTen) {
    TempDir dir;
    // The same bomb under another keyword is never inflated by loading; under one of the ten
    // it stops at the ceiling and is not shown.
    const std::string bomb = Deflated(std::string(std::size_t{20} << 20, 'a'));
    const CQuillet document =
        Loaded({{"zTXt", "Other\0\0"s + bomb}, {"zTXt", "Title\0\0"s + bomb}}, dir);
    // Nothing was kept as Title's inflated text, because inflating stopped at the ceiling.
    EXPECT_FALSE(document.Copies[0].compressed.has_value());
    // The chunk is still recorded by its offset although its text was given up, so it stays known
    // as a copy of Title.
    EXPECT_EQ(document.Copies[0].copyOffsets.size(), 1u);
    // A copy that could not be inflated counts as a different text, so the reading shows that
    // Title holds something the field does not.
    EXPECT_TRUE(ReadSlots(document.Copies, kSjis)[0].copiesDiffer);
}

// What a save writes, as the saved file's chunks and the field's text read back.
struct WriteCase {
    // Printed by SCOPED_TRACE, so that a failure in the shared loop names its row.
    const char* name;
    std::vector<Copy> copies;
    // Applied to Title only. Typed gives characters whose encoding is settled at the write, while
    // SlotChange with SlotAction::Set gives finished bytes.
    SlotChange change;
    // Goes to standardForm. With it, 夕焼け (Sunset) typed over a tEXt becomes an iTXt, and Jörg,
    // which Latin-1 can hold, becomes a tEXt.
    bool standard;
    // Goes to automaticEncoding. When false, the options keep their default encoding.
    bool automatic;
    // Lists every chunk, so it shows that a stale copy is gone, that Author is still there and
    // where the new chunk was put.
    std::string order;    // of the saved file
    // The data from the keyword on, including the zero bytes, language tag and translated keyword
    // of an iTXt. Empty when no tEXt or iTXt for Title should remain.
    std::string written;  // the data of the Title chunk written, when one is
};

// Finds the chunk by searching for its type directly followed by the keyword, then reads the
// length from the four bytes before the type. It tries tEXt first, so where both kinds remain it
// returns the tEXt's data: the row that keeps every copy expects "Title", a zero byte and "t". A
// zTXt is not looked for.
std::string SavedTitleData(const std::string& png) {
    for (const char* type : {"tEXt", "iTXt"}) {
        const std::string marker = std::string(type) + "Title";
        const std::size_t at = png.find(marker);
        if (at == std::string::npos) continue;
        // PNG lengths are big-endian. For "Title", a zero byte and "t" the bytes are 0, 0, 0, 7,
        // which gives 7. The casts to std::uint8_t matter where char is signed: a byte of 0x80 or
        // more would otherwise extend its sign over the higher bytes.
        const std::uint32_t length = (std::uint8_t(png[at - 4]) << 24) |
                                     (std::uint8_t(png[at - 3]) << 16) |
                                     (std::uint8_t(png[at - 2]) << 8) | std::uint8_t(png[at - 1]);
        // Skips the four letters of the type. The count leaves out the checksum that follows the
        // data.
        return png.substr(at + 4, length);
    }
    return "";
}

// Takes the reports of a run of EditFiles: it keeps the result for each file and turns a failed
// commit or a kept copy into a test failure, so the tests need not look for either themselves.
class RecordedProgress : public EditProgress {
  public:
    bool StopRequested() const override { return false; }
    void Waiting(const std::string&) override {}
    // Only stored, not judged, because the recode test asks afterwards whether a result says
    // unchanged.
    void Checked(const FileResult& result) override { results.push_back(result); }
    void Committed(const std::string&, const Outcome& outcome) override {
        EXPECT_TRUE(outcome.Ok()) << static_cast<int>(outcome.step);
    }
    // The tests that use this class set backup to false and expect no copy to be left behind.
    void CopyKept(const std::string&, const std::string& copy) override {
        ADD_FAILURE() << "kept " << copy;
    }
    // Grows over all runs given the same object. The recode test runs twice with one object and
    // finds the second run at index 1.
    std::vector<FileResult> results;
};

// The text goes in as UTF-16 without an encoding, so the choice can depend on the file being
// written. The auto rows need that: the same call gives Latin-1 bytes over a Latin-1 text and code
// page 932 bytes where there was none.
SlotChange Typed(const std::u16string& text) {
    return SlotChange::Typed(text, std::string());
}

TEST(SlotWrites, anEditedKeywordEndsInOneChunkAndARemovedOneInNone) {
    // Each copy of Title has its own letter, so a result shows which copy it came from. The iTXt
    // is the one a field shows, which is why typing "i" over this set counts as no change and
    // keeps all three. Author is there to show that a neighbour survives.
    const std::vector<Copy> everyKind = {{"tEXt", TextData("Title", "t")},
                                         {"zTXt", ZtxtData("Title", "z")},
                                         {"iTXt", ItxtData("Title", "i")},
                                         {"tEXt", TextData("Author", "a")}};
    // In the auto rows the bytes written must read back as the typed text. In code page 932, 凜三 is
    // EA A4 8E 4F, and EA A4 8E is also one valid UTF-8 character, so the text is written in
    // UTF-8. In Latin-1, ÝÞ is DD DE, which code page 932 reads as two half-width katakana, so it
    // goes to UTF-8 as well.
    const WriteCase cases[] = {
        {"an iTXt text edited stays an iTXt, with its language tag", everyKind, Typed(u"夕焼け"),
         false, false, "IHDR iTXt(Title) tEXt(Author) IDAT IEND", "Title\0\0\0ja\0\0夕焼け"s},
        {"an iTXt text edited keeps its translated keyword",
         {{"iTXt", "Title\0\1\0de\0Titel\0"s + Deflated("Sonnenuntergang")}},
         Typed(u"Mond"),
         false,
         false,
         "IHDR iTXt(Title) IDAT IEND",
         "Title\0\0\0de\0Titel\0Mond"s},
        {"the standard's form keeps them too",
         {{"iTXt", "Title\0\0\0de\0Titel\0Sonnenuntergang"s}},
         Typed(u"夕焼け"),
         true,
         true,
         "IHDR iTXt(Title) IDAT IEND",
         "Title\0\0\0de\0Titel\0夕焼け"s},
        {"a zTXt text edited becomes a tEXt in its encoding",
         {{"zTXt", ZtxtData("Title", kSunsetSjis)}},
         Typed(u"夕焼け!"),
         false,
         false,
         "IHDR tEXt(Title) IDAT IEND",
         "Title\0"s + kSunsetSjis + "!"},
        {"auto writes an edited text back in the encoding it was read in",
         {{"tEXt", TextData("Title", "J\xF6rg")}},
         Typed(u"Jörg B."),
         false,
         true,
         "IHDR tEXt(Title) IDAT IEND",
         "Title\0J\xF6rg B."s},
        {"auto writes a text its encoding cannot hold whole in UTF-8",
         {{"tEXt", TextData("Title", "J\xF6rg")}},
         Typed(u"Jörg 夕"),
         false,
         true,
         "IHDR tEXt(Title) IDAT IEND",
         "Title\0Jörg 夕"s},
        {"auto writes a new text in code page 932",
         {},
         Typed(u"夕焼け"),
         false,
         true,
         "IHDR tEXt(Title) IDAT IEND",
         "Title\0"s + kSunsetSjis},
        // Bytes auto would read as another encoding are written in UTF-8, which it reads back.
        {"auto writes a new text whose code page 932 bytes are valid UTF-8 in UTF-8",
         {},
         Typed(u"凜三"),
         false,
         true,
         "IHDR tEXt(Title) IDAT IEND",
         "Title\0凜三"s},
        {"auto writes in UTF-8 a new text code page 932 would give back in Windows forms",
         {},
         Typed(u"〜5 £"),
         false,
         true,
         "IHDR tEXt(Title) IDAT IEND",
         "Title\0〜5 £"s},
        {"auto writes a new text whose code page 932 bytes read as Latin-1 in UTF-8",
         {},
         Typed(u"Aｱ"),
         false,
         true,
         "IHDR tEXt(Title) IDAT IEND",
         "Title\0Aｱ"s},
        {"auto writes a Latin-1 text whose bytes read as code page 932 in UTF-8",
         {{"tEXt", TextData("Title", "J\xF6rg")}},
         Typed(u"ÝÞ"),
         false,
         true,
         "IHDR tEXt(Title) IDAT IEND",
         "Title\0ÝÞ"s},
        {"the standard's form in auto: an iTXt for Latin-1 bytes auto reads otherwise",
         {},
         Typed(u"ÝÞ"),
         true,
         true,
         "IHDR iTXt(Title) IDAT IEND",
         "Title\0\0\0\0\0ÝÞ"s},
        // An iTXt holds UTF-8 only: bytes no encoding reads go in a tEXt as they are.
        {"bytes no encoding reads, set over an iTXt, become a tEXt", everyKind,
         SlotChange(SlotAction::Set, "\xFF\xFE"), false, false,
         "IHDR tEXt(Title) tEXt(Author) IDAT IEND", "Title\0\xFF\xFE"s},
        {"a typed text carrying bytes, set over an iTXt in auto, becomes a tEXt", everyKind,
         Typed(u"\xDC93\xDCFA"), false, true, "IHDR tEXt(Title) tEXt(Author) IDAT IEND",
         "Title\0\x93\xFA"s},
        {"the standard's form: Latin-1 tEXt", everyKind, Typed(u"Jörg"), true, false,
         "IHDR tEXt(Title) tEXt(Author) IDAT IEND", "Title\0J\xF6rg"s},
        {"the standard's form: UTF-8 iTXt",
         {{"tEXt", TextData("Title", kSunsetSjis)}},
         Typed(u"夕焼け (Sunset)"),
         true,
         false,
         "IHDR iTXt(Title) IDAT IEND",
         "Title\0\0\0\0\0夕焼け (Sunset)"s},
        {"a text given back as shown keeps every copy", everyKind, Typed(u"i"), true, false,
         "IHDR tEXt(Title) tEXt(Author) zTXt(Title) iTXt(Title) IDAT IEND", "Title\0t"s},
        {"a removal takes every kind", everyKind, SlotChange(SlotAction::Remove, ""), false, false,
         "IHDR tEXt(Author) IDAT IEND", ""},
        {"an empty text removes every kind", everyKind, Typed(u""), false, false,
         "IHDR tEXt(Author) IDAT IEND", ""},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The returned document is not needed: the call is made for the file it writes, which
        // EditFiles then opens by its path.
        Loaded(c.copies, dir);
        EditOptions options;
        options.files = {dir.File("a.png")};
        // One set of changes for the one file. The keywords not touched below keep their default,
        // which changes nothing.
        options.changes.resize(1);
        // The first index picks the set of changes, the second the keyword, here Title.
        options.changes[0][0] = c.change;
        options.automaticEncoding = c.automatic;
        options.standardForm = c.standard;
        options.backup = false;
        RecordedProgress progress;
        EXPECT_FALSE(EditFiles(options, progress).failed);
        // Read from disk again, so the checks see what was really saved and not what the edit
        // meant to save.
        const std::string saved = ReadFileBytes(options.files[0]);
        // Order and content are checked apart: the order alone would accept a chunk with wrong
        // bytes, and the content alone would miss a leftover zTXt.
        EXPECT_EQ(ChunkOrder(saved), c.order);
        EXPECT_EQ(SavedTitleData(saved), c.written);
    }
}

// Only Author is edited, yet the whole file is written again. The Title chunks have to come
// through as raw bytes, not be decoded and built anew.
TEST(SlotWrites, anUntouchedKeywordKeepsEveryChunkByteForByte) {
    TempDir dir;
    // The iTXt is compressed on purpose: an edited iTXt is written uncompressed, as the rows above
    // show, so a rewrite of this one would change its bytes.
    const std::vector<Copy> copies = {{"iTXt", ItxtData("Title", "i", true)},
                                      {"zTXt", ZtxtData("Title", "z")},
                                      {"tEXt", TextData("Author", "a")}};
    Loaded(copies, dir);
    EditOptions options;
    options.files = {dir.File("a.png")};
    options.changes.resize(1);
    // Index 1 is Author.
    options.changes[0][1] = Typed(u"b");
    options.backup = false;
    RecordedProgress progress;
    EXPECT_FALSE(EditFiles(options, progress).failed);
    const std::string saved = ReadFileBytes(options.files[0]);
    // Only the first two copies are looked for; the third is Author, whose text changed from "a"
    // to "b". The search is for the complete chunk, not just its text.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(saved.find(ChunkBytes(copies[i].type, copies[i].data)), std::string::npos) << i;
    // The edited Author now stands right after IHDR, ahead of the Title chunks it used to follow,
    // and those two keep their order.
    EXPECT_EQ(ChunkOrder(saved), "IHDR tEXt(Author) iTXt(Title) zTXt(Title) IDAT IEND");
}

// Covers three outcomes of the standard's form: 夕焼け does not fit Latin-1 and becomes an iTXt, Jörg
// is already Latin-1, and "plain" is ASCII, so both of those stay tEXt.
TEST(SlotWrites, aRecodeWritesEveryTextAnewAndLeavesAFileAlreadySoAlone) {
    TempDir dir;
    Loaded({{"tEXt", TextData("Title", kSunsetSjis)},
            {"tEXt", TextData("Author", "J\xF6rg")},
            {"tEXt", TextData("Software", "plain")}},
           dir);
    EditOptions options;
    options.files = {dir.File("a.png")};
    // A set with no change in it: everything that happens to the file comes from the recode alone.
    options.changes.resize(1);
    options.recode = true;
    options.standardForm = true;
    options.source = EditOptions::Source::Listed;
    options.backup = false;
    RecordedProgress progress;
    EXPECT_FALSE(EditFiles(options, progress).failed);
    // Kept as the reference for the second run, which must leave exactly these bytes.
    const std::string once = ReadFileBytes(options.files[0]);
    EXPECT_EQ(ChunkOrder(once), "IHDR iTXt(Title) tEXt(Author) tEXt(Software) IDAT IEND");
    EXPECT_EQ(SavedTitleData(once), "Title\0\0\0\0\0夕焼け"s);
    // SavedTitleData only looks for Title, so Author is searched for in the whole file, with its
    // Latin-1 byte F6.
    EXPECT_NE(once.find("Author\0J\xF6rg"s), std::string::npos);

    // The same options run again on the file the first run wrote. A recode that kept finding
    // something to do would rewrite files on every run.
    EXPECT_FALSE(EditFiles(options, progress).failed);
    // Guards the index below; the two entries are one result from each run.
    ASSERT_EQ(progress.results.size(), 2u);
    EXPECT_TRUE(progress.results[1].unchanged);
    // The flag alone would not prove that the file was left as it was, so its bytes are compared
    // too.
    EXPECT_EQ(ReadFileBytes(options.files[0]), once);
}

}  // namespace

namespace {

// The memo's one text moved to the other keyword is written in the form it was read in, as an
// edited text is: an iTXt stays an iTXt, a tEXt stays a tEXt in its encoding.
TEST(SlotWrites, aMemoTextMovedToTheOtherKeywordKeepsTheFormItWasReadIn) {
    // Each row stores one Comment. The second and third hold the same 夕焼け in different encodings,
    // so the bytes written show whether the original encoding was carried over to the new keyword.
    const struct {
        const char* name;
        Copy comment;
        std::u16string shown;
        TextKind kind;
        // The record's text only, without keyword or zero bytes, unlike the field of the same name
        // in WriteCase.
        std::string written;
    } cases[] = {
        {"a UTF-8 iTXt",
         {"iTXt", ItxtData("Comment", "コメント")},
         u"コメント",
         TextKind::iTXt,
         "コメント"},
        {"a code page 932 tEXt",
         {"tEXt", TextData("Comment", kSunsetSjis)},
         u"夕焼け",
         TextKind::tEXt,
         kSunsetSjis},
        {"a UTF-8 tEXt",
         {"tEXt", TextData("Comment", kSunsetUtf8)},
         u"夕焼け",
         TextKind::tEXt,
         kSunsetUtf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const CQuillet document = Loaded({c.comment}, dir);
        const SlotReadings readings = ReadSlots(document.Copies, kAuto);
        LoadedTexts loaded;
        SlotEncodings encodings;
        // GatherTypedChanges takes the stored bytes and their encodings in separate arrays, so
        // every reading is split by slot, including keywords the file does not have.
        for (int slot = 0; slot < kSlotCount; ++slot) {
            loaded[slot] = readings[slot].text;
            encodings[slot] = readings[slot].encoding;
        }
        // The state the window was filled with: the memo showed the Comment text.
        FilledTexts filled;
        filled.memoSlot = kCommentSlot;
        filled.memoText = c.shown;
        // The state at the time of saving. The memo text is the same as in `filled` and only its
        // slot differs, so any change gathered comes from the move.
        ControlTexts controls;
        controls.ticked.fill(true);
        controls.memoSlot = kDescriptionSlot;  // the Description button chosen
        controls.memoText = c.shown;
        const GatheredChanges gathered =
            GatherTypedChanges(loaded, filled, controls, encodings, true);
        ASSERT_TRUE(gathered.ok);
        WriteRules rules;
        // The same choice the readings were made with, so the source copy is judged here as it was
        // when it was shown.
        rules.choice = kAuto;
        const SlotWrites writes = ResolveWrites(document.Copies, gathered.changes, rules);
        // The text is moved, not copied: Comment must not keep a record of its own.
        EXPECT_FALSE(writes.records[kCommentSlot].Use);
        EXPECT_TRUE(writes.records[kDescriptionSlot].Use);
        EXPECT_EQ(writes.records[kDescriptionSlot].Kind, c.kind);
        // Compares bytes, so a code page 932 text rewritten in UTF-8 would fail although it looks
        // the same on screen.
        EXPECT_EQ(writes.records[kDescriptionSlot].Text, c.written);
        // The Comment's language tag is not the Description's.
        EXPECT_EQ(writes.records[kDescriptionSlot].Language, "");
    }
}

}  // namespace

namespace {

// A kept text is what its field shows: when a removal takes the copy it is read from, it is
// written anew as it reads, not lost with the copy; a tEXt that reads the same is simply kept.
TEST(SlotWrites, aKeptTextReadFromACopyARemovalTakesIsWrittenAnew) {
    // Each row removes Title's iTXt while no change is asked for. The rows differ in what is left:
    // nothing, a tEXt with the same text, or a tEXt with another one.
    const struct {
        const char* name;
        std::vector<Copy> copies;
        TextKind kind;  // what the Title record is written as
        std::string written;
    } cases[] = {
        {"the only copy, an iTXt",
         {{"iTXt", ItxtData("Title", "夕焼け")}},
         TextKind::iTXt,
         "夕焼け"},
        {"an iTXt beside a tEXt that reads the same",
         {{"tEXt", TextData("Title", "t")}, {"iTXt", ItxtData("Title", "t")}},
         TextKind::tEXt,
         "t"},
        {"an iTXt beside a tEXt that reads otherwise",
         {{"tEXt", TextData("Title", "t")}, {"iTXt", ItxtData("Title", "i")}},
         TextKind::iTXt,
         "i"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const CQuillet document = Loaded(c.copies, dir);
        // One offset even in the rows that also have a tEXt: the list holds the iTXt and not the
        // tEXt. Dropping what it lists therefore leaves the tEXt in place.
        ASSERT_EQ(document.Copies[0].copyOffsets.size(), 1u);
        WriteRules rules;
        rules.choice = kAuto;
        // Names the chunks a removal takes before the records are settled, which is here the very
        // copy the field shows.
        rules.droppedFirst = document.Copies[0].copyOffsets;
        // An empty SlotChanges asks for every text to be kept, so a written record can only come
        // from the drop.
        const SlotWrites writes = ResolveWrites(document.Copies, SlotChanges(), rules);
        EXPECT_TRUE(writes.records[0].Use);
        // With "t" in both chunks the tEXt already says what the field showed, so the record is a
        // tEXt. With "t" in the tEXt and "i" in the iTXt, keeping the tEXt would change the shown
        // text to "t", so "i" is written again as an iTXt.
        EXPECT_EQ(writes.records[0].Kind, c.kind);
        EXPECT_EQ(writes.records[0].Text, c.written);
    }
}

}  // namespace
