// What a user of a desktop editor expects beyond the file commands: names and texts shown as
// they are, the focus and the keys where a person looks for them, what a field shows being what
// a save writes, the session's end asking like the close box, and long texts not holding the
// window up.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "editing/cquillet.h"
#include "form_fixture.h"
#include "res/string_ids.h"
#include "ui/dialogs.h"
#include "ui/path_label.h"
#include "ui/text_fields.h"
#include "ui/ui_text.h"

namespace {

constexpr int kTitle = 0;

class BehaviourTest : public FormTest {};

// Names that a place taking them for markup would draw as something else.
const char* const kMarkupNames[] = {
    "<font color=red size=6>ALERT<br>x.png",
    "<img src=x.png width=4000>.png",
    "&lt;b&gt; [*].png",
};

// What the labels of the message box that `show` opens read, seen as a person sees them.
std::vector<QString> MessageBoxTexts(const std::function<void()>& show) {
    std::vector<QString> seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            seen.push_back(label->textFormat() == Qt::PlainText ? label->text()
                                                                : SeenText(label->text()));
        }
        box->done(QMessageBox::Ok);
    });
    show();
    return seen;
}

TEST_F(BehaviourTest, aFileNameIsShownAsItIsEverywhere) {
    form->show();
    for (const char* name : kMarkupNames) {
        SCOPED_TRACE(name);
        const std::string path = Open(name, MinimalPng());
        const QString shown = QString::fromUtf8(path.c_str());
        auto* label = Find<PathLabel>("StatusBar_FileName_Text");
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->Path(), shown);
        EXPECT_EQ(SeenText(label->toolTip()), shown);
        EXPECT_EQ(form->windowTitle(),
                  ForWindowTitle(QString::fromUtf8(name)) + QString::fromUtf8("[*] — Quillet"));

        QtDialogs real(form.get());
        const std::vector<QString> seen =
            MessageBoxTexts([&] { real.Fail(FormatStr(sidAskOpenDropped, shown), shown); });
        EXPECT_EQ(seen, (std::vector<QString>{FormatStr(sidAskOpenDropped, shown), shown}));
    }
}

// U+202E and U+2066 would draw the title reversed: they are shown as the bytes they are.
TEST_F(BehaviourTest, aFileNamesBidirectionalControlsAreShownNotObeyed) {
    const std::string path = Open(
        "\xE2\x80\xAE"
        "evil\xE2\x81\xA6gnp.png",
        MinimalPng());
    EXPECT_EQ(form->windowTitle(),
              QString::fromUtf8("\\xE2\\x80\\xAEevil\\xE2\\x81\\xA6gnp.png[*] — Quillet"));
    EXPECT_FALSE(Find<PathLabel>("StatusBar_FileName_Text")->Path().contains(QChar(0x202E)));
}

TEST_F(BehaviourTest, theWindowTitleNamesTheFileAndMarksUnsavedEdits) {
    EXPECT_EQ(form->windowTitle(), "Quillet");
    Open("a.png", MinimalPng());
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("a.png[*] — Quillet"));
    EXPECT_FALSE(form->isWindowModified());
    Type(Edit(kTitle), "x");
    EXPECT_TRUE(form->isWindowModified());
    form->Menu_CloseClick();
    EXPECT_EQ(form->windowTitle(), "Quillet");
    EXPECT_FALSE(form->isWindowModified());
}

TEST_F(BehaviourTest, theSessionsEndAsksLikeTheCloseBox) {
    EXPECT_TRUE(form->AllowSessionEnd(true));  // no file: nothing to lose
    Open("a.png", MinimalPng());
    Type(Edit(kTitle), "x");
    dialogs->answers = {false, true};
    EXPECT_FALSE(form->AllowSessionEnd(true));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidUnsavedEdits) + Str(sidAskQuit));
    EXPECT_TRUE(form->AllowSessionEnd(true));
    EXPECT_TRUE(form->AllowSessionEnd(false));  // a manager that lets nobody ask
    EXPECT_EQ(dialogs->shown.size(), 2u);
}

TEST_F(BehaviourTest, startsWithTheFocusOnTheFirstControlAndTabLeavesTheMemo) {
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(form->focusWidget(), Check(kTitle));

    Open("a.png", PngWithTexts({{"Comment", "c"}}));
    Memo()->setFocus();
    QTest::keyClick(Memo(), Qt::Key_Tab);
    EXPECT_EQ(Memo()->toPlainText(), "c");
    EXPECT_EQ(form->focusWidget(), Find<QLineEdit>("Info_Edit"));
    QTest::keyClick(Find<QLineEdit>("Info_Edit"), Qt::Key_Backtab);
    EXPECT_EQ(form->focusWidget(), Memo());
}

