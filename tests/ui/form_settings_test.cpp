// The options read at start and written on close, and the field template saved and inserted,
// in a settings file of the test's own folder.
#include <QCloseEvent>
#include <QTest>
#include <cerrno>
#include <fstream>
#include <memory>
#include <string>

#include "form_fixture.h"
#include "platform/file_faults.h"
#include "res/string_ids.h"

namespace {

constexpr int kTitle = 0, kAuthor = 1;

class FormSettingsTest : public FormTest {
  protected:
    ~FormSettingsTest() override { platform::SetFaultHook(nullptr); }

    // A new window on the same settings file, as the next start of the program.
    void Restart() {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        form = std::make_unique<TQuilletForm>(std::move(scripted), SettingsPath());
    }
    void WriteSettings(const std::string& text) { WriteFileBytes(SettingsPath(), text); }
};

TEST_F(FormSettingsTest, theFirstStartHasTheDefaults) {
    EXPECT_TRUE(Action("Menu_BuckUp")->isChecked());
    EXPECT_FALSE(Action("Menu_WordWrap")->isChecked());
    EXPECT_FALSE(Action("Menu_Template")->isEnabled());
    EXPECT_EQ(form->Modified, 0);
}

TEST_F(FormSettingsTest, storedOptionsAreReadAsNumbers) {
    struct Case {
        const char* stored;
        bool wrap;
    };
    for (const Case& c : {Case{"1", true}, Case{"yes", false}, Case{"0x10", true}}) {
        SCOPED_TRACE(c.stored);
        WriteSettings(std::string("[Option]\r\nWordWrap=") + c.stored + "\r\nBackup=0\r\n");
        Restart();
        EXPECT_EQ(Action("Menu_WordWrap")->isChecked(), c.wrap);
        EXPECT_EQ(Memo()->lineWrapMode() == QPlainTextEdit::WidgetWidth, c.wrap);
        EXPECT_FALSE(Action("Menu_BuckUp")->isChecked());
    }
}

TEST_F(FormSettingsTest, theOptionsAreWrittenOnCloseAndReadOnTheNextStart) {
    Action("Menu_WordWrap")->trigger();
    Action("Menu_BuckUp")->trigger();
    EXPECT_FALSE(std::ifstream(SettingsPath()).good()) << "toggling wrote the settings";
    EXPECT_TRUE(form->close());
    Restart();
    EXPECT_TRUE(Action("Menu_WordWrap")->isChecked());
    EXPECT_FALSE(Action("Menu_BuckUp")->isChecked());
}

TEST_F(FormSettingsTest, aSettingsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses) {
    platform::SetFaultHook([](platform::FileOp, const std::string&) { return ENOSPC; });
    EXPECT_TRUE(form->close());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Error);
    EXPECT_EQ(dialogs->shown[0].text,
              QString::fromStdString(SettingsPath()) + QString::fromUtf8(" に書き込めません"));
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
    EXPECT_TRUE(Radio("Description_Check")->isChecked());
    EXPECT_EQ(Memo()->toPlainText(), "b's comment");  // the memo's text stays
    EXPECT_EQ(form->Modified, 1);
}

TEST_F(FormSettingsTest, aHandEditedChoiceOfAllThreeEndsWithNotUse) {
    WriteSettings("[Option]\nTemplate=1\n[Check]\nComment=1\nDescription=1\nNoUse=1\n");
    Restart();
    Open("a.png", PngWithTexts({{"Comment", "c"}}));
    form->Menu_TemplateClick();
    EXPECT_TRUE(Radio("NoUse_Check")->isChecked());
    EXPECT_FALSE(Radio("Comment_Check")->isChecked());
}

TEST_F(FormSettingsTest, insertingWithoutASettingsFileEmptiesTheFieldsAndChoosesNotUse) {
    Open("a.png", PngWithTexts({{"Title", "t"}, {"Source", "s"}, {"Description", "d"}}));
    form->Menu_TemplateClick();
    for (int slot = 0; slot < kFieldCount; ++slot) {
        EXPECT_EQ(Edit(slot)->text(), "") << slot;
        EXPECT_FALSE(Check(slot)->isChecked()) << slot;
    }
    EXPECT_TRUE(Radio("NoUse_Check")->isChecked());
}

TEST_F(FormSettingsTest, aTemplateThatCannotBeSavedLeavesInsertTemplateAsItWas) {
    platform::SetFaultHook([](platform::FileOp, const std::string&) { return EACCES; });
    form->Menu_SaveTemplateClick();
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].kind, ScriptedDialogs::Shown::Error);
    EXPECT_FALSE(Action("Menu_Template")->isEnabled());
}

}  // namespace
