// The window of other texts: what it lists and shows (JSON laid out, see text_viewer_test.cpp for
// the viewer), marking texts for removal, taking marks
// back, and the save that leaves the marked chunks out.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "form_fixture.h"
#include "generated_image.h"
#include "png/inflate.h"
#include "res/string_ids.h"
#include "texts/other_texts.h"
#include "ui/other_texts_window.h"

namespace {

using namespace std::string_literals;

enum Column { Remove, Kind, Keyword, Language, Translated, Compressed };

// The types of a PNG's chunks besides the text chunks, in file order (the writer puts the ten
// keywords' tEXt where it puts them).
std::vector<std::string> ChunkTypes(const std::string& png) {
    std::vector<std::string> types;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto byte = [&](std::size_t i) { return std::size_t(std::uint8_t(png[at + i])); };
        const std::size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const std::string type = png.substr(at + 4, 4);
        if (type != "tEXt" && type != "zTXt" && type != "iTXt") types.push_back(type);
        at += 12 + length;
    }
    return types;
}

// The keywords of the file's other texts, as "kind keyword".
std::vector<std::string> OtherTextsOf(const std::string& path) {
    const std::string png = ReadFileBytes(path);
    std::vector<OtherText> texts;
    ListOtherTexts(ChunkWalk(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()),
                   TextEncoding::ShiftJis, texts);
    std::vector<std::string> listed;
    for (const OtherText& text : texts)
        listed.push_back(KindName(text.kind) + " "s + std::string(text.Keyword()));
    return listed;
}

class OtherTextsTest : public FormTest {
  public:
    // Opens the window of other texts from its menu item.
    OtherTextsWindow* ShowList() {
        QAction* item = Action("Menu_OtherTexts");
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        return form->OtherTexts();
    }
    QPlainTextEdit* View() const { return Find<QPlainTextEdit>("OtherTextView"); }
    QString Cell(int row, int column) const { return List()->item(row, column)->text(); }
    // Ticks or unticks the row's removal mark, as a click on its box does.
    void SetMark(int row, bool remove) const {
        List()->item(row, Remove)->setCheckState(remove ? Qt::Checked : Qt::Unchecked);
    }
    bool Marked(int row) const { return List()->item(row, Remove)->checkState() == Qt::Checked; }
    void Click(const char* button) const { Find<QPushButton>(button)->click(); }
};

// The rows of GeneratedImage(): every text but the managed tEXt Title, in file order.
const std::vector<std::string> kGeneratedTexts = {"tEXt parameters",        "tEXt prompt",
                                                  "tEXt workflow",          "iTXt Title",
                                                  "iTXt XML:com.adobe.xmp", "zTXt Comment"};

TEST_F(OtherTextsTest, listsEachTextWithItsKindKeywordLanguageAndDecodedText) {
    EXPECT_FALSE(Action("Menu_OtherTexts")->isEnabled());  // no file open
    Open("generated.png", GeneratedImage());
    ShowList();
    const struct {
        const char* kind;
        QString keyword, language, translated;
        bool compressed;
        QString text;
    } expected[] = {
        {"tEXt", "parameters", "", "", false, "a cat, Steps: 20, Sampler: Euler a"},
        {"tEXt", "prompt", "", "", false,
         "{\n  \"3\": {\n    \"class_type\": \"KSampler\"\n  }\n}"},
        {"tEXt", "workflow", "", "", false, "{\n  \"nodes\": []\n}"},
        {"iTXt", "Title", "ja", QString::fromUtf8("題"), false, QString::fromUtf8("夕焼け")},
        {"iTXt", "XML:com.adobe.xmp", "", "", false, QString::fromStdString(kXmp)},
        {"zTXt", "Comment", "", "", true, "made by hand"},
    };
    ASSERT_EQ(List()->rowCount(), int(std::size(expected)) + 2);  // then eXIf and quIt
    for (int row = 0; row < int(std::size(expected)); ++row) {
        SCOPED_TRACE(row);
        const auto& want = expected[row];
        EXPECT_EQ(Cell(row, Kind), want.kind);
        EXPECT_EQ(Cell(row, Keyword), want.keyword);
        EXPECT_EQ(Cell(row, Language), want.language);
        EXPECT_EQ(Cell(row, Translated), want.translated);
        EXPECT_EQ(Cell(row, Compressed).isEmpty(), !want.compressed);
        EXPECT_FALSE(Marked(row));
        List()->selectRow(row);
        EXPECT_EQ(View()->toPlainText(), want.text);
    }
    EXPECT_TRUE(View()->isReadOnly());
    // Looking changes nothing.
    EXPECT_FALSE(form->IsModified());
    EXPECT_FALSE(form->isWindowModified());
}