TEST_F(BehaviourTest, aPersonsEditOfAnUntickedFieldTicksIt) {
    Open("a.png", MinimalPng());
    Type(Edit(kTitle), "typed");
    EXPECT_TRUE(Check(kTitle)->isChecked());
    Check(kTitle)->setChecked(false);  // unticking afterwards still removes it
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(form->CurrentPath())[kTitle], "");
    // The program's own fill does not tick.
    Edit(1)->setText("set by the program");
    EXPECT_FALSE(Check(1)->isChecked());
}

TEST_F(BehaviourTest, closeLeavesNothingToUndo) {
    Open("a.png", PngWithTexts({{"Title", "closed"}}));
    form->Menu_CloseClick();
    Edit(kTitle)->undo();
    EXPECT_EQ(Edit(kTitle)->text(), "");
    EXPECT_FALSE(Check(kTitle)->isChecked());
}

TEST_F(BehaviourTest, aFieldLoadedWithALineBreakKeepsItsBytesUntilEdited) {
    const std::string path = Open("a.png", PngWithTexts({{"Title", "a\nb"}}));
    Type(Edit(1), "x");  // another field
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kTitle], "a\r\nb");
}

// Each break the memo shows as one line end keeps the form the file stored it in (LF, CR LF or a
// lone CR) when another line is edited; breaks typed or inside the edited part are line feeds.
TEST_F(BehaviourTest, anEditedMemoKeepsTheBreaksOfTheLinesNobodyTouched) {
    struct Case {
        const char* what;
        std::string stored;  // the Comment as the file stores it
        int line;            // the memo line typed at the end of (-1: the last line)
        QString typed;
        std::string saved;  // as the file stores it afterwards
    };
    const Case cases[] = {
        {"each form", "first\rsecond\r\nthird\rfourth", -1, "!", "first\rsecond\r\nthird\rfourth!"},
        {"CR LF only", "a\r\nb\r\nc", 0, "!", "a!\r\nb\r\nc"},
        {"LF only", "a\nb", -1, "!", "a\nb!"},
        {"CR and CR LF together", "a\r\r\nb", -1, "!", "a\r\r\nb!"},
        {"LF then CR", "a\n\rb", 0, "!", "a!\n\rb"},
        // The typed break and the CR are alike in the memo: one of them stays a CR.
        {"a typed break", "a\r\nb\rc", 1, "\nnew", "a\r\nb\rnew\nc"},
        {"a CR before a typed break", "a\rb", 0, "\n", "a\n\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Open("a.png", PngWithTexts({{"Comment", c.stored}}));
        QTextCursor cursor = Memo()->textCursor();
        if (c.line < 0) {
            cursor.movePosition(QTextCursor::End);
        } else {
            cursor.movePosition(QTextCursor::Start);
            cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, c.line);
            cursor.movePosition(QTextCursor::EndOfBlock);
        }
        Memo()->setTextCursor(cursor);
        Memo()->insertPlainText(c.typed);
        form->Menu_SaveClick();
        std::string loaded;  // the stored text as loading gives it: a CR before each LF
        for (const char byte : c.saved)
            loaded += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
        EXPECT_EQ(LoadTexts(path)[kCommentSlot], loaded);
    }
}

TEST_F(BehaviourTest, aDropTakesTheNamesBytesAsTheURLHoldsThem) {
    const std::string path = Write(std::string("bad\xff.png"), PngWithTexts({{"Title", "t"}}));
    QMimeData data;
    const std::string folder = dir.Path();
    data.setData("text/uri-list",
                 QByteArray("file://") +
                     QUrl::toPercentEncoding(QString::fromUtf8(folder.c_str()), "/") +
                     "/bad%FF.png\r\nfile:///elsewhere.png\r\n");
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(*form).event(&drop);  // outside a real drag no one would pass it on
    QCoreApplication::processEvents();
    EXPECT_EQ(form->CurrentPath(), path);
    EXPECT_EQ(LoadTexts(path)[kTitle], "t");
}

