/*
 * Checks how the options and the metadata template are kept in an ini file and turned into changes
 * for an image's text slots. The fixture tests plant raw bytes in a temporary file or save through
 * the settings functions, then compare both the values read back and the exact bytes left on disk.
 * Template texts are held in memory in code page 932 whatever the file's encoding, so expected
 * values are spelled as byte escapes. A hook into the file layer makes a chosen step of a save
 * fail. The last tests need no file: they check the wording of a failed write and the slot changes
 * worked out from a template.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "platform/ini_text.h"
#include "png_builder.h"
#include "reasons/reason_text.h"
#include "settings/settings.h"

namespace {

using platform::FileOp;
using platform::IniFile;

// Each test gets its own directory. The ini file is only named here, not created, so a test that
// writes nothing sees a missing file. dir_ must stay declared before ini_, whose initialiser uses
// it.
class SettingsTest : public testing::Test {
  protected:
    // A hook may capture a test's locals by reference, so it must be gone before the next test
    // runs, even when this one ends early.
    void TearDown() override { platform::SetFaultHook(nullptr); }

    TempDir dir_;
    IniFile ini_{dir_.File("quillet.ini")};
};

// Mixes the awkward cases for a round trip: two-byte characters, empty texts, a text made of ini
// punctuation, checked boxes with no text and unchecked boxes with one. noUse is false because its
// default is true, so a value that was never stored would show.
FieldTemplate SomeTemplate() {
    FieldTemplate fields;
    fields.checks = {true, false, true, true, false, false, true, false};
    fields.comment = true;
    fields.noUse = false;
    fields.texts = {"Sunset", "\x93\xfa\x96\x7b", "(c) 2026", "", "Quillet", "", "=;[x]", "src"};
    return fields;
}

void ExpectSameTemplate(const FieldTemplate& a, const FieldTemplate& b) {
    EXPECT_EQ(a.checks, b.checks);
    EXPECT_EQ(a.comment, b.comment);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.noUse, b.noUse);
    EXPECT_EQ(a.texts, b.texts);
}

TEST_F(SettingsTest, missingFileGivesTheDefaults) {
    const Options options = ReadOptions(ini_);
    EXPECT_TRUE(options.backup);
    EXPECT_FALSE(options.wordWrap);
    EXPECT_FALSE(HasTemplate(ini_));
    ExpectSameTemplate(ReadTemplate(ini_).fields, FieldTemplate{});
    EXPECT_TRUE(FieldTemplate{}.noUse);
}

TEST_F(SettingsTest, optionsAreWrittenBackupFirstAndReadBack) {
    // Backup off and word wrap on are both the opposite of the defaults, so reading them back
    // cannot succeed by falling back.
    ASSERT_TRUE(WriteOptions(ini_, Options{false, true, TextEncoding::Utf8}).Ok());
    // Comparing the whole file pins the key order and the CRLF line ends, and shows that ITXt is
    // written even when the caller leaves it unset.
    EXPECT_EQ(ReadFileBytes(ini_.Path()),
              "[Option]\r\nBackup=0\r\nWordWrap=1\r\nEncoding=UTF-8\r\nITXt=0\r\n");
    const Options options = ReadOptions(ini_);
    EXPECT_FALSE(options.backup);
    EXPECT_TRUE(options.wordWrap);
    EXPECT_EQ(options.encoding, TextEncoding::Utf8);

    WriteFileBytes(ini_.Path(), "[Option]\nBackup=yes\nWordWrap=yes\n");
    EXPECT_TRUE(ReadOptions(ini_).backup);  // not a number: the defaults
    EXPECT_FALSE(ReadOptions(ini_).wordWrap);
}

TEST_F(SettingsTest, theEncodingIsReadByItsExactNameAndAnythingElseIsShiftJis) {
    // The match is case-sensitive, so "utf-8" falls back just as an unknown name does. The last
    // two rows separate an empty value from a missing key; both give Shift_JIS.
    const struct {
        const char* line;
        TextEncoding read;
    } cases[] = {
        {"Encoding=UTF-8", TextEncoding::Utf8},         {"Encoding=Latin-1", TextEncoding::Latin1},
        {"Encoding=Shift_JIS", TextEncoding::ShiftJis}, {"Encoding=utf-8", TextEncoding::ShiftJis},
        {"Encoding=EUC-JP", TextEncoding::ShiftJis},    {"Encoding=", TextEncoding::ShiftJis},
        {"WordWrap=1", TextEncoding::ShiftJis},
    };
    // The same ini_ serves every row while the file changes beneath it, so a read has to reflect
    // the file's present contents and not an earlier read.
    for (const auto& c : cases) {
        WriteFileBytes(ini_.Path(), std::string("[Option]\n") + c.line + "\n");
        EXPECT_EQ(ReadOptions(ini_).encoding, c.read) << c.line;
    }
    ASSERT_TRUE(WriteOptions(ini_, Options{true, false, TextEncoding::Latin1}).Ok());
    EXPECT_EQ(ReadOptions(ini_).encoding, TextEncoding::Latin1);
}

TEST_F(SettingsTest, theCoreReadsAutoAndITXtAndAnExplicitEncodingStaysNamed) {
    // The plain encoding field always has a usable value: with Auto it equals the named fallback,
    // Shift_JIS, while choice.automatic carries the difference. The empty row has neither key and
    // must give the default choice.
    const struct {
        const char* file;
        bool automatic;
        TextEncoding named;
        bool itxt;
    } cases[] = {
        {"", kDefaultChoice.automatic, kDefaultChoice.named, false},
        {"Encoding=Auto\r\nITXt=1", true, TextEncoding::ShiftJis, true},
        {"Encoding=Shift_JIS", false, TextEncoding::ShiftJis, false},
        {"Encoding=UTF-8\r\nITXt=0", false, TextEncoding::Utf8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFileBytes(dir_.File("quillet.ini"), std::string("[Option]\r\n") + c.file + "\r\n");
        const Options options = ReadOptions(ini_);
        EXPECT_EQ(options.choice.automatic, c.automatic);
        EXPECT_EQ(options.choice.named, c.named);
        EXPECT_EQ(options.encoding, c.named);
        EXPECT_EQ(options.itxt, c.itxt);
        // Written back as read: Auto stays Auto, a name stays that name.
        ASSERT_TRUE(WriteOptions(ini_, options).Ok());
        EXPECT_EQ(ReadOptions(ini_).choice.automatic, c.automatic);
        EXPECT_EQ(ReadOptions(ini_).itxt, c.itxt);
    }
    // Options made without a choice (the window's) write the encoding they name.
    ASSERT_TRUE(WriteOptions(ini_, Options{true, false, TextEncoding::ShiftJis}).Ok());
    EXPECT_FALSE(ReadOptions(ini_).choice.automatic);
}

TEST_F(SettingsTest, savedTemplateReadsBackTheSameInTheFilesOrder) {
    // Texts are stored whether or not their box is checked: Author is written as 0 under Check,
    // yet its text is kept under Edit. In the Warning line the first equals sign ends the key and
    // the second belongs to the text.
    const FieldTemplate saved = SomeTemplate();
    ASSERT_TRUE(SaveTemplate(ini_, saved).Ok());
    EXPECT_TRUE(HasTemplate(ini_));
    ExpectSameTemplate(ReadTemplate(ini_).fields, saved);
    EXPECT_EQ(ReadFileBytes(ini_.Path()),
              "[Option]\r\nTemplate=1\r\n\r\n"
              "[Check]\r\nTitle=1\r\nAuthor=0\r\nCopyright=1\r\nCTime=1\r\nSoftware=0\r\n"
              "Disclaimer=0\r\nWarning=1\r\nSource=0\r\nComment=1\r\nDescription=0\r\nNoUse=0\r\n"
              "\r\n[Edit]\r\nTitle=Sunset\r\nAuthor=\x93\xfa\x96\x7b\r\nCopyright=(c) 2026\r\n"
              "CTime=\r\nSoftware=Quillet\r\nDisclaimer=\r\nWarning==;[x]\r\nSource=src\r\n");
}

TEST_F(SettingsTest, handEditedTemplateReadsAsTheKeysSay) {
    // Section and key names match in any case, "$1" counts as a number, and blanks around a key or
    // value are dropped. There is no Template key, so HasTemplate says no although the fields
    // still read.
    WriteFileBytes(ini_.Path(),
                   "[check]\ntitle=1\nctime=$1\nComment=1\nDescription=1\nNoUse=yes\n"
                   "[EDIT]\nCTime = 2026-12-15 \n");
    const FieldTemplate fields = ReadTemplate(ini_).fields;
    EXPECT_FALSE(HasTemplate(ini_));
    EXPECT_TRUE(fields.checks[0]);
    EXPECT_TRUE(fields.checks[3]);
    EXPECT_TRUE(fields.comment);
    EXPECT_TRUE(fields.description);
    EXPECT_TRUE(fields.noUse);  // "yes" is no number: the default
    EXPECT_EQ(fields.texts[3], "2026-12-15");
}

// The twenty keys in the order a save writes them.
std::vector<std::pair<std::string, std::string>> TemplateKeys() {
    // The Template mark comes first, then eight checks, three more flags and eight texts: 1 + 8 +
    // 3 + 8 = 20.
    std::vector<std::pair<std::string, std::string>> keys = {{"Option", "Template"}};
    const char* const fields[] = {"Title",    "Author",     "Copyright", "CTime",
                                  "Software", "Disclaimer", "Warning",   "Source"};
    for (const char* key : fields) keys.emplace_back("Check", key);
    for (const char* key : {"Comment", "Description", "NoUse"}) keys.emplace_back("Check", key);
    for (const char* key : fields) keys.emplace_back("Edit", key);
    return keys;
}

TEST_F(SettingsTest, saveStopsAtTheFirstRefusedWriteLeavingTheEarlierOnes) {
    const auto keys = TemplateKeys();
    ASSERT_EQ(keys.size(), 20u);
    // Every key is put in place by its own rename, so refusing rename number n stops the save with
    // exactly n keys stored. With failing at 2, Option/Template and Check/Title are there and
    // Check/Author onwards are not.
    for (std::size_t failing = 0; failing < keys.size(); ++failing) {
        SCOPED_TRACE(keys[failing].second);
        // Emptied each round, or keys from the round before would pass for ones stored now.
        WriteFileBytes(ini_.Path(), "");
        int writes = 0;
        platform::SetFaultHook([&](FileOp op, const std::string&) {
            // The && binds tighter than the ?:, and writes goes up only for renames, so other file
            // operations pass with 0 and are not counted.
            return op == FileOp::Rename && writes++ == static_cast<int>(failing) ? EACCES : 0;
        });
        const platform::IniWrite write = SaveTemplate(ini_, SomeTemplate()).write;
        // The hook refers to writes, which ends with this round, so it is removed first.
        platform::SetFaultHook(nullptr);
        EXPECT_FALSE(write.Ok());
        EXPECT_EQ(write.error, EACCES);
        EXPECT_EQ(write.path, ini_.Path());
        // One more than the number that succeeded: after the refusal there is neither a retry nor
        // a go at the next key.
        EXPECT_EQ(writes, static_cast<int>(failing) + 1);
        const std::string text = ReadFileBytes(ini_.Path());
        for (std::size_t k = 0; k < keys.size(); ++k) {
            EXPECT_EQ(platform::ini::FindValue(text, keys[k].first, keys[k].second).has_value(),
                      k < failing)
                << keys[k].first << "/" << keys[k].second;
        }
    }
}

// The file's encoding decides how its texts are read: a text never reaches an image as mojibake.
TEST_F(SettingsTest, templateTextsAreReadInTheFilesEncodingOrRefused) {
    using Kind = TemplateProblem::Kind;
    struct Case {
        const char* why;
        std::string file;
        std::string title;  // code page 932
        Kind problem;
        char32_t character;
    };
    const std::string sjis = "\x93\xfa\x96\x7b\x8c\xea";  // 日本語 in code page 932
    // A byte-order mark settles on UTF-8, and bytes that break it are then refused. Without a
    // mark, text that is good UTF-8 is read as such; 93 FA cannot begin a UTF-8 character, so
    // those bytes are taken as code page 932. The bytes C3 A9 would also be two katakana in code
    // page 932, but are read as é, which that page lacks. The NUL row passes its length, 19,
    // because the string would otherwise end at the NUL.
    const Case cases[] = {
        {"code page 932", "[Edit]\r\nTitle=" + sjis + "\r\n", sjis, Kind::None, 0},
        {"UTF-8 from an editor", "[Edit]\nTitle=日本語\n", sjis, Kind::None, 0},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Edit]\nTitle=日本語\n", sjis, Kind::None, 0},
        {"byte-order mark, ASCII only", "\xEF\xBB\xBF[Edit]\nTitle=abc\n", "abc", Kind::None, 0},
        {"ASCII only", "[Edit]\nTitle=abc\n", "abc", Kind::None, 0},
        {"byte-order mark, not UTF-8", "\xEF\xBB\xBF[Edit]\nTitle=" + sjis + "\n", "",
         Kind::NotUtf8, 0},
        {"no form in code page 932", "[Edit]\nTitle=caf\xC3\xA9\n", "", Kind::CannotEncode, 0xE9},
        {"NUL", std::string("[Edit]\nTitle=ab\0cd\n", 19), "", Kind::Nul, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFileBytes(ini_.Path(), c.file);
        const TemplateRead read = ReadTemplate(ini_);
        EXPECT_EQ(read.problem.kind, c.problem);
        if (c.problem == Kind::None) {
            EXPECT_EQ(read.fields.texts[0], c.title);
        } else {
            // Title is field 0, the index it has in texts.
            EXPECT_EQ(read.problem.field, 0);
            EXPECT_EQ(read.problem.character, c.character);
        }
    }
}

TEST_F(SettingsTest, aTemplateIsWrittenInTheEncodingTheFileWasReadIn) {
    FieldTemplate fields;
    fields.texts[0] = "\x93\xfa\x96\x7b";  // 日本 in code page 932
    struct Case {
        const char* why;
        std::string before;
        std::string title;  // as the file stores it afterwards
    };
    // The byte-order mark row is otherwise plain ASCII, so the mark alone must decide the
    // encoding.
    const Case cases[] = {
        {"new file: code page 932", "", "\x93\xfa\x96\x7b"},
        {"code page 932", "[Edit]\r\nAuthor=\x93\xfa\r\n", "\x93\xfa\x96\x7b"},
        {"UTF-8", "[Edit]\nAuthor=日\n", "日本"},
        {"byte-order mark", "\xEF\xBB\xBF[Option]\nBackup=1\n", "日本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFileBytes(ini_.Path(), c.before);
        ASSERT_TRUE(SaveTemplate(ini_, fields).Ok());
        const std::string text = ReadFileBytes(ini_.Path());
        // Looks at the stored bytes themselves; the read below converts them and would hide a
        // wrong encoding on disk.
        EXPECT_EQ(platform::ini::FindValue(text, "Edit", "Title"),
                  std::optional<std::string_view>(c.title));
        EXPECT_EQ(ReadTemplate(ini_).fields.texts[0], fields.texts[0]);
    }
}

TEST_F(SettingsTest, aTemplateTextThatCannotComeBackWholeIsRefusedBeforeAnythingIsWritten) {
    using Kind = TemplateProblem::Kind;
    struct Case {
        const char* why;
        std::string before;
        std::string text;
        Kind problem;
    };
    std::string hiragana;  // 700 characters: 1,400 bytes in code page 932, 2,100 in UTF-8
    for (int i = 0; i < 700; ++i) hiragana += "\x82\xa0";
    // The limit applies to the bytes as stored, so the same text can be too long in a UTF-8 file
    // because each of its characters grows from two bytes to three.
    const Case cases[] = {
        {"longer than a read gives", "", std::string(IniFile::kMaxRead + 1, 'a'), Kind::TooLong},
        {"longer once in UTF-8", "[Edit]\nAuthor=日\n", hiragana, Kind::TooLong},
        {"a byte without a UTF-8 form", "[Edit]\nAuthor=日\n", "a\x80", Kind::CannotEncode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFileBytes(ini_.Path(), c.before);
        FieldTemplate fields;
        // Field 5 is the Disclaimer text, with seventeen keys written ahead of it in a save. An
        // unchanged file therefore shows that the texts are all checked before the first write.
        fields.texts[5] = c.text;
        const TemplateSave save = SaveTemplate(ini_, fields);
        EXPECT_EQ(save.problem.kind, c.problem);
        EXPECT_EQ(save.problem.field, 5);
        EXPECT_EQ(ReadFileBytes(ini_.Path()), c.before);
    }
    // A text of exactly kMaxRead bytes is still accepted and comes back whole, so the limit is
    // inclusive. The file is the UTF-8 one left by the last row, where an "a" still takes one
    // byte.
    FieldTemplate fits;
    fits.texts[5] = std::string(IniFile::kMaxRead, 'a');
    ASSERT_TRUE(SaveTemplate(ini_, fits).Ok());
    EXPECT_EQ(ReadTemplate(ini_).fields.texts[5], fits.texts[5]);
}

TEST(DescribeSettingsWrite, namesTheStepAndTheSystemsReason) {
    // The expected text takes its reason from strerror, so it holds whatever wording the system
    // uses. The path is not part of the message, and a write that succeeded gives an empty one.
    const platform::IniWrite write{platform::Step::TempFile, ENOSPC, "/c/quillet.ini"};
    EXPECT_EQ(DescribeSettingsWrite(write, Language::English),
              std::string("creating the new file beside it: ") + std::strerror(ENOSPC));
    EXPECT_EQ(DescribeSettingsWrite(write, Language::Japanese),
              std::string("隣に新しいファイルを作れません: ") + std::strerror(ENOSPC));
    EXPECT_EQ(DescribeSettingsWrite(platform::IniWrite{}, Language::Japanese), "");
}

TEST(TemplateChanges, givesTheTextsInTheChosenEncodingOrNamesWhatItCannotHold) {
    FieldTemplate fields;
    fields.checks = {true, true, false, false, false, false, false, false};
    fields.texts = {"\x93\xFA\x96\x7B", "caf\x81\x8B", "", "", "", "", "", ""};  // 日本, caf°
    SlotChanges changes;
    ASSERT_TRUE(TemplateChanges(fields, TextEncoding::Utf8, changes).Ok());
    EXPECT_EQ(changes[0].bytes, "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(changes[1].bytes, "caf\xC2\xB0");
    ASSERT_TRUE(TemplateChanges(fields, TextEncoding::ShiftJis, changes).Ok());
    EXPECT_EQ(changes[0].bytes, fields.texts[0]);

    // A fresh object, since changes is already filled: on failure the output must be left as it
    // was, with its slots still at Keep.
    SlotChanges untouched;
    const TemplateProblem problem = TemplateChanges(fields, TextEncoding::Latin1, untouched);
    EXPECT_EQ(problem.kind, TemplateProblem::Kind::CannotEncode);
    // The second text would fit Latin-1, as the degree sign is in it; the first is the one named.
    EXPECT_EQ(problem.field, 0);
    EXPECT_EQ(problem.character, U'日');
    EXPECT_EQ(untouched[0].action, SlotAction::Keep);
}

TEST(TemplateChanges, setsCheckedNonEmptyFieldsRemovesTheRestAndKeepsTheMemo) {
    FieldTemplate fields;
    // Slots 1 to 3 cover the ways to be removed: checked but empty, filled but unchecked, and
    // neither. Only a box that is checked and has text gives Set.
    fields.checks = {true, true, false, false, true, true, true, true};
    fields.texts = {"t", "", "c", "", "s", "d", "w", "src"};
    fields.comment = true;  // no bearing on the memo's slots
    fields.noUse = false;
    const SlotChanges changes = TemplateChanges(fields);
    const SlotAction expected[kSlotCount] = {
        SlotAction::Set,  SlotAction::Remove, SlotAction::Remove, SlotAction::Remove,
        SlotAction::Set,  SlotAction::Set,    SlotAction::Set,    SlotAction::Set,
        SlotAction::Keep, SlotAction::Keep,
    };
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(changes[slot].action, expected[slot]);
        // Slots 8 and 9 expect Keep, so this test also stops texts from being indexed past its
        // eight entries.
        if (expected[slot] == SlotAction::Set) {
            EXPECT_EQ(changes[slot].bytes, fields.texts[slot]);
        }
    }
}

}  // namespace
