/*
 * Tests the settings file from its text up to the disk. The functions on plain strings, which find
 * a value, set one and parse an integer, run through tables of cases. The IniFile tests then read
 * and write real files in a temporary folder and compare the bytes and the names left there.
 * Failures come from a fault hook that returns an error number for a chosen file operation and 0
 * to let the others go on; the fixture clears it after each test.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_faults.h"
#include "platform/file_status.h"
#include "platform/ini_file.h"
#include "platform/ini_text.h"
#include "platform/settings_location.h"
#include "png_builder.h"
#include "reasons/reason_text.h"
#include "test_files.h"

namespace {

using namespace std::string_literals;
using platform::FileOp;
using platform::IniFile;
using platform::Step;
namespace ini = platform::ini;

TEST(IniFindValue, readsKeysAsTheSystemDoes) {
    struct Case {
        const char* why;
        std::string text;
        std::optional<std::string> value;  // of Option/Backup
    };
    // An empty string means the key is there without a value, nullopt that it was not found. In
    // the row with blanks the 0x1A byte before the line end is dropped like a blank. The search
    // ends with the first section of the name: in "first section wins" that one is empty, so the
    // Backup=1 of the second is not seen.
    const Case cases[] = {
        {"plain", "[Option]\r\nBackup=0\r\n", "0"},
        {"LF line ends", "[Check]\nBackup=2\n[Option]\nBackup=1\n", "1"},
        {"no final line end", "[Option]\r\nBackup=1", "1"},
        {"case of section and key", "[oPTION]\nBACKUP=1\n", "1"},
        {"blanks around all", " \t[Option] \r\n \tBackup \t= \t1 \x1a\r\n", "1"},
        {"value keeps inner blanks and =", "[Option]\nBackup= a = b \n", "a = b"},
        {"empty value", "[Option]\nBackup=\n", ""},
        {"text after the section's ]", "[Option] ; note\nBackup=1\n", "1"},
        {"blanks inside the brackets", "[ Option ]\nBackup=1\n", std::nullopt},
        {"missing section", "[Check]\nBackup=1\n", std::nullopt},
        {"missing key", "[Option]\nWordWrap=1\n", std::nullopt},
        {"key without =", "[Option]\nBackup\n", std::nullopt},
        {"key of another section", "[Option]\n[Check]\nBackup=1\n", std::nullopt},
        {"key before any section", "Backup=1\n[Option]\n", std::nullopt},
        {"comment", "[Option]\n;Backup=1\n", std::nullopt},
        {"first key wins", "[Option]\nBackup=1\nBackup=0\n", "1"},
        {"first section wins", "[Option]\n[Option]\nBackup=1\n", std::nullopt},
        // 0x5D after a lead byte is the second half of a character, not a "]".
        {"no section ends in a character", "[Option]\n[\x81]\nBackup=1\n", "1"},
        {"CR line ends", "[Check]\rBackup=2\r[Option]\rBackup=1\r", "1"},
        {"a CR ends a line", "[Option]\nBackup=1\r2\n", "1"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Option]\r\nBackup=1\r\n", "1"},
        {"byte-order mark elsewhere", "\xEF\xBB\xBF\xEF\xBB\xBF[Option]\nBackup=1\n", std::nullopt},
        {"quotes kept", "[Option]\nBackup=\"1\"\n", "\"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<std::string_view> found = ini::FindValue(c.text, "Option", "Backup");
        // Copied into a string so that both sides have one type; nullopt stays nullopt.
        EXPECT_EQ(found ? std::optional<std::string>(std::string(*found)) : std::nullopt, c.value);
    }
}

TEST(IniSetValue, changesOnlyTheKeysLineOrAddsItWhereItBelongs) {
    struct Case {
        const char* why;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    };
    // In place, what stands before the "=" stays and what follows it up to the line end is
    // replaced, blanks included: "  BACKUP = 0  " becomes "  BACKUP =X". A new key goes after the
    // section's last line that is not empty, so the gap before the next section remains. In the
    // first mixed row the empty line to add would be a bare LF right after "Backup=0\r"; it is
    // written as CR LF, which leaves the old CR a line end of its own. In the second, WordWrap=X
    // gets CR LF because a CR alone would join the LF behind it.
    const Case cases[] = {
        {"new file: CR LF", "", "Option", "Backup", "[Option]\r\nBackup=X\r\n"},
        {"in place, every other byte kept",
         "; mine\r\n[Option]\r\nWordWrap = 0 \r\nBackup=0\r\n\r\n", "Option", "Backup",
         "; mine\r\n[Option]\r\nWordWrap = 0 \r\nBackup=X\r\n\r\n"},
        {"in place, its name and line end kept", "[option]\n  BACKUP = 0  \r\n[Edit]\n", "Option",
         "Backup", "[option]\n  BACKUP =X\r\n[Edit]\n"},
        {"key without =", "[Option]\nBackup\n", "Option", "Backup", "[Option]\nBackup=X\n"},
        {"last line without line end", "[Option]\r\nBackup=0", "Option", "Backup",
         "[Option]\r\nBackup=X"},
        {"new key after the section's last line, LF kept", "[Option]\nBackup=1\n\n[Edit]\n",
         "Option", "WordWrap", "[Option]\nBackup=1\nWordWrap=X\n\n[Edit]\n"},
        {"new key at the end of a file without line end", "[Option]\r\nBackup=1", "Option",
         "WordWrap", "[Option]\r\nBackup=1\r\nWordWrap=X\r\n"},
        {"new section after an empty line", "[Option]\nBackup=1\n", "Edit", "Title",
         "[Option]\nBackup=1\n\n[Edit]\nTitle=X\n"},
        {"new section, file ends blank", "[Option]\r\nBackup=1\r\n\r\n", "Edit", "Title",
         "[Option]\r\nBackup=1\r\n\r\n[Edit]\r\nTitle=X\r\n"},
        {"new section, no final line end", "[Option]\r\nBackup=1", "Edit", "Title",
         "[Option]\r\nBackup=1\r\n\r\n[Edit]\r\nTitle=X\r\n"},
        {"a key before any section is not the section's", "Backup=0\n", "Option", "Backup",
         "Backup=0\n\n[Option]\nBackup=X\n"},
        {"CR line ends: in place", "[Option]\rBackup=0\rWordWrap=1\r", "Option", "Backup",
         "[Option]\rBackup=X\rWordWrap=1\r"},
        {"CR line ends: new key and section", "[Option]\rBackup=0", "Edit", "Title",
         "[Option]\rBackup=0\r\r[Edit]\rTitle=X\r"},
        {"byte-order mark kept, its section found", "\xEF\xBB\xBF[Option]\nBackup=0\n", "Option",
         "WordWrap", "\xEF\xBB\xBF[Option]\nBackup=0\nWordWrap=X\n"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "Option", "Backup",
         "\xEF\xBB\xBF[Option]\r\nBackup=X\r\n"},
        // An LF added right after a lone CR, or a lone CR right before an LF, would make one CR LF
        // of the two and swallow a line.
        {"mixed line ends: new section after a line ending in CR", "[Option]\nBackup=0\r", "Edit",
         "Title", "[Option]\nBackup=0\r\r\n[Edit]\nTitle=X\n"},
        {"mixed line ends: new key before an empty LF line", "[Option]\rBackup=0\n\n[Edit]\r",
         "Option", "WordWrap", "[Option]\rBackup=0\nWordWrap=X\r\n\n[Edit]\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string after = ini::SetValue(c.before, c.section, c.key, "X");
        EXPECT_EQ(after, c.after);
        // Reading the value back ties the two functions together: what SetValue writes must be
        // what FindValue finds, also with mixed line ends.
        EXPECT_EQ(ini::FindValue(after, c.section, c.key), std::optional<std::string_view>("X"));
    }
}

TEST(IniParseInteger, takesSignedDecimalAndHexadecimalOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Hexadecimal may fill all 32 bits and is then read as signed, so 0xFFFFFFFF is -1, while
    // decimal 2147483648 is out of range. 0x100000000 needs a 33rd bit and is refused. Blanks may
    // lead but not follow. The lowest int is written as a subtraction because 2147483648 does not
    // fit an int before the minus is applied.
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"  42", 42},
        {"-1", -1},
        {"+7", 7},
        {"$1f", 31},
        {"x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"0x100000000", std::nullopt},
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"true", std::nullopt},
        {"1.0", std::nullopt},
        {"12abc", std::nullopt},
        {"1 ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$g", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ini::ParseInteger(c.text), c.value);
    }
}

class IniFileTest : public testing::Test {
  protected:
    // A failed ASSERT leaves a test before its own reset of the hook, and the next test would then
    // meet the fault.
    void TearDown() override { platform::SetFaultHook(nullptr); }
    // The names in the folder, so a test sees that no temporary file stayed behind.
    std::vector<std::string> Names(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to be compared with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order of these three matters: members are built from top to bottom, and each initializer
    // uses the one above it. The folder is also destroyed last.
    TempDir dir_;
    std::string path_ = dir_.File("quillet.ini");
    IniFile ini_{path_};
};

TEST_F(IniFileTest, readsDefaultsFromAMissingFileAndCutsLongStrings) {
    EXPECT_EQ(ini_.ReadString("Edit", "Title", "none"), "none");
    EXPECT_TRUE(ini_.ReadBool("Option", "Backup", true));
    EXPECT_FALSE(ini_.ReadBool("Option", "Backup", false));

    // 2100 bytes, of which 2047 are kept: the 2000 of "a" and 47 of "b". The change of letter
    // shows that the front is what stays.
    const std::string longValue = std::string(2000, 'a') + std::string(100, 'b');
    WriteFileBytes(path_, "[Edit]\r\nTitle=" + longValue + "\r\n");
    EXPECT_EQ(ini_.ReadString("Edit", "Title", ""), longValue.substr(0, 2047));
    EXPECT_EQ(IniFile::kMaxRead, 2047u);

    // The cut never leaves part of a character.
    const struct {
        const char* why;
        std::string value;
        // Counted in bytes, not characters.
        std::size_t kept;
    } cuts[] = {
        {"code page 932 lead byte at the limit", std::string(2046, 'a') + "\x93\xfa", 2046},
        {"code page 932 pair before it", std::string(2045, 'a') + "\x93\xfa\x96\x7b", 2047},
        {"a trail byte like a lead byte", "\x93\x93" + std::string(2044, 'a') + "\x93\xfa", 2046},
        {"UTF-8", std::string(2045, 'a') + "日本", 2045},
    };
    // With 2046 bytes before it, a pair would end at byte 2048, one past the limit, so it goes as
    // a whole; with 2045 before it, it ends at 2047 and stays. In the third row 0x93 0x93 is one
    // character, so bytes have to be paired from the start of the value: a look at single bytes
    // near the cut cannot tell a lead byte from a trail byte. The three bytes of a UTF-8 character
    // after 2045 others would end at 2048 and go too.
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.why);
        WriteFileBytes(path_, "[Edit]\nTitle=" + cut.value + "\n");
        EXPECT_EQ(ini_.ReadString("Edit", "Title", ""), cut.value.substr(0, cut.kept));
    }
    // A UTF-8 file (its byte-order mark says so) with bytes in it that are not UTF-8: a run of
    // bytes that look like the ends of characters is no character, and is cut at the limit.
    const struct {
        const char* why;
        std::string value;
        std::size_t kept;
    } utf8Cuts[] = {
        {"code page 932 pairs", std::string(2100, '\x82') + std::string(100, '\xa0'), 2047},
        {"a UTF-8 character across the limit after them",
         std::string(2042, '\xa0') + "\xe6\x97\xa5\xe6\x97\xa5", 2045},
    };
    // In the second row the first character takes bytes 2043 to 2045 and fits, while the next
    // would end at 2048, so 2045 are kept. In the first row there is no lead byte to go back to,
    // and stepping back over the whole run would lose the value.
    for (const auto& cut : utf8Cuts) {
        SCOPED_TRACE(cut.why);
        WriteFileBytes(path_, "\xEF\xBB\xBF[Edit]\nTitle=" + cut.value + "\n");
        EXPECT_EQ(ini_.ReadString("Edit", "Title", ""), cut.value.substr(0, cut.kept));
    }
}

TEST_F(IniFileTest, readsBooleansAsIntegersWithTheDefaultForWhatIsNoNumber) {
    struct Case {
        const char* value;
        bool whenTrueByDefault;
        bool whenFalseByDefault;
    };
    // Both defaults are tried, since a value that is no number shows only by the result following
    // the default, as "yes" and the empty value do. Numbers other than 0 are true, -1 included. "
    // 0 " is false both times although ParseInteger refuses a trailing blank: the blanks around a
    // value are gone by then.
    const Case cases[] = {
        {"1", true, true},    {"0", false, false},  {"-1", true, true}, {"$0", false, false},
        {"0x10", true, true}, {"yes", true, false}, {"", true, false},  {" 0 ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The s suffix makes the first operand a std::string; two character pointers could not be
        // added.
        WriteFileBytes(path_, "[Option]\nBackup="s + c.value + "\n");
        EXPECT_EQ(ini_.ReadBool("Option", "Backup", true), c.whenTrueByDefault);
        EXPECT_EQ(ini_.ReadBool("Option", "Backup", false), c.whenFalseByDefault);
    }
}

TEST_F(IniFileTest, writeCreatesFoldersAndFileAndKeepsEverythingElse) {
    // Neither config nor config/quillet exists yet, so the first write has to make both folders as
    // well as the file.
    const IniFile nested(dir_.File("config/quillet/quillet.ini"));
    ASSERT_TRUE(nested.WriteBool("Option", "Backup", false).Ok());
    ASSERT_TRUE(nested.WriteString("Edit", "Title", "\x93\xfa\x96\x7b").Ok());
    // The four bytes of the title arrive unconverted, and the second write adds its section behind
    // the first one's without touching it.
    EXPECT_EQ(ReadFileBytes(nested.Path()),
              "[Option]\r\nBackup=0\r\n\r\n[Edit]\r\nTitle=\x93\xfa\x96\x7b\r\n");
#ifndef _WIN32  // permission bits beyond read-only are POSIX systems' own
    struct stat info;
    ASSERT_EQ(::stat(dir_.File("config").c_str(), &info), 0);
    // Folders made for the settings are open to their owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
#endif
    EXPECT_EQ(Names(dir_.File("config/quillet")), std::vector<std::string>{"quillet.ini"});

    // The "# mine" line is neither a key nor a section, and has to survive all the same.
    const std::string mine = "# mine\n[Option]\nBackup=1\n\n[Other]\nx=y\n";
    WriteFileBytes(path_, mine);
#ifndef _WIN32
    ::chmod(path_.c_str(), 0640);
#endif
    ASSERT_TRUE(ini_.WriteBool("Option", "Backup", false).Ok());
    EXPECT_EQ(ReadFileBytes(path_), "# mine\n[Option]\nBackup=0\n\n[Other]\nx=y\n");
#ifndef _WIN32
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    // The write puts a new file in the old one's place, so the old mode has to be carried over to
    // it.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
#endif
}

TEST_F(IniFileTest, valueKeepsOnlyItsFirstLineSoNoTextAddsAKeyOrSection) {
    const std::string before = "[Option]\r\nBackup=1\r\n";
    // One value for each kind of line end: CR LF, LF and CR. Written whole, the first would add a
    // second [Option] section, the next a Template key and the last an [Edit] section.
    const char* const values[] = {"x\r\n[Option]\r\nBackup=0", "x\nTemplate=1", "x\r[Edit]"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        WriteFileBytes(path_, before);
        ASSERT_TRUE(ini_.WriteString("Option", "Title", value).Ok());
        // The file is exactly the old text and one new line, so nothing after the value's first
        // line end got in.
        EXPECT_EQ(ReadFileBytes(path_), before + "Title=x\r\n");
    }
}

TEST_F(IniFileTest, writeThroughASymbolicLinkReplacesItsTarget) {
    std::filesystem::create_directory(dir_.File("real"));
    const std::string target = dir_.File("real/settings.ini");
    WriteFileBytes(target, "[Option]\nBackup=1\n");
    // A relative target is looked up from the link's own folder, hence no leading path here.
    if (!MakeSymbolicLink("real/settings.ini", path_))
        GTEST_SKIP() << "this system makes no symbolic links";

    ASSERT_TRUE(ini_.WriteBool("Option", "Backup", false).Ok());
    // Renaming the new file over the link itself would turn the link into a regular file and leave
    // the target with the old text.
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_EQ(ReadFileBytes(target), "[Option]\nBackup=0\n");
    EXPECT_FALSE(ini_.ReadBool("Option", "Backup", true));
    // Looks beside the target too, for a temporary file left there.
    EXPECT_EQ(Names(dir_.File("real")), std::vector<std::string>{"settings.ini"});
}

TEST_F(IniFileTest, refusedWriteNamesTheFileAndTheStepAndLeavesTheFileWhole) {
    struct Case {
        const char* name;
        FileOp op;
        Step step;
        bool written;  // the new text is in place all the same
    };
    // In the order the write takes its steps. Up to the rename a failure leaves the old file
    // untouched. The folder is synced after the rename, so a failure there is reported although
    // the new text is already in place.
    const Case cases[] = {
        {"reading the old file", FileOp::OpenRead, Step::ReadFile, false},
        {"creating the new file", FileOp::CreateTemp, Step::TempFile, false},
        {"setting its mode", FileOp::Chmod, Step::StageNew, false},
        {"writing it", FileOp::Write, Step::WriteNew, false},
        {"flushing it", FileOp::Sync, Step::Flush, false},
        {"renaming it over the old file", FileOp::Rename, Step::Replace, false},
        {"syncing the folder", FileOp::SyncDir, Step::SyncFolder, true},
    };
    const std::string before = "[Option]\nBackup=1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row, before the hook is set, so that no row starts from what
        // another left.
        WriteFileBytes(path_, before);
        platform::SetFaultHook(
            [&](FileOp op, const std::string&) { return op == c.op ? ENOSPC : 0; });
        const platform::IniWrite write = ini_.WriteBool("Option", "Backup", false);
        // Cleared before the checks, so that they run with no fault in force.
        platform::SetFaultHook(nullptr);
        EXPECT_EQ(write.step, c.step);
        EXPECT_EQ(write.error, ENOSPC);
        EXPECT_EQ(write.path, path_);
        EXPECT_EQ(ReadFileBytes(path_), c.written ? "[Option]\nBackup=0\n" : before);
        EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"quillet.ini"});
    }
}

// A FIFO or a folder in the settings file's place is no file to read: the write says so, not
// the system's "Invalid argument" that refusing to open it gave. Windows' file systems hold no
// FIFOs: its named pipes live apart.
#ifndef _WIN32
TEST_F(IniFileTest, aSettingsNameThatIsNoRegularFileIsRefusedAsSuch) {
    // Opening a FIFO to read waits until some process opens it to write, so the write must find
    // out what it is without such a wait, or this test would hang.
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    const platform::IniWrite write = ini_.WriteBool("Option", "Backup", false);
    EXPECT_EQ(write.step, Step::ReadFile);
    EXPECT_TRUE(write.notRegularFile);
    EXPECT_EQ(DescribeSettingsWrite(write, Language::English),
              "reading it (it is not a regular file)");
    EXPECT_EQ(DescribeSettingsWrite(write, Language::Japanese),
              "ファイルを読めません (通常のファイルではありません)");
    // The FIFO keeps its name, and no temporary file was made beside it.
    EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"quillet.ini"});
}
#endif

TEST_F(IniFileTest, refusedFolderAndBadNamesFailWithoutWriting) {
    platform::SetFaultHook(
        [](FileOp op, const std::string&) { return op == FileOp::MakeFolder ? EROFS : 0; });
    const IniFile nested(dir_.File("new/quillet.ini"));
    const platform::IniWrite folder = nested.WriteBool("Option", "Backup", true);
    EXPECT_EQ(folder.step, Step::MakeFolder);
    EXPECT_EQ(folder.error, EROFS);
    // The path reported is the settings file's, although the step that failed was making its
    // folder.
    EXPECT_EQ(folder.path, dir_.File("new/quillet.ini"));
    platform::SetFaultHook(nullptr);

    // Such names could not be read back. An empty one names nothing, a leading blank is dropped in
    // reading, an "=" ends the key early, a "[" at the start looks like a section, and a line end
    // splits the line in two. The same list is tried as the section's name.
    for (const char* bad : {"", " Backup", "Back=up", "[Backup", "Back\nup"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ini_.WriteBool("Option", bad, true).step, Step::Name);
        EXPECT_EQ(ini_.WriteBool(bad, "Backup", true).step, Step::Name);
    }
    // The names are refused before anything is created, so even an empty file would be a failure.
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("new")));

    const IniFile nowhere("");  // no place for settings is known
    // ChooseSettingsFile returns an empty path when it finds no place. Writes then fail at the
    // folder step, and reads give the default.
    EXPECT_EQ(nowhere.WriteBool("Option", "Backup", true).step, Step::MakeFolder);
    EXPECT_TRUE(nowhere.ReadBool("Option", "Backup", true));
}

// Refused by its mode as a read-only PNG is, also when the process could write it (root). Modes
// are POSIX systems' own; win32_platform_test checks the read-only attribute.
#ifndef _WIN32
TEST_F(IniFileTest, aReadOnlyFileIsRefusedAndStaysAsItWas) {
    // None of these modes has a write bit, for the owner or anyone else; 0555 adds execute bits,
    // which must not matter.
    for (const unsigned mode : {0444u, 0400u, 0555u}) {
        // The trace prints the mode in decimal: 0444 shows as 292, 0400 as 256 and 0555 as 365.
        SCOPED_TRACE(mode);
        const std::string before = "[Option]\nBackup=1\n";
        WriteFileBytes(path_, before);
        ASSERT_EQ(::chmod(path_.c_str(), mode), 0);
        struct stat was;
        ASSERT_EQ(::stat(path_.c_str(), &was), 0);
        const platform::IniWrite write = ini_.WriteBool("Option", "Backup", false);
        EXPECT_EQ(write.step, Step::ReadOnly);
        EXPECT_EQ(write.error, EACCES);
        struct stat is;
        ASSERT_EQ(::stat(path_.c_str(), &is), 0);
        // The same inode shows that the file was not replaced by an equal copy, which comparing
        // the bytes would miss.
        EXPECT_EQ(is.st_ino, was.st_ino);
        EXPECT_EQ(is.st_mode & 0777, mode);
        EXPECT_EQ(ReadFileBytes(path_), before);
        EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"quillet.ini"});
        ::chmod(path_.c_str(), 0644);
    }
}
#endif

// Writers that each set their own keys at once, on a slow disk: every key is in the file.
TEST_F(IniFileTest, writersAtOnceLoseNoKey) {
    // A write reads the whole file, changes one line and puts the whole text back. Two writers
    // that start from the same old text would lose the key of the one that finishes first. Without
    // a file at the start they also race to create it.
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "file present" : "no file yet");
        std::filesystem::remove(path_);
        if (exists) WriteFileBytes(path_, "; mine\n[Other]\nx=y\n");
        platform::SetFaultHook([](FileOp op, const std::string&) {
            // A slow flush widens every race.
            if (op == FileOp::Sync) std::this_thread::sleep_for(std::chrono::microseconds(2000));
            return 0;
        });
        // 24 keys in all, four sections of six, and no two writers share a section, so a missing
        // key can only have been overwritten.
        constexpr int kWriters = 4, kKeys = 6;
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([this, w] {
                const IniFile ini(path_);  // each its own access, as another program's
                for (int k = 0; k < kKeys; ++k)
                    EXPECT_TRUE(
                        ini.WriteString("W" + std::to_string(w), "K" + std::to_string(k), "v")
                            .Ok());
            });
        // The writers call the hook, so they have to end before it is cleared.
        for (std::thread& writer : writers) writer.join();
        platform::SetFaultHook(nullptr);
        const std::string text = ReadFileBytes(path_);
        for (int w = 0; w < kWriters; ++w)
            for (int k = 0; k < kKeys; ++k)
                EXPECT_TRUE(ini::FindValue(text, "W" + std::to_string(w), "K" + std::to_string(k)))
                    << w << "/" << k << " lost:\n"
                    << text;
        if (exists) {
            // What was in the file before the writers started must outlast them as well.
            EXPECT_EQ(ini::FindValue(text, "Other", "x"), std::optional<std::string_view>("y"));
        }
    }
}

// A file with a second name (a hard link) stays one file: both names show the new settings.
TEST_F(IniFileTest, aHardLinkedFileIsRewrittenInPlaceAndStaysOneFile) {
    // Renaming a new file over one name would give that name a new inode and leave the other with
    // the old text, so this file has to be rewritten in place.
    const std::string other = dir_.File("other.ini");
    WriteFileBytes(path_, "[Option]\nBackup=1\n");
    ASSERT_TRUE(MakeHardLink(path_, other));
#ifdef _WIN32
    ASSERT_TRUE(ini_.WriteBool("Option", "Backup", false).Ok());
    // A second write shows that the first one left the two names joined.
    ASSERT_TRUE(ini_.WriteBool("Option", "WordWrap", true).Ok());
    EXPECT_EQ(ReadFileBytes(other), "[Option]\nBackup=0\nWordWrap=1\n");
    const platform::FileStatus a = platform::StatusOf(path_), b = platform::StatusOf(other);
    EXPECT_EQ(a.inode, b.inode);
    EXPECT_EQ(a.links, 2u);
#else
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    ASSERT_TRUE(ini_.WriteBool("Option", "Backup", false).Ok());
    ASSERT_TRUE(ini_.WriteBool("Option", "WordWrap", true).Ok());
    EXPECT_EQ(ReadFileBytes(other), "[Option]\nBackup=0\nWordWrap=1\n");
    struct stat a, b;
    ASSERT_EQ(::stat(path_.c_str(), &a), 0);
    ASSERT_EQ(::stat(other.c_str(), &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 2u);
    EXPECT_EQ(a.st_mode & 0777, 0640u);
#endif
    EXPECT_EQ(Names(dir_.Path()), (std::vector<std::string>{"other.ini", "quillet.ini"}));

    // A rewrite that fails puts the old text back.
    platform::SetFaultHook(
        [](FileOp op, const std::string&) { return op == FileOp::Sync ? ENOSPC : 0; });
    // The same failed sync is reported as Step::Flush for a file with a single name; here it is
    // Step::Rewrite, as the old file itself was being changed. The new section makes the text
    // longer, so putting the old one back also has to cut the file to its former length.
    const platform::IniWrite failed = ini_.WriteString("Edit", "Title", "longer than before");
    platform::SetFaultHook(nullptr);
    EXPECT_EQ(failed.step, Step::Rewrite);
    EXPECT_EQ(failed.error, ENOSPC);
    EXPECT_EQ(ReadFileBytes(other), "[Option]\nBackup=0\nWordWrap=1\n");
}

TEST_F(IniFileTest, relativePathIsHeldInFull) {
    // A full path goes on naming the same file if the current folder changes later.
    EXPECT_EQ(IniFile("sub/quillet.ini").Path(), Native(CurrentFolder() + "/sub/quillet.ini"));
}

// Windows has no XDG folders: win32_platform_test checks its choice of %APPDATA%.
#ifndef _WIN32
TEST(ChooseSettingsFile, prefersAPortableFileThenXdgThenHome) {
    TempDir withIni;
    TempDir withoutIni;
    // An empty file is enough: its presence beside the program makes the choice, not its content.
    WriteFileBytes(withIni.File("quillet.ini"), "");
    struct Case {
        const char* why;
        // The folder that holds the program, not the path of the program itself.
        std::string exe;
        std::string xdg;
        std::string home;
        std::string expected;
    };
    // An XDG folder gets /quillet/quillet.ini added, a home folder /.config/quillet/quillet.ini,
    // and a final slash is not doubled: "/x/" gives the same as "/x", and "/" gives
    // "/.config/quillet/quillet.ini". Relative folders count as unset, since they would depend on
    // where the program was started. With nothing left to use, the result is empty.
    const Case cases[] = {
        {"portable", withIni.Path(), "/x", "/h", withIni.File("quillet.ini")},
        {"xdg", withoutIni.Path(), "/x", "/h", "/x/quillet/quillet.ini"},
        {"xdg with a final slash", "", "/x/", "/h", "/x/quillet/quillet.ini"},
        {"relative xdg is ignored", withoutIni.Path(), "x", "/h", "/h/.config/quillet/quillet.ini"},
        {"xdg unset", withoutIni.Path(), "", "/h", "/h/.config/quillet/quillet.ini"},
        {"root's home", "", "", "/", "/.config/quillet/quillet.ini"},
        {"no home", withoutIni.Path(), "", "", ""},
        {"relative home", withoutIni.Path(), "", "h", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The folders are passed as arguments, so the test need not change the environment of its
        // own process.
        EXPECT_EQ(platform::ChooseSettingsFile(c.exe, c.xdg, c.home), c.expected);
    }
}
#endif

}  // namespace