// Text from the file is data: markup shows as written, a text past the inflate ceiling and a
// damaged chunk say why they show no text, in Japanese like the rest of the window.
TEST_F(OtherTextsTest, showsMarkupAsWrittenAndSaysWhyATextIsNotShown) {
    const std::string tooLarge(kMaxInflatedSize + 1, 'a');
    Open("odd.png", PngBuilder()
                        .IHDR()
                        .Text("markup", "<b>bold</b>")
                        .Chunk("zTXt", Ztxt("bomb", tooLarge))
                        .Chunk("zTXt", "broken\0\0\x78\x9C\xFF"s)
                        .Chunk("iTXt", "flag\0\x02\0\0\0text"s)
                        .IDAT()
                        .IEND()
                        .Bytes());
    ShowList();
    ASSERT_EQ(List()->rowCount(), 4);
    List()->selectRow(0);
    EXPECT_EQ(View()->toPlainText(), "<b>bold</b>");
    List()->selectRow(1);
    EXPECT_EQ(View()->toPlainText(),
              Str(sidTextTooLarge, QString::fromUtf8("展開すると 16 MiB を超える")));
    List()->selectRow(2);
    EXPECT_EQ(View()->toPlainText(),
              Str(sidTextDamaged,
                  QString::fromUtf8("圧縮されたテキストが壊れている (invalid block type)")));
    List()->selectRow(3);
    EXPECT_EQ(View()->toPlainText(), Str(sidTextDamaged, QString::fromUtf8("未知の圧縮フラグ 2")));
}

TEST_F(OtherTextsTest, theShownTextCanBeSelectedAndCopied) {
    Open("generated.png", GeneratedImage());
    ShowList();
    List()->selectRow(0);
    View()->selectAll();
    View()->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "a cat, Steps: 20, Sampler: Euler a");
}

// A mark is an unsaved edit; Save leaves out that chunk alone and keeps every other chunk in
// order, then the list shows the file as saved.
TEST_F(OtherTextsTest, removingOneTextIsAnEditThatSaveWrites) {
    const std::string path = Open("generated.png", GeneratedImage());
    ShowList();
    SetMark(0, true);
    EXPECT_TRUE(form->IsModified());
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_FALSE(Find<QLabel>("OtherTextNote")->isHidden());
    EXPECT_EQ(View()->toPlainText(), "a cat, Steps: 20, Sampler: Euler a");  // the text alone

    Action("Menu_Save")->trigger();
    std::vector<std::string> left = kGeneratedTexts;
    left.erase(left.begin());
    EXPECT_EQ(OtherTextsOf(path), left);
    EXPECT_EQ(ChunkTypes(ReadFileBytes(path)), ChunkTypes(GeneratedImage()));
    EXPECT_EQ(LoadTexts(path)[0], kJapaneseUtf8);
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(List()->rowCount(), int(left.size()) + 2);  // and the eXIf and quIt rows
}

// The check box takes the keyboard as a person uses it: Space on the row's first cell marks its
// chunk, and again takes the mark back.
TEST_F(OtherTextsTest, spaceOnTheRemoveCellTogglesTheMark) {
    Open("generated.png", GeneratedImage());
    ShowList();
    auto* view = Find<QTableView>("OtherTextsList");
    view->setCurrentIndex(view->model()->index(1, Remove));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(0));
    EXPECT_TRUE(form->IsModified());
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(form->IsModified());
}

TEST_F(OtherTextsTest, removeEveryOtherTextKeepsTheTenFieldsAndEveryOtherChunk) {
    const std::string path = Open("generated.png", GeneratedImage());
    ShowList();
    Click("OtherTexts_RemoveEvery");
    // The texts, not the metadata chunks below them.
    for (int row = 0; row < List()->rowCount(); ++row)
        EXPECT_EQ(Marked(row), row < int(kGeneratedTexts.size())) << row;
    EXPECT_TRUE(form->IsModified());
    Action("Menu_Save")->trigger();
    EXPECT_EQ(OtherTextsOf(path), std::vector<std::string>{});
    EXPECT_EQ(ChunkTypes(ReadFileBytes(path)),
              (std::vector<std::string>{"IHDR", "gAMA", "eXIf", "pHYs", "quIt", "IDAT", "IEND"}));
    EXPECT_EQ(LoadTexts(path)[0], kJapaneseUtf8);
}

