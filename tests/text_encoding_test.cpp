// The three encodings of the ten keywords' texts: names, decoding and encoding through the edit
// API the window and the command line share, and the hint for a text in another encoding.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "texts/file_name_text.h"
#include "texts/text_edit.h"
#include "texts/text_encoding.h"

namespace {

using E = TextEncoding;

TEST(ParseEncodingName, takesTheListedNamesInAnyCaseAndNothingElse) {
    const struct {
        const char* name;
        std::optional<E> parsed;
    } cases[] = {
        {"shift_jis", E::ShiftJis}, {"SHIFT_JIS", E::ShiftJis},  {"cp932", E::ShiftJis},
        {"Sjis", E::ShiftJis},      {"utf-8", E::Utf8},          {"UTF-8", E::Utf8},
        {"latin-1", E::Latin1},     {"Latin-1", E::Latin1},      {"utf8", std::nullopt},
        {"latin1", std::nullopt},   {"shift-jis", std::nullopt}, {"", std::nullopt},
        {"utf-8 ", std::nullopt},
    };
    for (const auto& c : cases) {
        E parsed = E::Latin1;
        EXPECT_EQ(ParseEncodingName(c.name, parsed), c.parsed.has_value()) << c.name;
        if (c.parsed) {
            EXPECT_EQ(parsed, *c.parsed) << c.name;
        }
    }
}

// Per encoding: a stored text as the field shows it, given back untouched, edited, and a
// character it cannot store.
struct EncodingCase {
    E encoding;
    std::string stored;    // with a byte the encoding does not decode
    std::u16string shown;  // EditableText of it (a CR LF as one LF)
    std::u16string typed;
    std::string typedBytes;
    std::u16string refused;  // holds `badChar` at `badIndex`
    std::size_t badIndex;
    char32_t badChar;
};

const EncodingCase kEncodingCases[] = {
    {E::ShiftJis, "\x93\xFA\x96\x7B\r\n\xFF", u"日本\n\xDCFF", u"夕焼け",
     "\x97\x5B\x8F\xC4\x82\xAF", u"ab😀", 2, U'😀'},
    {E::Utf8, "\xE6\x97\xA5\xE6\x9C\xAC\r\n\xFF", u"日本\n\xDCFF", u"夕焼け",
     "\xE5\xA4\x95\xE7\x84\xBC\xE3\x81\x91", u"a\xD800z", 1, 0xD800},
    {E::Latin1, "caf\xE9\r\n\x85", u"café\n\xDC85", u"naïve", "na\xEFve", u"na\u0085日", 2, 0x85},
};

TEST(EncodingsOfTheTenTexts, loadKeepUntouchedBytesEncodeEditsAndNameWhatTheyCannotStore) {
    for (const EncodingCase& c : kEncodingCases) {
        SCOPED_TRACE(SettingsName(c.encoding));
        const std::u16string shown = EditableText(c.stored, c.encoding);
        EXPECT_EQ(shown, c.shown);

        // Untouched: the loaded bytes, the carried byte among them, are what a save writes.
        LoadedTexts loaded;
        loaded[0] = c.stored;
        SlotChanges changes;
        changes[0] = {SlotAction::Set, EncodeEdit(0, shown, c.encoding).bytes};
        EXPECT_TRUE(ChangesNothing(c.stored, changes[0], c.encoding));
        EXPECT_EQ(MakeRecords(loaded, changes, c.encoding)[0].Text, c.stored);
        const EncodedEdit kept =
            EncodeEditKeepingBreaks(0, shown + u"!", shown, c.stored, c.encoding);
        ASSERT_TRUE(kept.ok);
        std::string keptBytes = c.stored + "!";  // the carried byte too; the break as stored (LF)
        keptBytes.erase(keptBytes.find('\r'), 1);
        EXPECT_EQ(kept.bytes, keptBytes);

        const EncodedEdit edited = EncodeEdit(3, c.typed, c.encoding);
        ASSERT_TRUE(edited.ok);
        EXPECT_EQ(edited.bytes, c.typedBytes);

        const EncodedEdit refused = EncodeEdit(3, c.refused, c.encoding);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.slot, 3);
        EXPECT_EQ(refused.badIndex, c.badIndex);
        EXPECT_EQ(refused.badChar, c.badChar);
    }
}

