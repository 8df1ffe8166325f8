// The options read at start and written on close, and the field template saved and inserted,
// in a settings file of the test's own folder.
#include <sys/stat.h>
#include <QApplication>
#include <QCloseEvent>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "form_fixture.h"
#include "platform/file_faults.h"
#include "platform/ini_file.h"
#include "res/string_ids.h"
#include "ui/text_fields.h"

namespace {

constexpr int kTitle = 0, kAuthor = 1;

class FormSettingsTest : public FormTest {
  protected:
    // The hook outlives a test, and an ASSERT can leave a body early, so it is cleared here. This
    // runs before the base class destroys the form.
    ~FormSettingsTest() override { platform::SetFaultHook(nullptr); }

    // A new window on the same settings file, as the next start of the program.
    void Restart() {
        // The new form is built before the assignment destroys the old one. Nothing here calls
        // close(), so a test that wants its options stored must close the window first. The new
        // dialogs object starts with no messages, so counts of `shown` begin again at zero.
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        form = std::make_unique<TQuilletForm>(std::move(scripted), SettingsPath());
    }
    // The fixture's constructor has already built a window, so options written in a test body take
    // effect only after Restart().
    void WriteSettings(const std::string& text) { WriteFileBytes(SettingsPath(), text); }
};

TEST_F(FormSettingsTest, theFirstStartHasTheDefaults) {
    EXPECT_TRUE(Action("Menu_BuckUp")->isChecked());
    EXPECT_FALSE(Action("Menu_WordWrap")->isChecked());
    EXPECT_FALSE(Action("Menu_Template")->isEnabled());
    EXPECT_FALSE(form->IsModified());
}

TEST_F(FormSettingsTest, storedOptionsAreReadAsNumbers) {
    struct Case {
        const char* stored;
        bool wrap;
    };
    // A value counts as on when it reads as a nonzero number: "0x10" is hexadecimal 16 and turns
    // wrapping on, while "yes" is no number and leaves it off.
    for (const Case& c : {Case{"1", true}, Case{"yes", false}, Case{"0x10", true}}) {
        SCOPED_TRACE(c.stored);
        WriteSettings(std::string("[Option]\r\nWordWrap=") + c.stored + "\r\nBackup=0\r\n");
        Restart();
        EXPECT_EQ(Action("Menu_WordWrap")->isChecked(), c.wrap);
        // The menu's tick and the memo's real wrap mode are compared separately, since either
        // could change without the other.
        EXPECT_EQ(Memo()->lineWrapMode() == QPlainTextEdit::WidgetWidth, c.wrap);
        EXPECT_FALSE(Action("Menu_BuckUp")->isChecked());
    }
}

TEST_F(FormSettingsTest, theOptionsAreWrittenOnCloseAndReadOnTheNextStart) {
    Action("Menu_WordWrap")->trigger();
    Action("Menu_BuckUp")->trigger();
    // A stream on a file that does not exist is not good, so this shows that the toggles alone
    // left no file behind.
    EXPECT_FALSE(std::ifstream(SettingsPath()).good()) << "toggling wrote the settings";
    EXPECT_TRUE(form->close());
    Restart();
    EXPECT_TRUE(Action("Menu_WordWrap")->isChecked());
    EXPECT_FALSE(Action("Menu_BuckUp")->isChecked());
}

// The size the person left the window at comes back; a kept size below the layout's does not.
TEST_F(FormSettingsTest, theWindowsSizeIsKeptAndNeverBelowTheDefault) {
    const QSize least = form->size();
    struct Case {
        const char* name;
        QSize left;  // the size the window is closed at
        QSize comesBack;
    };
    for (const Case& c : {Case{"larger", least + QSize(150, 90), least + QSize(150, 90)},
                          Case{"default", least, least}}) {
        SCOPED_TRACE(c.name);
        form->show();
        form->resize(c.left);
        QApplication::processEvents();
        EXPECT_TRUE(form->close());
        Restart();
        EXPECT_EQ(form->size(), c.comesBack);
    }
    WriteSettings("[Window]\nWidth=10\nHeight=-5\n");
    Restart();
    EXPECT_EQ(form->size(), least);
}

// The message names the file, and its details the step and the system's reason, in Japanese.
TEST_F(FormSettingsTest, aSettingsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses) {
    struct Case {
        const char* why;
        // The step that fails. Both cases fail with the same ENOSPC, so only the step's own words
        // differ in the expected reason.
        platform::FileOp op;
        const char* reason;
    };
    const Case cases[] = {
        {"full disk", platform::FileOp::Write, "新しいファイルを書けません: "},
        {"refused", platform::FileOp::CreateTemp, "隣に新しいファイルを作れません: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Restart();
        // The hook returns an error number for the chosen step and 0 for the others. It refers to
        // the loop's `c`, so it must be cleared before the next round.
        platform::SetFaultHook(
            [&](platform::FileOp op, const std::string&) { return op == c.op ? ENOSPC : 0; });
        EXPECT_TRUE(form->close());
        platform::SetFaultHook(nullptr);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Error);
        EXPECT_EQ(dialogs->shown[0].text,
                  QString::fromStdString(SettingsPath()) + QString::fromUtf8(" に書き込めません"));
        // The step's text is UTF-8 from this source, but strerror answers in the locale's
        // encoding, hence the two conversions.
        EXPECT_EQ(dialogs->shown[0].reason,
                  QString::fromUtf8(c.reason) + QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }
}

// Read-only by its mode (0444): refused as a read-only PNG is, also for root; the file stays.
TEST_F(FormSettingsTest, aReadOnlySettingsFileIsNotReplaced) {
    const std::string before = "[Option]\nBackup=1\nWordWrap=0\n";
    WriteSettings(before);
    ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
    struct stat was;
    ASSERT_EQ(::stat(SettingsPath().c_str(), &was), 0);
    Restart();
    Action("Menu_WordWrap")->trigger();
    EXPECT_TRUE(form->close());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text,
              QString::fromStdString(SettingsPath()) + QString::fromUtf8(" に書き込めません"));
    EXPECT_TRUE(
        dialogs->shown[0].reason.startsWith(QString::fromUtf8("読み取り専用のファイルです")));
    struct stat is;
    ASSERT_EQ(::stat(SettingsPath().c_str(), &is), 0);
    // Equal bytes alone would not prove the file was left alone: a temporary file renamed over it
    // could hold the same text. The unchanged inode shows it is still the same file.
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_EQ(ReadFileBytes(SettingsPath()), before);
    ::chmod(SettingsPath().c_str(), 0644);
}

TEST_F(FormSettingsTest, aSavedTemplateIsInsertedIntoAnotherFileAfterARestart) {
    Open("a.png", PngWithTexts({{"Author", "Me"}, {"Comment", "a's comment"}}));
    Edit(kTitle)->setText("not ticked");
    QTest::mouseClick(Radio("Description_Check"), Qt::LeftButton);
    form->Menu_SaveTemplateClick();
    EXPECT_EQ(dialogs->shown.back().text, Str(sidAskSaveTemplate));
    EXPECT_TRUE(Action("Menu_Template")->isEnabled());

    Restart();
    EXPECT_TRUE(Action("Menu_Template")->isEnabled());
    Open("b.png", PngWithTexts({{"Title", "b's title"}, {"Comment", "b's comment"}}));
    Action("Menu_Template")->trigger();
    EXPECT_EQ(dialogs->shown.back().text, Str(sidAskInsertTemplate));
    EXPECT_EQ(Edit(kTitle)->text(), "not ticked");
    EXPECT_FALSE(Check(kTitle)->isChecked());
    EXPECT_EQ(Edit(kAuthor)->text(), "Me");
    EXPECT_TRUE(Check(kAuthor)->isChecked());
    // The file holds a Comment: the template's choice would move it, so the choice stays.
    EXPECT_TRUE(Radio("Comment_Check")->isChecked());
    EXPECT_EQ(Memo()->toPlainText(), "b's comment");  // the memo's text stays
    EXPECT_TRUE(form->IsModified());
}

TEST_F(FormSettingsTest, aHandEditedChoiceOfAllThreeEndsWithNotUse) {
    WriteSettings("[Option]\nTemplate=1\n[Check]\nComment=1\nDescription=1\nNoUse=1\n");
    Restart();
    Open("a.png", PngWithTexts({{"Title", "t"}}));  // no memo text: the choice is the template's
    QTest::mouseClick(Radio("Comment_Check"), Qt::LeftButton);
    form->Menu_TemplateClick();
    EXPECT_TRUE(Radio("NoUse_Check")->isChecked());
    EXPECT_FALSE(Radio("Comment_Check")->isChecked());
}

TEST_F(FormSettingsTest, insertingWithoutASettingsFileEmptiesTheFieldsAndKeepsTheMemo) {
    Open("a.png", PngWithTexts({{"Title", "t"}, {"Source", "s"}, {"Description", "d"}}));
    form->Menu_TemplateClick();
    for (int slot = 0; slot < kFieldCount; ++slot) {
        EXPECT_EQ(Edit(slot)->text(), "") << slot;
        EXPECT_FALSE(Check(slot)->isChecked()) << slot;
    }
    EXPECT_TRUE(Radio("Description_Check")->isChecked());  // the file's Description stays
}

TEST_F(FormSettingsTest, aTemplateThatCannotBeSavedLeavesInsertTemplateAsItWas) {
    // Every file operation that asks the hook fails here. The fixture's destructor takes the hook
    // away again.
    platform::SetFaultHook([](platform::FileOp, const std::string&) { return EACCES; });
    form->Menu_SaveTemplateClick();
    // The first message is the question before saving, the second the error.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].kind, ScriptedDialogs::Shown::Error);
    EXPECT_FALSE(Action("Menu_Template")->isEnabled());
}

// A settings file a Linux editor saved as UTF-8: its Japanese reaches the image as code page 932.
TEST_F(FormSettingsTest, aTemplateFromAUtf8SettingsFileIsInsertedAsWritten) {
    WriteSettings(
        "\xEF\xBB\xBF[Option]\nTemplate=1\n[Check]\nTitle=1\n[Edit]\nTitle=日本語タイトル\n");
    Restart();
    const std::string path = Open("a.png", MinimalPng());
    Action("Menu_Template")->trigger();
    EXPECT_EQ(Edit(kTitle)->text(), QString::fromUtf8("日本語タイトル"));
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kTitle],
              EncodeEdit(kTitle, u"日本語タイトル", TextEncoding::ShiftJis).bytes);
}

