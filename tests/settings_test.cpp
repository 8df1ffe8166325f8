#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data/settings.h"
#include "platform/file_faults.h"
#include "platform/ini_text.h"
#include "png_builder.h"

namespace {

using platform::FileOp;
using platform::IniFile;

class SettingsTest : public testing::Test {
  protected:
    void TearDown() override { platform::SetFaultHook(nullptr); }

    TempDir dir_;
    IniFile ini_{dir_.File("quillet.ini")};
};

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
    ExpectSameTemplate(ReadTemplate(ini_), FieldTemplate{});
    EXPECT_TRUE(FieldTemplate{}.noUse);
}

TEST_F(SettingsTest, optionsAreWrittenBackupFirstAndReadBack) {
    ASSERT_TRUE(WriteOptions(ini_, Options{false, true}).Ok());
    EXPECT_EQ(ReadFileBytes(ini_.Path()), "[Option]\r\nBackup=0\r\nWordWrap=1\r\n");
    const Options options = ReadOptions(ini_);
    EXPECT_FALSE(options.backup);
    EXPECT_TRUE(options.wordWrap);

    WriteFileBytes(ini_.Path(), "[Option]\nBackup=yes\nWordWrap=yes\n");
    EXPECT_TRUE(ReadOptions(ini_).backup);  // not a number: the defaults
    EXPECT_FALSE(ReadOptions(ini_).wordWrap);
}

TEST_F(SettingsTest, savedTemplateReadsBackTheSameInTheFilesOrder) {
    const FieldTemplate saved = SomeTemplate();
    ASSERT_TRUE(SaveTemplate(ini_, saved).Ok());
    EXPECT_TRUE(HasTemplate(ini_));
    ExpectSameTemplate(ReadTemplate(ini_), saved);
    EXPECT_EQ(ReadFileBytes(ini_.Path()),
              "[Option]\r\nTemplate=1\r\n\r\n"
              "[Check]\r\nTitle=1\r\nAuthor=0\r\nCopyright=1\r\nCTime=1\r\nSoftware=0\r\n"
              "Disclaimer=0\r\nWarning=1\r\nSource=0\r\nComment=1\r\nDescription=0\r\nNoUse=0\r\n"
              "\r\n[Edit]\r\nTitle=Sunset\r\nAuthor=\x93\xfa\x96\x7b\r\nCopyright=(c) 2026\r\n"
              "CTime=\r\nSoftware=Quillet\r\nDisclaimer=\r\nWarning==;[x]\r\nSource=src\r\n");
}

TEST_F(SettingsTest, handEditedTemplateReadsAsTheKeysSay) {
    WriteFileBytes(ini_.Path(),
                   "[check]\ntitle=1\nctime=$1\nComment=1\nDescription=1\nNoUse=yes\n"
                   "[EDIT]\nCTime = 2026-12-15 \n");
    const FieldTemplate fields = ReadTemplate(ini_);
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
    for (std::size_t failing = 0; failing < keys.size(); ++failing) {
        SCOPED_TRACE(keys[failing].second);
        WriteFileBytes(ini_.Path(), "");
        int writes = 0;
        platform::SetFaultHook([&](FileOp op, const std::string&) {
            return op == FileOp::Rename && writes++ == static_cast<int>(failing) ? EACCES : 0;
        });
        const platform::IniWrite write = SaveTemplate(ini_, SomeTemplate());
        platform::SetFaultHook(nullptr);
        EXPECT_FALSE(write.Ok());
        EXPECT_EQ(write.error, EACCES);
        EXPECT_EQ(write.path, ini_.Path());
        EXPECT_EQ(writes, static_cast<int>(failing) + 1);
        const std::string text = ReadFileBytes(ini_.Path());
        for (std::size_t k = 0; k < keys.size(); ++k) {
            EXPECT_EQ(platform::ini::FindValue(text, keys[k].first, keys[k].second).has_value(),
                      k < failing)
                << keys[k].first << "/" << keys[k].second;
        }
    }
}

TEST(TemplateChanges, setsCheckedNonEmptyFieldsRemovesTheRestAndKeepsTheMemo) {
    FieldTemplate fields;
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
        if (expected[slot] == SlotAction::Set) {
            EXPECT_EQ(changes[slot].bytes, fields.texts[slot]);
        }
    }
}

}  // namespace
