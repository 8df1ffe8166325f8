// What the window says of a file besides its ten texts: the line beside the summary, the
// metadata rows of the list of other texts, "remove all metadata", and the question before a
// save that would break content credentials.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "form_fixture.h"
#include "generated_image.h"
#include "metadata_builder.h"
#include "res/string_ids.h"
#include "ui/other_texts_window.h"

namespace {

using namespace std::string_literals;

enum Column { Remove, Kind, Keyword, Tells = 6 };

std::string TrialFile() {
    return SharingTrialFile({{"Title", "sunset"}, {"parameters", "a cat\nSteps: 20"}});
}

// The types of the file's chunks in order, with each text chunk's keyword.
std::string Order(const std::string& path) {
    return ChunkOrder(ReadFileBytes(path));
}

class MetadataTest : public FormTest {
  public:
    QToolButton* Line() const { return Find<QToolButton>("OtherContents"); }
    QPlainTextEdit* View() const { return Find<QPlainTextEdit>("OtherTextView"); }
    void ShowList() { Action("Menu_OtherTexts")->trigger(); }
    int RowOf(const QString& type) const {
        for (int row = 0; row < List()->rowCount(); ++row)
            if (List()->item(row, Kind)->text() == type) return row;
        return -1;
    }
    void SetMark(int row, bool remove) const {
        List()->item(row, Remove)->setCheckState(remove ? Qt::Checked : Qt::Unchecked);
    }
    // Edits the Title and saves over the open file.
    void EditTitleAndSave() {
        Edit(0)->setText("dawn");
        Action("Menu_Save")->trigger();
    }
    int CredentialQuestions() const {
        int asked = 0;
        for (const auto& shown : dialogs->shown)
            asked += shown.kind == ScriptedDialogs::Shown::Credentials ? 1 : 0;
        return asked;
    }
};

// ---- The line beside the summary

TEST_F(MetadataTest, theLineBesideTheSummaryNamesWhatElseTheFileHoldsAndOpensTheList) {
    EXPECT_FALSE(Line()->isVisibleTo(form.get()));  // no file open
    Open("trial.png", TrialFile());
    const QString names = "parameters, eXIf (GPS), tIME, caBX (C2PA), prVt";
    ASSERT_TRUE(Line()->isVisibleTo(form.get()));
    // Shortened to the room beside the summary; whole in the hint and for screen readers.
    EXPECT_TRUE(Str(sidOtherContents, names).startsWith(Line()->text().chopped(1)))
        << Line()->text().toStdString();
    EXPECT_TRUE(Line()->accessibleDescription().contains(names));
    EXPECT_EQ(Line()->accessibleName(), Str(sidOtherContentsName));
    // The summary's own text stays clear of it, and is whole while the link still has room
    // for its caption.
    const QLineEdit* summary = form->Fields().InfoEdit();
    EXPECT_GE(summary->textMargins().right(), Line()->width());
    EXPECT_LT(
        summary->fontMetrics().horizontalAdvance(summary->text()) + summary->textMargins().right(),
        summary->width());
    Line()->click();
    ASSERT_NE(form->OtherTexts(), nullptr);
    EXPECT_TRUE(form->OtherTexts()->isVisible());
    EXPECT_FALSE(form->IsModified());

    Open("plain.png", PngBuilder().IHDR().Text("Title", "only").IDAT().IEND().Bytes());
    EXPECT_FALSE(Line()->isVisibleTo(form.get()));
    Action("Menu_Close")->trigger();
    EXPECT_FALSE(Line()->isVisibleTo(form.get()));
}

// A file of thousands of keywords: the line and its hint name the first few thousand
// characters' worth, and say there are more.
TEST_F(MetadataTest, theLineOfAFileOfThousandsOfKeywordsNamesTheFirstAndSaysThereAreMore) {
    PngBuilder png;
    png.IHDR();
    for (int i = 0; i < 5000; ++i) png.Text("k" + std::to_string(i), "v");
    Open("many.png", png.IDAT().IEND().Bytes());
    const QString hint = Line()->accessibleDescription();
    EXPECT_TRUE(hint.contains("k0, k1, k2, ")) << hint.left(80).toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral(", \u2026\n"))) << hint.right(80).toStdString();
    EXPECT_FALSE(hint.contains("k4999"));
    EXPECT_LT(hint.size(), 2200);
}