// Insert Template refuses a text that no PNG text can hold, or that has no form in code page
// 932: the message names the field; nothing is inserted.
TEST_F(FormSettingsTest, aTemplateTextThatCannotBeStoredIsRefusedWhenInserted) {
    struct Case {
        const char* why;
        std::string title;
        QString message;
    };
    const Case cases[] = {
        {"NUL", std::string("ab\0cd", 5),
         Str(sidHoldsNul, Str(sidInTemplate, QStringLiteral("Title")))},
        {"no form in code page 932", "caf\xC3\xA9",
         CannotEncodeText(Str(sidInTemplate, QStringLiteral("Title")), U'\u00e9')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteSettings("[Option]\nTemplate=1\n[Check]\nTitle=1\n[Edit]\nTitle=" + c.title +
                      "\nAuthor=a\n");
        Restart();
        const std::string path = Open("a.png", PngWithTexts({{"Title", "kept"}}));
        Action("Menu_Template")->trigger();
        ASSERT_EQ(dialogs->shown.size(), 2u);
        EXPECT_EQ(dialogs->shown[1].kind, ScriptedDialogs::Shown::Failure);
        EXPECT_EQ(dialogs->shown[1].text, c.message);
        EXPECT_EQ(dialogs->shown[1].reason,
                  Str(sidSettingsFile, QString::fromStdString(SettingsPath())));
        EXPECT_EQ(Edit(kTitle)->text(), "kept");
        EXPECT_EQ(Edit(kAuthor)->text(), "");
        EXPECT_FALSE(form->IsModified());
    }
}

// A text shown as the note of its size is not saved into the template unseen, and no text comes
// back cut: Save as Template refuses, naming the field, and writes nothing.
TEST_F(FormSettingsTest, aTextLongerThanATemplateHoldsIsRefusedWhenSaved) {
    struct Case {
        const char* why;
        std::string title;
    };
    const Case cases[] = {
        {"the long-text note", std::string(kLongestFieldText + 1, 'x')},
        {"one byte too many", std::string(platform::IniFile::kMaxRead + 1, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The file must be gone before each case, or its existence afterwards would say nothing
        // about this save. Removing a file that does not exist is no error here.
        std::filesystem::remove(SettingsPath());
        Restart();
        Open("a.png", PngWithTexts({{"Title", c.title}}));
        form->Menu_SaveTemplateClick();
        ASSERT_EQ(dialogs->shown.size(), 2u);
        EXPECT_EQ(dialogs->shown[1].kind, ScriptedDialogs::Shown::Failure);
        // The size is that of the image's text in bytes, not of the note the field shows in its
        // place. The limit is the same 2047 in both cases.
        EXPECT_EQ(
            dialogs->shown[1].text,
            FormatStr(sidTemplateTooLong, {"Title", QString::number(c.title.size()), "2047"}));
        EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
        EXPECT_FALSE(Action("Menu_Template")->isEnabled());
    }
}

// Insert Template shows each field's start, as Open does.
TEST_F(FormSettingsTest, insertedLongTextsShowTheirStart) {
    // 6 + 300 + 4 = 310 characters. Setting a line edit's text leaves the cursor at the end, so
    // position 0 below means the insertion moved it back.
    const std::string text = "start " + std::string(300, 'x') + " end";
    WriteSettings("[Option]\nTemplate=1\n[Check]\nTitle=1\n[Edit]\nTitle=" + text + "\n");
    Restart();
    form->show();
    Open("a.png", MinimalPng());
    Edit(kTitle)->setFocus();
    Action("Menu_Template")->trigger();
    EXPECT_EQ(Edit(kTitle)->text(), QString::fromStdString(text));
    EXPECT_EQ(Edit(kTitle)->cursorPosition(), 0);
}

}  // namespace
