/*
 * Tests how stored bytes become editable text and how an edit becomes bytes to store again,
 * largely with tables of loaded text, edit and expected result. The round trip turns CR LF into
 * LF, keeps lone CRs, and carries bytes that Shift_JIS cannot decode as lone low surrogates. Later
 * tests apply changes to the loaded slots and judge whether a change would alter what is stored,
 * also for texts with a NUL. Two byte pairs for one character count as equal in Shift_JIS, but not
 * in UTF-8 or Latin-1.
 */
#include <gtest/gtest.h>

#include <string>

#include "texts/text_edit.h"
#include "texts/text_nul.h"

namespace {

using namespace std::string_literals;

TEST(EditableText, showsCrLfAsOneLineBreakAndKeepsEveryOtherByte) {
    struct Case {
        std::string loaded;
        std::u16string editable;
    };
    // Only the CR directly before an LF is dropped: CR CR LF comes out as CR LF, so the result can
    // itself hold that pair. A byte with no decoding, such as 80, becomes the code unit DC80,
    // which still tells the byte.
    const Case cases[] = {
        {"a\r\nb", u"a\nb"},
        {"a\rb", u"a\rb"},
        {"a\r", u"a\r"},
        {"\r\r\n", u"\r\n"},
        {"\x93\xfa\x96\x7b", u"日本"},
        {std::string("\x80\xff", 2), u"\xDC80\xDCFF"},  // carried, not replaced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        EXPECT_EQ(EditableText(c.loaded, TextEncoding::ShiftJis), c.editable);
    }
}

TEST(EncodeEdit, givesBackTheLoadedBytesOfAnUnchangedTextWithLfLineEnds) {
    const std::string loaded = "one\r\ntwo\rthree\x80\xfd\x93\xfa"s;
    const EncodedEdit edit =
        EncodeEdit(3, EditableText(loaded, TextEncoding::ShiftJis), TextEncoding::ShiftJis);
    ASSERT_TRUE(edit.ok);
    EXPECT_EQ(edit.bytes, "one\ntwo\rthree\x80\xfd\x93\xfa"s);
}

TEST(EncodeEdit, namesTheSlotAndTheFirstCharacterItCannotStore) {
    // Shift_JIS has neither the accented e nor the emoji, and the first one is reported: c, a and
    // f take indexes 0 to 2, so the e is at 3.
    const EncodedEdit edit = EncodeEdit(8, u"caf\u00e9 \U0001F600", TextEncoding::ShiftJis);
    EXPECT_FALSE(edit.ok);
    EXPECT_EQ(edit.slot, 8);
    EXPECT_EQ(edit.badIndex, 3u);
    EXPECT_EQ(edit.badChar, U'\u00e9');
}

TEST(EncodeEditKeepingBreaks, keepsTheLoneCRsOfTheLinesNobodyTouched) {
    struct Case {
        const char* what;
        std::string loaded;
        std::u16string shown;  // as a text widget shows it: every break one LF
        std::u16string edited;
        std::string bytes;
    };
    // A lone CR survives when its break can be paired with one the edit left in place. In the
    // second case the edit still begins with a and a break, so that break stays CR and the typed
    // one is LF. Two loaded breaks against one shown cannot be paired, so LF is written. In the
    // fifth case a kept CR before the new LF would read back as a single CR LF, so both breaks
    // become LF.
    const Case cases[] = {
        {"one line edited", "a\rb\r\nc", u"a\nb\nc", u"a\nB\nc", "a\rB\nc"},
        {"a typed break", "a\rb", u"a\nb", u"a\nX\nb", "a\rX\nb"},
        // A stored CR LF (loaded as CR CR LF) is one break, as the widget shows it.
        {"a stored CR LF", "x\r\r\n", u"x\n", u"x\ny", "x\r\r\ny"},
        {"breaks that cannot be matched", "x\r\ny\rz", u"x\ny", u"x\ny!", "x\ny!"},
        {"a lone CR before a typed break", "a\r", u"a\n", u"a\n\n", "a\n\n"},
        {"everything replaced", "a\rb", u"a\nb", u"c\nd", "c\nd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EncodedEdit edit =
            EncodeEditKeepingBreaks(9, c.edited, c.shown, c.loaded, TextEncoding::ShiftJis);
        // ASSERT leaves the whole test here, so the cases after a failed one are not run.
        ASSERT_TRUE(edit.ok);
        EXPECT_EQ(edit.bytes, c.bytes);
    }
    const EncodedEdit bad =
        EncodeEditKeepingBreaks(9, u"a\n\u00e9", u"a\nb", "a\rb", TextEncoding::ShiftJis);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.badIndex, 2u);  // where the control has it
}

TEST(MakeRecords, writesEachSlotAsItsChangeSays) {
    LoadedTexts loaded;
    loaded[0] = "kept\r as loaded";
    loaded[1] = "removed";
    loaded[2] = "replaced";
    loaded[3] = "emptied";
    SlotChanges changes;
    changes[1] = {SlotAction::Remove, ""};
    changes[2] = {SlotAction::Set, "new"};
    changes[3] = {SlotAction::Set, ""};
    changes[4] = {SlotAction::Set, "added"};
    // U+7E8A as the file holds it (a NEC-selected pair) and as encoding gives it (the IBM pair).
    loaded[5] = "\xED\x40";
    changes[5] = {SlotAction::Set, "\xFA\x5C"};
    // changes[0] is not assigned, so slot 0 shows that a default change keeps the text, lone CR
    // included. Setting an empty text ends like a removal, with Use false. Slot 5 keeps its loaded
    // ED 40 although the change brings FA 5C, as both are the same character.
    const TextRecords records = MakeRecords(loaded, changes, TextEncoding::ShiftJis);
    struct Expected {
        bool use;
        std::string text;
    };
    const Expected expected[kSlotCount] = {
        {true, "kept\r as loaded"}, {false, ""}, {true, "new"}, {false, ""}, {true, "added"},
        {true, "\xED\x40"},         {false, ""}, {false, ""},   {false, ""}, {false, ""},
    };
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(records[slot].Use, expected[slot].use);
        EXPECT_EQ(records[slot].Text, expected[slot].text);
    }
}