// From the keyboard the line is a link: Enter, the keypad's too, opens the list as Space does,
// and it shows when it has the keyboard.
TEST_F(MetadataTest, enterOnTheLineOpensTheListAndTheLineShowsItHasTheKeyboard) {
    Open("trial.png", TrialFile());
    form->show();
    QApplication::setActiveWindow(form.get());
    Line()->clearFocus();
    const QImage unfocused = Line()->grab().toImage();
    Line()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Line()->hasFocus());
    EXPECT_NE(Line()->grab().toImage(), unfocused);
    for (const Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::KeypadModifier}) {
        if (form->OtherTexts()) form->OtherTexts()->hide();
        QTest::keyClick(Line(), modifier == Qt::NoModifier ? Qt::Key_Return : Qt::Key_Enter,
                        modifier);
        ASSERT_NE(form->OtherTexts(), nullptr);
        EXPECT_TRUE(form->OtherTexts()->isVisible()) << modifier;
    }
}

// A keyword is data: no markup, and its '&' is no mnemonic.
TEST_F(MetadataTest, aKeywordOnTheLineShowsAsWritten) {
    Open("odd.png", PngBuilder().IHDR().Text("<b>a&b</b>", "x").IDAT().IEND().Bytes());
    EXPECT_TRUE(Line()->text().contains("<b>a&&b</b>")) << Line()->text().toStdString();
    EXPECT_EQ(SeenText(Line()->toolTip()), FormatStr(sidOtherContentsHint, "<b>a&b</b>"));
}

// ---- Metadata rows of the list

TEST_F(MetadataTest, theListShowsEachMetadataChunkWithWhatItTells) {
    Open("trial.png", TrialFile());
    ShowList();
    const struct {
        const char* type;
        const char* tells;  // in the row and the pane
    } expected[] = {
        {"eXIf", "GPS"},
        {"tIME", "2024-09-25 08:29:07"},
        {"caBX", "Gen/2"},
        {"prVt", ""},
    };
    ASSERT_EQ(List()->rowCount(), 1 + int(std::size(expected)));  // after the parameters text
    for (int i = 0; i < int(std::size(expected)); ++i) {
        SCOPED_TRACE(expected[i].type);
        const int row = 1 + i;
        EXPECT_EQ(List()->item(row, Kind)->text(), expected[i].type);
        EXPECT_TRUE(List()->item(row, Tells)->text().contains(expected[i].tells));
        EXPECT_FALSE(List()->item(row, Tells)->text().isEmpty());
        EXPECT_TRUE(List()->item(row, Remove)->flags() & Qt::ItemIsUserCheckable);
        List()->selectRow(row);
        EXPECT_TRUE(View()->toPlainText().contains(List()->item(row, Tells)->text()));
    }
    EXPECT_FALSE(form->IsModified());
}

// A marked metadata chunk is an edit like a marked text: Save leaves out that chunk alone.
TEST_F(MetadataTest, markingExifIsAnEditThatSaveWritesAndUndoTakesBack) {
    const std::string path = Open("trial.png", TrialFile());
    ShowList();
    SetMark(RowOf("eXIf"), true);
    EXPECT_TRUE(form->isWindowModified());
    Find<QPushButton>("OtherTexts_Undo")->click();
    EXPECT_FALSE(form->IsModified());
    SetMark(RowOf("eXIf"), true);
    SetMark(RowOf("prVt"), true);
    dialogs->credentialAnswers = {CredentialsAnswer::Keep};
    Action("Menu_Save")->trigger();
    EXPECT_EQ(Order(path), "IHDR tEXt(Title) gAMA tEXt(parameters) tIME caBX pHYs IDAT IEND");
    EXPECT_EQ(RowOf("eXIf"), -1);
}

// A chunk a decoder needs is listed but cannot be marked.
TEST_F(MetadataTest, anUnknownCriticalChunkIsListedButNotRemovable) {
    Open("crit.png", PngBuilder().IHDR().Chunk("CRIt", "x").IDAT().IEND().Bytes());
    ShowList();
    const int row = RowOf("CRIt");
    ASSERT_GE(row, 0);
    EXPECT_FALSE(List()->item(row, Remove)->flags() & Qt::ItemIsUserCheckable);
    List()->selectRow(row);
    EXPECT_TRUE(View()->toPlainText().contains(Str(sidNotRemovable)));
}

// ---- Remove all metadata