// The ten fields show a text from its iTXt where no tEXt holds it (as Pillow writes one beyond
// Latin-1): removing every other text leaves it saved, as the field shows it.
TEST_F(OtherTextsTest, removeEveryOtherTextKeepsATextOfTheTenThatStoodOnlyInAnITxt) {
    using namespace std::string_literals;
    const std::string path =
        Open("pillow.png", PngBuilder()
                               .IHDR()
                               .Chunk("iTXt", "Title\0\0\0ja\0\0"s + kJapaneseUtf8)
                               .Text("parameters", "a cat")
                               .IDAT()
                               .IEND()
                               .Bytes());
    ASSERT_EQ(Edit(0)->text().toStdString(), kJapaneseUtf8);
    ShowList();
    Click("OtherTexts_RemoveEvery");
    Action("Menu_Save")->trigger();
    EXPECT_EQ(OtherTextsOf(path), std::vector<std::string>{"iTXt Title"});
    EXPECT_NE(ReadFileBytes(path).find(kJapaneseUtf8), std::string::npos);
    EXPECT_EQ(Edit(0)->text().toStdString(), kJapaneseUtf8);  // read back from the saved file
}

// Before a save, each way of taking a mark back leaves no edit, and Save writes the file with
// every text it had.
TEST_F(OtherTextsTest, marksTakenBackBeforeSavingRemoveNothing) {
    const struct {
        const char* name;
        std::function<void(OtherTextsTest&)> mark, takeBack;
    } cases[] = {
        {"undo one", [](OtherTextsTest& t) { t.SetMark(1, true); },
         [](OtherTextsTest& t) { t.Click("OtherTexts_Undo"); }},
        {"untick", [](OtherTextsTest& t) { t.SetMark(1, true); },
         [](OtherTextsTest& t) { t.SetMark(1, false); }},
        {"undo every", [](OtherTextsTest& t) { t.Click("OtherTexts_RemoveEvery"); },
         [](OtherTextsTest& t) { t.Click("OtherTexts_Undo"); }},
        {"undo key, twice",
         [](OtherTextsTest& t) {
             t.SetMark(0, true);
             t.SetMark(2, true);
         },
         [](OtherTextsTest& t) {
             QTest::keyClick(t.List(), Qt::Key_Z, Qt::ControlModifier);
             QTest::keyClick(t.List(), Qt::Key_Z, Qt::ControlModifier);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Open("generated.png", GeneratedImage());
        OtherTextsWindow* window = ShowList();
        window->show();
        QApplication::setActiveWindow(window);
        c.mark(*this);
        EXPECT_TRUE(form->IsModified());
        c.takeBack(*this);
        for (int row = 0; row < List()->rowCount(); ++row) EXPECT_FALSE(Marked(row)) << row;
        EXPECT_FALSE(form->IsModified());
        EXPECT_FALSE(form->isWindowModified());
        Action("Menu_Save")->trigger();
        EXPECT_EQ(OtherTextsOf(path), kGeneratedTexts);
    }
}

// An edit of a field stays an edit when a mark is taken back.
TEST_F(OtherTextsTest, unmarkingKeepsAFieldsEdit) {
    Open("generated.png", GeneratedImage());
    Type(Edit(1), "me");
    ShowList();
    SetMark(0, true);
    SetMark(0, false);
    EXPECT_TRUE(form->IsModified());
}

// The field's hint offers the removal of its keyword's zTXt or iTXt copy; its context menu does it.
TEST_F(OtherTextsTest, aFieldsContextMenuRemovesItsKeywordsOtherChunks) {
    const std::string path = Open("generated.png", GeneratedImage());
    EXPECT_TRUE(SeenText(Edit(0)->toolTip()).contains(Str(sidRemoveCopyHint)));
    emit Edit(0)->customContextMenuRequested(QPoint(2, 2));
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* remove = menu->findChild<QAction*>("Menu_RemoveCopies");
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    menu->close();
    EXPECT_TRUE(form->IsModified());
    Action("Menu_Save")->trigger();
    std::vector<std::string> left = kGeneratedTexts;
    left.erase(std::find(left.begin(), left.end(), "iTXt Title"));
    EXPECT_EQ(OtherTextsOf(path), left);
    EXPECT_EQ(LoadTexts(path)[0], kJapaneseUtf8);  // the field's own tEXt stays

    // A field whose keyword stands in no other chunk offers nothing.
    emit Edit(1)->customContextMenuRequested(QPoint(2, 2));
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>("Menu_RemoveCopies"), nullptr);
    menu->close();
}

// A file that changed since it was loaded is not saved over, marks or not.
TEST_F(OtherTextsTest, aSaveOfMarksRefusesAFileChangedSinceItWasLoaded) {
    const std::string path = Open("generated.png", GeneratedImage());
    ShowList();
    SetMark(0, true);
    const std::string changed = PngWithTexts({{"Title", "other program"}});
    WriteFileBytes(path, changed);
    Action("Menu_Save")->trigger();
    EXPECT_EQ(ReadFileBytes(path), changed);
    EXPECT_TRUE(form->IsModified());
}

}  // namespace
