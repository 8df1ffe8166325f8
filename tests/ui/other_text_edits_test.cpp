// Editing the selected text of the list of other texts and adding one under a new keyword: an
// unsaved edit taken back with the marks, a keyword the core refuses said with its reason, and
// the save that writes the text in its chunk's place, or adds it.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "form_fixture.h"
#include "generated_image.h"
#include "res/string_ids.h"
#include "texts/other_texts.h"
#include "ui/other_texts_window.h"

namespace {

using namespace std::string_literals;

// "kind keyword=text" of each other text of the file, in file order.
std::vector<std::string> OtherTextsOf(const std::string& path) {
    const std::string png = ReadFileBytes(path);
    std::vector<OtherText> texts;
    ListOtherTexts(ChunkWalk(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()),
                   TextEncoding::Utf8, texts);
    std::vector<std::string> listed;
    for (const OtherText& text : texts)
        listed.push_back(KindName(text.kind) + " "s + std::string(text.Keyword()) + "=" +
                         QString::fromStdU16String(TextOf(text)).toStdString());
    return listed;
}

// The chunk order without the managed tEXt Title, which the writer places where it puts the ten.
std::string OrderBesidesTheTen(const std::string& png) {
    std::string order = ChunkOrder(png);
    const std::size_t at = order.find("tEXt(Title) ");
    if (at != std::string::npos) order.erase(at, 12);
    return order;
}

class OtherTextEditsTest : public FormTest {
  public:
    void ShowList() { Action("Menu_OtherTexts")->trigger(); }
    QPlainTextEdit* View() const { return Find<QPlainTextEdit>("OtherTextView"); }
    void Click(const char* button) const { Find<QPushButton>(button)->click(); }
    // Edits the row's text through the list's Edit button, as the dialog would give it back.
    void EditRow(int row, const QString& text) {
        List()->selectRow(row);
        dialogs->textEntries = {TextEntry{List()->item(row, 2)->text(), text}};
        Click("OtherTexts_Edit");
    }
};

const std::string kParameters = "tEXt parameters=a cat, Steps: 20, Sampler: Euler a";

TEST_F(OtherTextEditsTest, editingTheSelectedTextIsAnEditThatSaveWritesInItsPlace) {
    const std::string path = Open("generated.png", GeneratedImage());
    const std::string before = OrderBesidesTheTen(ReadFileBytes(path));
    ShowList();
    List()->selectRow(0);
    dialogs->textEntries = {TextEntry{"parameters", "a dog, Steps: 30"}};
    Click("OtherTexts_Edit");
    ASSERT_EQ(dialogs->textStarts.size(), 1u);
    EXPECT_EQ(dialogs->textStarts[0].keyword, "parameters");
    EXPECT_EQ(dialogs->textStarts[0].text, "a cat, Steps: 20, Sampler: Euler a");
    EXPECT_TRUE(form->isWindowModified());
    // The pane shows the new text, and says it is edited beside it: a copy gives the text alone.
    EXPECT_EQ(Find<QLabel>("OtherTextNote")->text(), Str(sidEditedNote));
    EXPECT_FALSE(Find<QLabel>("OtherTextNote")->isHidden());
    EXPECT_EQ(View()->toPlainText(), "a dog, Steps: 30");

    Action("Menu_Save")->trigger();
    EXPECT_EQ(OtherTextsOf(path).at(0), "tEXt parameters=a dog, Steps: 30");
    EXPECT_EQ(OrderBesidesTheTen(ReadFileBytes(path)), before);  // in its own place and kind
    EXPECT_FALSE(form->IsModified());
}

// Given back as it reads, a text is no edit; an edit is taken back with the list's Undo.
TEST_F(OtherTextEditsTest, anUnchangedTextIsNoEditAndUndoTakesAnEditBack) {
    Open("generated.png", GeneratedImage());
    ShowList();
    EditRow(0, "a cat, Steps: 20, Sampler: Euler a");
    EXPECT_FALSE(form->IsModified());
    EditRow(0, "changed");
    EXPECT_TRUE(form->IsModified());
    Click("OtherTexts_Undo");
    EXPECT_FALSE(form->IsModified());
    List()->selectRow(0);
    EXPECT_EQ(View()->toPlainText(), "a cat, Steps: 20, Sampler: Euler a");
}

// A new keyword is added after the ten: a tEXt where Latin-1 holds the text, else an iTXt.
TEST_F(OtherTextEditsTest, addedTextsAreListedAndWrittenInTheFormTheirTextNeeds) {
    const std::string path = Open("generated.png", GeneratedImage());
    ShowList();
    dialogs->textEntries = {TextEntry{"Seed", "1234"}};
    Click("OtherTexts_Add");
    dialogs->textEntries = {TextEntry{"Caption", QString::fromUtf8("猫の写真")}};
    Click("OtherTexts_Add");
    EXPECT_EQ(dialogs->textStarts.at(0).keyword, "");
    ASSERT_GE(List()->rowCount(), 2);
    EXPECT_EQ(List()->item(List()->rowCount() - 2, 2)->text(), "Seed");
    EXPECT_EQ(List()->item(List()->rowCount() - 1, 2)->text(), "Caption");
    EXPECT_TRUE(form->IsModified());

    Action("Menu_Save")->trigger();
    const std::vector<std::string> texts = OtherTextsOf(path);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "tEXt Seed=1234"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "iTXt Caption=猫の写真"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), kParameters), texts.end());  // kept
}