TEST_F(MetadataTest, removeAllMetadataTakesTextsExifTimeAndCredentialsAndKeepsTheImage) {
    const std::string path = Open("trial.png", TrialFile());
    const std::string before = ReadFileBytes(path);
    Action("Menu_RemoveMetadata")->trigger();
    // The unknown chunk it keeps is named, so it can be removed by hand.
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, Str(sidStripKeepsUnknown, "prVt"));
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_FALSE(Edit(0)->isEnabled());  // the ten go: no edit of them is written
    EXPECT_TRUE(Line()->text().startsWith(Str(sidOtherContentsMarked, "").left(4)));

    // The list shows the marks, and takes them back like any.
    ASSERT_NE(form->OtherTexts(), nullptr);
    EXPECT_TRUE(form->OtherTexts()->isVisible());
    for (const char* type : {"eXIf", "tIME", "caBX"})
        EXPECT_EQ(List()->item(RowOf(type), Remove)->checkState(), Qt::Checked) << type;
    EXPECT_EQ(List()->item(RowOf("prVt"), Remove)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(Find<QLabel>("OtherTexts_TenRemoved")->isVisible());
    Find<QPushButton>("OtherTexts_Undo")->click();
    EXPECT_FALSE(form->IsModified());
    EXPECT_TRUE(Edit(0)->isEnabled());
    Action("Menu_Save")->trigger();  // asks of the credentials; the script cancels
    EXPECT_EQ(CredentialQuestions(), 1);
    EXPECT_EQ(ReadFileBytes(path), before);

    Action("Menu_RemoveMetadata")->trigger();
    Action("Menu_Save")->trigger();
    EXPECT_EQ(CredentialQuestions(), 1);  // not again: a strip takes the credentials
    EXPECT_EQ(Order(path), "IHDR gAMA prVt pHYs IDAT IEND");
    EXPECT_FALSE(form->IsModified());
    EXPECT_TRUE(Edit(0)->isEnabled());
    EXPECT_TRUE(Edit(0)->text().isEmpty());

    dialogs->shown.clear();
    Open("bare.png", MinimalPng());
    Action("Menu_RemoveMetadata")->trigger();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidStripNothing));
    EXPECT_FALSE(form->IsModified());
}

// ---- Content credentials

TEST_F(MetadataTest, aSaveThatBreaksCredentialsAsksFirstAndDoesWhatThePersonChose) {
    const struct {
        const char* name;
        std::deque<CredentialsAnswer> answers;
        bool written;
        bool credentialsKept;
    } cases[] = {
        {"cancel", {CredentialsAnswer::Cancel}, false, true},
        {"remove", {CredentialsAnswer::Remove}, true, false},
        {"keep broken", {CredentialsAnswer::Keep}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Open(std::string(c.name) + ".png", TrialFile());
        dialogs->shown.clear();
        dialogs->credentialAnswers = c.answers;
        EditTitleAndSave();
        ASSERT_EQ(CredentialQuestions(), 1);
        EXPECT_EQ(dialogs->shown[0].text, Str(sidAskCredentials));
        EXPECT_EQ(LoadTexts(path)[0], c.written ? "dawn" : "sunset");
        EXPECT_EQ(ReadFileBytes(path).find("caBX") != std::string::npos, c.credentialsKept);
        EXPECT_EQ(form->IsModified(), !c.written);
        if (!c.written) {
            EXPECT_EQ(ReadFileBytes(path), TrialFile());
        }
    }
}

// A save with no edit that still changes bytes (the writer places the ten texts after IHDR)
// asks too; one that would write the file as it is, and a file without credentials, ask
// nothing.
TEST_F(MetadataTest, aSaveOfAFileWithCredentialsAsksOnlyWhenItChangesBytes) {
    const std::string inPlace =
        PngBuilder().IHDR().Text("Title", "sunset").Chunk("caBX", "jumbf").IDAT().IEND().Bytes();
    const std::string kept = Open("in-place.png", inPlace);
    Action("Menu_Save")->trigger();
    EXPECT_EQ(CredentialQuestions(), 0);
    EXPECT_EQ(ReadFileBytes(kept), inPlace);
    const std::string path = Open("trial.png", TrialFile());
    Action("Menu_Save")->trigger();
    EXPECT_EQ(CredentialQuestions(), 1);
    EXPECT_EQ(ReadFileBytes(path), TrialFile());
    Open("generated.png", GeneratedImage());
    EditTitleAndSave();
    EXPECT_EQ(CredentialQuestions(), 1);
    EXPECT_EQ(Edit(0)->text(), "dawn");  // saved and read back
}

}  // namespace
