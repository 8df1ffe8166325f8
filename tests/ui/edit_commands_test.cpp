// The Edit menu acts on the field being typed in; the options switch and apply; About tells
// this program's version.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <functional>
#include <string>

#include "form_fixture.h"
#include "quillet/version.h"
#include "res/string_ids.h"

namespace {

// Fires the window's menu actions by object name and checks what they do to the focused field, the
// clipboard, the option settings and the modified flag. The fixture shows and activates the form,
// the editing tests then open a picture and focus a field, and Trigger runs each command. The
// commands share one clipboard, so their order within a test matters: a paste gets what the last
// copy or cut left there.
constexpr int kTitle = 0;

class EditCommandsTest : public FormTest {
  protected:
    EditCommandsTest() {
        form->show();
        // Qt gives keyboard focus only within the active window, so without this the setFocus
        // calls below would leave the commands no field to act on.
        QApplication::setActiveWindow(form.get());
    }
    // Triggers the menu item, as a click or its shortcut would (a disabled one never runs).
    void Trigger(const char* name) {
        QAction* action = Action(name);
        // Triggering a disabled action does nothing, so the tests that expect no effect would pass
        // for the wrong reason without this check. A failure returns from this helper only; the
        // calling test runs on.
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
};

TEST_F(EditCommandsTest, eachCommandActsOnTheFieldBeingEdited) {
    Open("a.png", PngWithTexts({{"Title", "hello"}}));
    QLineEdit* title = Edit(kTitle);
    title->setFocus();
    Trigger("Menu_SelectAll");
    EXPECT_EQ(title->selectedText(), "hello");
    Trigger("Menu_Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");
    Trigger("Menu_Cut");
    EXPECT_EQ(title->text(), "");
    EXPECT_TRUE(form->IsModified());
    Trigger("Menu_Paste");
    // The cut emptied the field and left "hello" on the clipboard, so two pastes give ten
    // characters; deleting the first five below leaves "hello" again.
    Trigger("Menu_Paste");
    EXPECT_EQ(title->text(), "hellohello");
    title->setSelection(0, 5);
    Trigger("Menu_Delete");
    EXPECT_EQ(title->text(), "hello");
    // With the cursor in front of the text, a delete that took the next character would leave
    // "ello".
    title->setCursorPosition(0);
    Trigger("Menu_Delete");  // no selection: nothing, not the next character
    EXPECT_EQ(title->text(), "hello");
}

TEST_F(EditCommandsTest, undoAfterPasteRestoresTheFieldAndCountsAsAnEdit) {
    Open("a.png", PngWithTexts({{"Title", "before"}}));
    Edit(kTitle)->setFocus();
    Edit(kTitle)->end(false);
    QApplication::clipboard()->setText(" pasted");
    Trigger("Menu_Paste");
    int edits = 0;  // the change events that set Modified
    // Connected after the paste, so only the undo's signals are counted; the paste alone could
    // already account for the modified flag checked at the end.
    QObject::connect(&form->Fields(), &FieldsPanel::Changed, [&edits] { ++edits; });
    Trigger("Menu_Undo");
    EXPECT_EQ(Edit(kTitle)->text(), "before");
    EXPECT_GE(edits, 1);
    EXPECT_TRUE(form->IsModified());
}

TEST_F(EditCommandsTest, theMemoTakesTheSameCommands) {
    Open("a.png", PngWithTexts({{"Comment", "memo text"}}));
    Memo()->setFocus();
    Trigger("Menu_SelectAll");
    Trigger("Menu_Cut");
    EXPECT_EQ(Memo()->toPlainText(), "");
    Trigger("Menu_Paste");
    EXPECT_EQ(Memo()->toPlainText(), "memo text");
}

TEST_F(EditCommandsTest, onACheckBoxNothingHappensAndOnTheSummaryOnlyCopyAndSelectAll) {
    Open("a.png", PngWithTexts({{"Title", "hello"}}));
    // Differs from the Title, so a stray copy or paste would show in one of the checks below.
    QApplication::clipboard()->setText("clip");
    Check(kTitle)->setFocus();
    for (const char* name :
         {"Menu_SelectAll", "Menu_Cut", "Menu_Paste", "Menu_Delete", "Menu_Undo", "Menu_Copy"})
        Trigger(name);
    EXPECT_EQ(Edit(kTitle)->text(), "hello");
    EXPECT_EQ(QApplication::clipboard()->text(), "clip");
    EXPECT_FALSE(form->IsModified());

    auto* info = Find<QLineEdit>("Info_Edit");
    info->setFocus();
    Trigger("Menu_SelectAll");
    EXPECT_EQ(info->selectedText(), info->text());
    Trigger("Menu_Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), info->text());
    // The whole text is still selected here, so a cut or delete that took effect would empty the
    // field.
    for (const char* name : {"Menu_Cut", "Menu_Paste", "Menu_Delete", "Menu_Undo"}) Trigger(name);
    EXPECT_FALSE(info->text().isEmpty());
    EXPECT_FALSE(form->IsModified());
}

TEST_F(EditCommandsTest, wordWrapSwitchesTheMemosWrapAndScrollBars) {
    EXPECT_FALSE(Action("Menu_WordWrap")->isChecked());
    EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    Trigger("Menu_WordWrap");
    EXPECT_TRUE(Action("Menu_WordWrap")->isChecked());
    EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(Memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    Trigger("Menu_WordWrap");
    EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(form->IsModified());

    EXPECT_TRUE(Action("Menu_BuckUp")->isChecked());
    Trigger("Menu_BuckUp");
    EXPECT_FALSE(Action("Menu_BuckUp")->isChecked());
}

TEST_F(EditCommandsTest, aboutTellsThisProgramsVersion) {
    Trigger("Menu_About");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Information);
    const QStringList lines = dialogs->shown[0].text.split('\n');
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Quillet");
    EXPECT_EQ(lines[2], QString("Version %1 (%2)").arg(kQuilletVersion, kQuilletDate));
    EXPECT_TRUE(lines[4].startsWith("Author: "));
    EXPECT_TRUE(lines[5].startsWith("URL   : "));
    EXPECT_TRUE(lines[6].startsWith("Contact: "));
    // No address pretends to be one: the line says in words where to write.
    EXPECT_EQ(lines[6], "Contact: please write through the web page above");
}

}  // namespace