// The core's keyword rules, said in the window; the person may correct the keyword typed.
TEST_F(OtherTextEditsTest, aKeywordTheCoreRefusesIsSaidAndAskedAgain) {
    const struct {
        QString keyword;
        int reason;
    } cases[] = {
        {"", sidKeywordEmpty},       {QString(80, 'k'), sidKeywordTooLong},
        {" lead", sidKeywordSpaces}, {"a  b", sidKeywordSpaces},
        {"Title", sidTenKeyword},
    };
    Open("generated.png", GeneratedImage());
    ShowList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        dialogs->shown.clear();
        dialogs->textStarts.clear();
        dialogs->textEntries = {TextEntry{c.keyword, "x"}, std::nullopt};
        Click("OtherTexts_Add");
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text,
                  Str(sidBadKeyword, c.keyword).replace("%s", Str(c.reason)));
        ASSERT_EQ(dialogs->textStarts.size(), 2u);
        EXPECT_EQ(dialogs->textStarts[1].keyword, c.keyword);  // what was typed, to correct
        EXPECT_FALSE(form->IsModified());
    }
    dialogs->shown.clear();
    dialogs->textEntries = {TextEntry{QString::fromUtf8("猫"), "x"}, std::nullopt};
    Click("OtherTexts_Add");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(FormatStr(sidKeywordNotPrintable, "1")));
}

// Add never replaces a text a keyword has, the file's or one added: it says so and selects
// that row to edit there.
TEST_F(OtherTextEditsTest, addingUnderAKeywordThatHasATextIsRefusedAndShowsItsRow) {
    Open("generated.png", GeneratedImage());
    ShowList();
    dialogs->textEntries = {TextEntry{"Seed", "1234"}};
    Click("OtherTexts_Add");
    for (const QString keyword : {"parameters", "Seed"}) {
        SCOPED_TRACE(keyword.toStdString());
        dialogs->shown.clear();
        List()->selectRow(3);
        dialogs->textEntries = {TextEntry{keyword, "replaced"}};
        Click("OtherTexts_Add");
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, Str(sidKeywordHasText, keyword));
        EXPECT_EQ(List()->item(List()->currentRow(), 2)->text(), keyword);
        EXPECT_NE(View()->toPlainText(), "replaced");
    }
    List()->selectRow(0);
    EXPECT_EQ(View()->toPlainText(), "a cat, Steps: 20, Sampler: Euler a");  // not edited
}

// A keyword the file holds in another case is likely the one meant: Add asks before it adds
// one of its own, and No gives back the dialog with what was typed.
TEST_F(OtherTextEditsTest, addingAKeywordTheFileHoldsInAnotherCaseAsksFirst) {
    const std::string path = Open("generated.png", GeneratedImage());
    ShowList();
    dialogs->answers = {false};
    dialogs->textEntries = {TextEntry{"Parameters", "a dog"}};
    Click("OtherTexts_Add");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Question);
    EXPECT_EQ(dialogs->shown[0].text,
              FormatStr(sidKeywordInAnotherCase, "parameters", "Parameters"));
    ASSERT_EQ(dialogs->textStarts.size(), 2u);  // asked again, from what was typed
    EXPECT_EQ(dialogs->textStarts[1].keyword, "Parameters");
    EXPECT_FALSE(form->IsModified());

    dialogs->answers = {true};
    dialogs->textEntries = {TextEntry{"PARAMETERS", "a dog"}};
    Click("OtherTexts_Add");
    EXPECT_TRUE(form->IsModified());
    Action("Menu_Save")->trigger();
    const std::vector<std::string> texts = OtherTextsOf(path);
    EXPECT_NE(std::find(texts.begin(), texts.end(), kParameters), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "tEXt PARAMETERS=a dog"), texts.end());
}