TEST(DialogStart, presetsOnlyWhatAPersonCanSeeExactly) {
    struct Case {
        std::string path;
        QString folder, name;
    };
    const Case cases[] = {
        {"/d/a.png", "/d/", "a.png"},
        {"/d/bad\xff.png", "/d/", ""},
        {"/bad\xff/a.png", "", ""},
        {"a.png", "./", "a.png"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const DialogStart start = StartFor(c.path);
        EXPECT_EQ(start.folder, c.folder);
        EXPECT_EQ(start.name, c.name);
    }
}

TEST_F(BehaviourTest, theOpenDialogStartsAtTheOpenFile) {
    const std::string path = Open("a.png", MinimalPng());
    form->Menu_OpenClick();
    EXPECT_EQ(dialogs->openStarts, std::vector<std::string>{path});
}

TEST_F(BehaviourTest, failuresAreToldInJapaneseAndNameTheCharacter) {
    PngBuilder png;
    png.IHDR(1, 1).ChunkWithBadCRC("tEXt", std::string("Title\0x", 7));
    form->OpenFile(Write("bad.png", png.IDAT().IEND().Bytes()));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].reason, QString::fromUtf8("33 バイト目の tEXt \"Title\" チャンク"));

    dialogs->shown.clear();
    Action("Menu_ShiftJis")->trigger();  // Auto would write it as UTF-8 instead
    Open("a.png", MinimalPng());
    Type(Edit(kTitle), QString::fromUtf8("caf\u00e9"));
    form->Menu_SaveClick();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text,
              QString::fromUtf8("Titleに保存できない文字「é」(U+00E9) が含まれています。"));
}

TEST_F(BehaviourTest, aTextTooLongToEditIsShownAsANoteAndSavedUnchanged) {
    const std::string title(kLongestFieldText + 1, 't');
    const std::string description(kMostMemoLines + 1, '\n');
    const std::string path =
        Open("a.png", PngWithTexts({{"Title", title}, {"Description", description}}));
    EXPECT_TRUE(Edit(kTitle)->isReadOnly());
    EXPECT_TRUE(Check(kTitle)->isChecked());
    EXPECT_LT(Edit(kTitle)->text().size(), 200);
    EXPECT_TRUE(Memo()->isReadOnly());
    EXPECT_TRUE(Memo()->toPlainText().contains(QString::number(description.size()) + " "))
        << "the note gives the size the file stores";
    Type(Edit(1), "x");
    form->Menu_SaveClick();
    const auto texts = LoadTexts(path);
    EXPECT_EQ(texts[kTitle], title);
    std::string loadedDescription;
    for (std::size_t i = 0; i < description.size(); ++i) loadedDescription += "\r\n";
    EXPECT_EQ(texts[kDescriptionSlot], loadedDescription);
}

// The note is read whole where it stands; its tool tip says all of it.
TEST_F(BehaviourTest, theLongTextNoteIsReadableWhole) {
    form->show();
    const std::string title(kLongestFieldText + 1, 't');
    const std::string description(kLongestMemoText + 1, 'd');
    Open("a.png", PngWithTexts({{"Title", title}, {"Description", description}}));
    const QString titleSize = QString::number(title.size());
    QLineEdit* field = Edit(kTitle);
    EXPECT_EQ(field->text(), Str(sidTooLongNote, titleSize));
    EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->width() - 8)
        << "the note is cut off by the field's width";
    EXPECT_EQ(SeenText(field->toolTip()), Str(sidTooLongToEdit, titleSize));
    EXPECT_LE(Memo()->fontMetrics().horizontalAdvance(Memo()->toPlainText()),
              Memo()->viewport()->width() - 8);
    EXPECT_EQ(SeenText(Memo()->toolTip()),
              Str(sidTooLongToEdit, QString::number(description.size())));
    // A note with the other-chunk hint: the tool tip holds both.
    PngBuilder png;
    png.IHDR(4, 3, 8, 2).Text("Title", title);
    png.Chunk("zTXt", std::string("Title\0\0", 7) + "\x78\x9c\x03\x00\x00\x00\x00\x01");
    Open("b.png", png.IDAT().IEND().Bytes());
    EXPECT_TRUE(SeenText(field->toolTip()).contains(Str(sidOtherTextChunk, "Title")));
    EXPECT_TRUE(SeenText(field->toolTip()).startsWith(Str(sidTooLongToEdit, titleSize)));
}

// A text that holds U+0000 is refused by the save, as quillet-cli refuses it.
TEST_F(BehaviourTest, aTypedNulStopsTheSave) {
    const std::string path = Open("a.png", PngWithTexts({{"Title", "t"}}));
    Edit(kTitle)->setText(QString("a") + QChar(0) + "b");
    form->Menu_SaveClick();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidHoldsNul, "Title"));
    EXPECT_EQ(LoadTexts(path)[kTitle], "t");
}

}  // namespace
