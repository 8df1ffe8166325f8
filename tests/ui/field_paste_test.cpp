// Text put into a single-line field by a person: what the field keeps of several lines, and what
// Undo gives back, for every way text comes in.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <string>

#include "editing/cquillet.h"
#include "form_fixture.h"

namespace {

constexpr int kCopyright = 2, kDisclaimer = 5;

class FieldPasteTest : public FormTest {
  protected:
    FieldPasteTest() {
        form->show();
        QApplication::setActiveWindow(form.get());
    }
};

// One way of putting `text` into the field at its selection (or cursor), as a person does it.
struct Way {
    const char* name;
    std::function<void(FormTest&, QLineEdit*, const QString&)> put;
    bool replacesTheSelection;  // a drop goes where it is dropped, the selection stays
};

void DropAt(QLineEdit* edit, const QString& text) {
    // Dropped where the cursor stands; the drop clears the selection without replacing it.
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    edit->setCursorPosition(at);
    const QPoint point = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QMimeData data;
    data.setText(text);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Outside a real drag Qt passes a drop to no one: straight to the field, as a drag would.
    static_cast<QObject*>(edit)->event(&drop);
}

const Way kWays[] = {
    {"Ctrl+V",
     [](FormTest&, QLineEdit* edit, const QString& text) {
         QApplication::clipboard()->setText(text);
         QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
     },
     true},
    {"Edit > Paste",
     [](FormTest& test, QLineEdit*, const QString& text) {
         QApplication::clipboard()->setText(text);
         test.Action("Menu_Paste")->trigger();
     },
     true},
    {"input method",
     [](FormTest&, QLineEdit* edit, const QString& text) {
         QInputMethodEvent commit;
         commit.setCommitString(text);
         QApplication::sendEvent(edit, &commit);
     },
     true},
    {"drop", [](FormTest&, QLineEdit* edit, const QString& text) { DropAt(edit, text); }, false},
    {"middle click",
     [](FormTest&, QLineEdit* edit, const QString& text) {
         QApplication::clipboard()->setText(text, QClipboard::Selection);
         const QPoint point = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
         QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, point);
     },
     false},
};

TEST_F(FieldPasteTest, aFieldKeepsTheFirstLineOfWhatComesInAndUndoGivesBackTheTextBefore) {
    struct Case {
        const char* what;
        QString before;
        int start, length;  // the selection when the text comes in
        QString pasted;
        QString after;    // where the selection is replaced
        QString dropped;  // where the text goes in at the selection's start
    };
    const Case cases[] = {
        {"into an empty field", "", 0, 0, "pasteA\npasteB", "pasteA", "pasteA"},
        {"over a selection like it", "2024", 0, 4, "2024\n2025", "2024", "20242024"},
        {"starting like the text after it", "ab", 1, 0, "b\nc", "abb", "abb"},
        {"a CR LF", "ab", 2, 0, "x\r\ny", "abx", "abx"},
        {"after empty lines", "ab", 2, 0, "\r\n\nx\ny", "abx", "abx"},
        {"only line breaks", "ab", 1, 1, "\n\n", "a", "ab"},
        {"one line", "ab", 1, 0, "xyz", "axyzb", "axyzb"},
    };
    const bool middleClicks = QApplication::clipboard()->supportsSelection();
    QLineEdit* field = Edit(kDisclaimer);
    for (const Way& way : kWays) {
        if (std::string(way.name) == "middle click" && !middleClicks) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.what);
            field->setText(c.before);  // no undo history: only what comes in can be undone
            field->setFocus();
            field->setSelection(c.start, c.length);
            Check(kDisclaimer)->setChecked(false);
            way.put(*this, field, c.pasted);
            const QString expected = way.replacesTheSelection ? c.after : c.dropped;
            EXPECT_EQ(field->text(), expected);
            if (expected != c.before) {
                EXPECT_TRUE(Check(kDisclaimer)->isChecked());
            }
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(field->text(), c.before) << "after Ctrl+Z";
        }
    }
}

TEST_F(FieldPasteTest, undoTakesBackThePasteAloneAndTheSaveWritesWhatTheFieldShows) {
    const std::string path = Open("a.png", PngWithTexts({{"Copyright", "2024"}}));
    QLineEdit* field = Edit(kCopyright);
    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, "-5");
    for (const Way& way : {kWays[1], kWays[3]}) {  // a command and a drop
        SCOPED_TRACE(way.name);
        way.put(*this, field, "pasteA\npasteB");
        EXPECT_EQ(field->text(), "2024-5pasteA");
        Action("Menu_Undo")->trigger();
        EXPECT_EQ(field->text(), "2024-5");
        field->end(false);
    }
    kWays[0].put(*this, field, "\nnext\nline");
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kCopyright], "2024-5next");
}

}  // namespace