// Once the dialog is gone, cancelled or not, the list has the keyboard again.
TEST_F(OtherTextEditsTest, theListHasTheKeyboardAgainAfterTheDialog) {
    Open("generated.png", GeneratedImage());
    form->show();
    ShowList();
    for (const char* button : {"OtherTexts_Edit", "OtherTexts_Add"}) {
        SCOPED_TRACE(button);
        form->activateWindow();  // where a dialog over the main window leaves the keyboard
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }, 1000));
        List()->selectRow(0);
        dialogs->textEntries.clear();  // cancelled
        Click(button);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == form->OtherTexts(); }, 1000));
        EXPECT_TRUE(List()->hasFocus());
    }
}

// A row refilled for the next file tells nothing of the last one's chunk in its place.
TEST_F(OtherTextEditsTest, aRowTellsNothingOfTheFileBefore) {
    Open("a.png", PngBuilder()
                      .IHDR()
                      .Text("parameters", "a cat")
                      .Chunk("tIME", "\x07\xE8\x09\x19\x08\x1D\x07"s)
                      .IDAT()
                      .IEND()
                      .Bytes());
    ShowList();
    dialogs->textEntries = {TextEntry{"Seed", "1"}};
    Click("OtherTexts_Add");
    ASSERT_EQ(List()->rowCount(), 3);
    ASSERT_FALSE(List()->item(1, 6)->text().isEmpty());  // what tIME tells
    dialogs->answers = {true};                           // the edit is dropped
    Open("b.png", PngBuilder()
                      .IHDR()
                      .Text("parameters", "a dog")
                      .Text("prompt", "{}")
                      .Chunk("zTXt", Ztxt("workflow", "{}"))
                      .IDAT()
                      .IEND()
                      .Bytes());
    ASSERT_EQ(List()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 3; column < 7; ++column) {
            const ListCell cell = List()->item(row, column);
            EXPECT_EQ(cell.text(), column == 5 && row == 2 ? Str(sidCompressedYes) : QString())
                << row << "," << column;
        }
}

// An edited text marked for removal too says both beside it.
TEST_F(OtherTextEditsTest, anEditedTextMarkedForRemovalSaysBoth) {
    Open("generated.png", GeneratedImage());
    ShowList();
    EditRow(0, "a dog");
    List()->item(0, 0)->setCheckState(Qt::Checked);
    List()->selectRow(0);
    EXPECT_TRUE(Find<QLabel>("OtherTextNote")->text().contains(Str(sidEditedNote)));
    EXPECT_TRUE(Find<QLabel>("OtherTextNote")->text().contains(Str(sidMarkedNote)));
}

// The save says what it did besides writing the text as it was: a tEXt whose new text Latin-1
// cannot hold became a UTF-8 iTXt, and the keyword's other chunks went.
TEST_F(OtherTextEditsTest, theSaveSaysATextChangedKindAndItsOtherChunksWent) {
    const std::string path = Open("twice.png", PngBuilder()
                                                   .IHDR()
                                                   .Text("parameters", "a cat")
                                                   .Text("parameters", "a cat again")
                                                   .Text("Seed", "1")
                                                   .IDAT()
                                                   .IEND()
                                                   .Bytes());
    ShowList();
    EditRow(0, QString::fromUtf8("猫"));
    EditRow(2, "2");
    dialogs->shown.clear();
    Action("Menu_Save")->trigger();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text,
              Str(sidFileSaved) + "\n" + FormatStr(sidTextBecameITxt, "parameters", "tEXt") + "\n" +
                  FormatStr(sidTextCopiesDropped, "parameters", "2"));
    EXPECT_EQ(OtherTextsOf(path).at(0), "iTXt parameters=猫");
}

// A copy of one of the ten, a metadata row and a damaged text are not edited here.
TEST_F(OtherTextEditsTest, onlyReadableTextsOutsideTheTenAreEditable) {
    Open("generated.png", GeneratedImage());
    ShowList();
    auto* edit = Find<QPushButton>("OtherTexts_Edit");
    const struct {
        int row;
        bool editable;
    } rows[] = {{0, true},
                {3, false} /* iTXt Title */,
                {4, true},
                {5, false} /* zTXt Comment */,
                {6, false} /* eXIf */};
    for (const auto& r : rows) {
        List()->selectRow(r.row);
        EXPECT_EQ(edit->isEnabled(), r.editable) << r.row;
    }
}

}  // namespace