TEST(ChangesNothing, comparesTextsAsTheyWouldBeStored) {
    struct Case {
        std::string loaded;
        SlotChange change;
        bool nothing;
    };
    // Line ends are reduced on both sides before comparing. Loaded a CR CR LF b becomes a CR LF b,
    // while the set a CR LF b becomes a LF b, so those two differ. An empty slot equals a removed
    // one.
    const Case cases[] = {
        {"old", {SlotAction::Keep, ""}, true},
        {"", {SlotAction::Remove, ""}, true},
        {"old", {SlotAction::Remove, ""}, false},
        {"", {SlotAction::Set, ""}, true},
        {"old", {SlotAction::Set, ""}, false},
        {"old", {SlotAction::Set, "old"}, true},
        {"old", {SlotAction::Set, "olD"}, false},
        {"a\r\nb", {SlotAction::Set, "a\nb"}, true},  // both stored as a LF b
        {"a\r\r\nb", {SlotAction::Set, "a\r\nb"}, false},
        {"a\rb", {SlotAction::Set, "a\nb"}, false},
        // A character with two pairs reads the same from both.
        {"\xED\x40\r\n", {SlotAction::Set, "\xFA\x5C\n"}, true},
        {"\xED\x40", {SlotAction::Set, "\xFA\x5D"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded + " / " + c.change.bytes);
        EXPECT_EQ(ChangesNothing(c.loaded, c.change, TextEncoding::ShiftJis), c.nothing);
    }
}

// A text with a NUL may only leave the slot as stored: judged in the encoding the save writes in,
// where FA 5C and ED 40 are one character only in code page 932.
TEST(MayStoreChange, takesANulOnlyWhereTheEncodingStoresTheSlotUnchanged) {
    struct Case {
        TextEncoding encoding;
        std::string loaded;
        std::string set;
        bool may;
    };
    // The s suffix keeps the NUL; a plain literal would end at it when converted to a string. The
    // last case is allowed because a NUL in the loaded text does not matter once the new text has
    // none.
    const Case cases[] = {
        {TextEncoding::ShiftJis, "\xFA\x5C\0"s, "\xED\x40\0"s, true},
        {TextEncoding::Utf8, "\xFA\x5C\0"s, "\xED\x40\0"s, false},
        {TextEncoding::Latin1, "\xFA\x5C\0"s, "\xED\x40\0"s, false},
        {TextEncoding::Utf8, "a\0"s, "a\0"s, true},
        {TextEncoding::Utf8, "a"s, "a\0"s, false},
        {TextEncoding::Utf8, "a\0"s, "b"s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EncodingLabel(c.encoding)) + " " + c.set);
        EXPECT_EQ(MayStoreChange(c.loaded, {SlotAction::Set, c.set}, c.encoding), c.may);
        LoadedTexts loaded;
        loaded[3] = c.loaded;
        SlotChanges changes;
        changes[3] = {SlotAction::Set, c.set};
        // Must agree with MayStoreChange: -1 when no slot is refused, otherwise the refused slot's
        // index, here 3, the only slot filled.
        EXPECT_EQ(SlotGivenANul(loaded, changes, c.encoding), c.may ? -1 : 3);
    }
}

}  // namespace