TEST(EncodingsOfTheTenTexts, aCharacterPastU_FFFFIsOneCharacterInUtf8AndNoCarriedByte) {
    const std::string bytes = "\xF0\x9F\x98\x80";  // 😀: its low surrogate lies in the carry range
    const std::u16string shown = EditableText(bytes, E::Utf8);
    EXPECT_EQ(shown, u"😀");
    EXPECT_EQ(EncodeEdit(0, shown, E::Utf8).bytes, bytes);
    EXPECT_FALSE(EncodeEdit(0, shown, E::Latin1).ok);
}

TEST(LooksLike, namesTheEncodingAStoredTextSeemsToBeIn) {
    const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語
    const std::string sjis = "\x93\xFA\x96\x7B\x8C\xEA";              // 日本語
    const struct {
        E chosen;
        std::string bytes;
        std::optional<E> looksLike;
    } cases[] = {
        {E::ShiftJis, utf8, E::Utf8},  // may even decode as code page 932: mojibake
        {E::ShiftJis, sjis, std::nullopt},   {E::ShiftJis, "plain ASCII", std::nullopt},
        {E::ShiftJis, "caf\xE9", E::Latin1},  // a lead byte with nothing after it
        {E::Latin1, utf8, E::Utf8},          {E::Latin1, "caf\xE9", std::nullopt},
        {E::Utf8, sjis, E::ShiftJis},        {E::Utf8, utf8, std::nullopt},
        {E::Utf8, "caf\xE9", E::Latin1},     {E::Utf8, "\x85\xFF", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SettingsName(c.chosen)) + " " + c.bytes);
        EXPECT_EQ(LooksLike(c.chosen, c.bytes), c.looksLike);
    }
}

// A long text is judged a piece at a time: no piece may end inside a double-byte character.
TEST(DecodesWhole, aLongCodePage932TextIsJudgedWholeAcrossItsPieces) {
    std::string mixed;
    while (mixed.size() < (std::size_t{1} << 20))
        mixed +=
            "ab\x93\xFA"
            "c\x96\x7B";
    const std::string wide = [] {
        std::string text;
        while (text.size() < (std::size_t{1} << 20)) text += "\x93\xFA";
        return text;
    }();
    EXPECT_TRUE(DecodesWhole(E::ShiftJis, mixed));
    EXPECT_TRUE(DecodesWhole(E::ShiftJis, wide));
    EXPECT_TRUE(DecodesWhole(E::ShiftJis, "x" + wide + "yz" + wide));
    EXPECT_FALSE(DecodesWhole(E::ShiftJis, mixed + "\x93"));  // a lead byte at the very end
    EXPECT_FALSE(DecodesWhole(E::ShiftJis, mixed + "\x93 " + mixed));  // a lead without trail
}

// A name as the window shows it reads back as that one name: a backslash that would read as the
// escape of a byte is itself escaped.
TEST(ShownFileName, tellsAByteFromTheEscapeThatShowsIt) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"lat\xE9.png", "lat\\xE9.png"},
        {"lat\\xE9.png", "lat\\x5CxE9.png"},
        {"a\\b\\x4.png\\", "a\\b\\x4.png\\"},                   // no escape follows: as it is
        {"d\\x41/\x83\x65.png", "d\\x5Cx41/\xE3\x83\x86.png"},  // code page 932 テ
    };
    for (const auto& test : cases) EXPECT_EQ(ShownFileName(test.name), test.shown) << test.name;
}

}  // namespace
