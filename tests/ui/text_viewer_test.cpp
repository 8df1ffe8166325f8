// The viewer of other texts: JSON laid out and as stored, a generator's parameters in their
// parts, the encoding a text is shown in, the find bar, a copy that holds the text alone, and
// the font; none of which changes what a save writes.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTimer>

#include "form_fixture.h"
#include "generated_image.h"
#include "res/string_ids.h"
#include "texts/other_texts.h"
#include "ui/other_texts_window.h"
#include "ui/text_entry_dialog.h"
#include "ui/viewer_font.h"

namespace {

using namespace std::string_literals;

// A workflow as generators store it: one line, non-ASCII escaped, Windows paths.
const std::string kWorkflow =
    R"({"nodes":[{"id":4,"type":"CheckpointLoaderSimple","widgets_values":["sd\\v1-5.safetensors"]},)"
    R"({"id":6,"type":"CLIPTextEncode","widgets_values":["\u732b\ud83d\ude00"]}],"links":[]})";
const QString kWorkflowLaidOut = QString::fromUtf8(R"({
  "nodes": [
    {
      "id": 4,
      "type": "CheckpointLoaderSimple",
      "widgets_values": [
        "sd\\v1-5.safetensors"
      ]
    },
    {
      "id": 6,
      "type": "CLIPTextEncode",
      "widgets_values": [
        "猫😀"
      ]
    }
  ],
  "links": []
})");

const std::string kParameters =
    "masterpiece, a cat\nsitting\nNegative prompt: blurry, lowres\n"
    "Steps: 20, Sampler: Euler a, CFG scale: 7, Lora hashes: \"cat: 1a2b, dog: 3c4d\"";

const std::string kHalfWidthKana = "\xB6\xC0\xB6\xC5";  // カタカナ in half-width Shift_JIS

// The rows, in file order.
enum Row { Workflow, Parameters, Kana, Japanese, RowCount };

std::string ViewerImage() {
    return PngBuilder()
        .IHDR()
        .Text("workflow", kWorkflow)
        .Chunk("zTXt", Ztxt("parameters", kParameters))
        .Text("kana", kHalfWidthKana)
        .Chunk("iTXt", Itxt("Description", "ja", "", "夕焼け"))
        .IDAT()
        .IEND()
        .Bytes();
}

// The stored text of each text chunk of a file, in file order.
std::vector<std::string> StoredTexts(const std::string& path) {
    const std::string png = ReadFileBytes(path);
    std::vector<OtherText> texts;
    ListOtherTexts(ChunkWalk(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()),
                   TextEncoding::ShiftJis, texts);
    std::vector<std::string> stored;
    for (const OtherText& text : texts) stored.emplace_back(text.Text());
    return stored;
}

class TextViewerTest : public FormTest {
  public:
    // Opens the file and shows its window of other texts, active, as a person sees it.
    void ShowViewer() {
        path = Open("viewer.png", ViewerImage());
        Action("Menu_OtherTexts")->trigger();
        window = form->OtherTexts();
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_EQ(List()->rowCount(), RowCount);
    }
    void Select(Row row) const { List()->selectRow(row); }
    QPlainTextEdit* View() const { return Find<QPlainTextEdit>("OtherTextView"); }
    QPlainTextEdit* Part(const char* name) const { return Find<QPlainTextEdit>(name); }
    QCheckBox* AsStored() const { return Find<QCheckBox>("OtherTextAsStored"); }
    QComboBox* Encoding() const { return Find<QComboBox>("OtherTextEncoding"); }
    void ChooseEncoding(const char* name) const {
        const int index = Encoding()->findText(name);
        ASSERT_GE(index, 0) << name;
        Encoding()->setCurrentIndex(index);
        emit Encoding()->activated(index);
    }
    // Finds `needle` from the find bar as a person does: Ctrl+F in the text, typing, Enter.
    void FindFromBar(QWidget* pane, const QString& needle) const {
        pane->setFocus();
        QTest::keyClick(pane, Qt::Key_F, Qt::ControlModifier);
        auto* text = Find<QLineEdit>("FindText");
        EXPECT_TRUE(text->isVisible());
        EXPECT_TRUE(text->hasFocus());
        text->clear();
        QTest::keyClicks(text, needle);
    }
    QString FindResult() const { return Find<QLabel>("FindResult")->text(); }

    std::string path;
    OtherTextsWindow* window = nullptr;
};

TEST_F(TextViewerTest, showsJsonLaidOutWithEscapesDecodedOrAsStored) {
    ShowViewer();
    Select(Workflow);
    EXPECT_EQ(View()->toPlainText(), kWorkflowLaidOut);
    ASSERT_TRUE(AsStored()->isEnabled());
    AsStored()->setChecked(true);
    EXPECT_EQ(View()->toPlainText(), QString::fromStdString(kWorkflow));
    AsStored()->setChecked(false);
    EXPECT_EQ(View()->toPlainText(), kWorkflowLaidOut);

    // A text that is neither JSON nor parameters has nothing but its stored form.
    Select(Japanese);
    EXPECT_EQ(View()->toPlainText(), QString::fromUtf8("夕焼け"));
    EXPECT_FALSE(AsStored()->isEnabled());
}

TEST_F(TextViewerTest, showsParametersInThreeLabelledPartsOrAsStored) {
    ShowViewer();
    Select(Parameters);
    EXPECT_EQ(Part("ParametersPrompt")->toPlainText(), "masterpiece, a cat\nsitting");
    EXPECT_EQ(Part("ParametersNegative")->toPlainText(), "blurry, lowres");
    EXPECT_EQ(Part("ParametersSettings")->toPlainText(),
              "Steps: 20\nSampler: Euler a\nCFG scale: 7\nLora hashes: \"cat: 1a2b, dog: 3c4d\"");
    EXPECT_TRUE(Part("ParametersPrompt")->isVisible());
    EXPECT_FALSE(View()->isVisible());
    for (const char* part : {"ParametersPrompt", "ParametersNegative", "ParametersSettings"})
        EXPECT_TRUE(Part(part)->isReadOnly()) << part;

    AsStored()->setChecked(true);
    EXPECT_TRUE(View()->isVisible());
    EXPECT_EQ(View()->toPlainText(), QString::fromStdString(kParameters));
}

// Each tEXt or zTXt text keeps the encoding chosen for it; an iTXt is UTF-8 only.
TEST_F(TextViewerTest, eachTextIsShownInTheEncodingChosenForIt) {
    ShowViewer();
    Select(Kana);
    EXPECT_EQ(Encoding()->currentText(), "Latin-1");  // as the core chose: it reads whole
    EXPECT_EQ(View()->toPlainText(), QString::fromLatin1(kHalfWidthKana.c_str()));
    ChooseEncoding("Shift_JIS");
    EXPECT_EQ(View()->toPlainText(), QString::fromUtf8("ｶﾀｶﾅ"));

    Select(Workflow);
    EXPECT_EQ(Encoding()->currentText(), "Latin-1");
    Select(Japanese);
    EXPECT_EQ(Encoding()->currentText(), "UTF-8");
    EXPECT_FALSE(Encoding()->isEnabled());
    Select(Kana);
    EXPECT_EQ(Encoding()->currentText(), "Shift_JIS");
    EXPECT_EQ(View()->toPlainText(), QString::fromUtf8("ｶﾀｶﾅ"));
    ChooseEncoding("UTF-8");  // not UTF-8: each byte that does not decode is carried
    EXPECT_EQ(View()->toPlainText().size(), int(kHalfWidthKana.size()));
}

// The edit starts from the text as the pane reads it: in the encoding chosen there, and as
// stored, not laid out. Given back untouched it is no edit. A choice lasts while the file is
// open: a file loaded anew shows each text as the core reads it again.
TEST_F(TextViewerTest, anEditStartsFromThePanesReadingAndAChoiceLastsForTheOpenFile) {
    ShowViewer();
    Select(Kana);
    ChooseEncoding("Shift_JIS");
    dialogs->textEntries = {TextEntry{"kana", QString::fromUtf8("ｶﾀｶﾅ")}};
    Find<QPushButton>("OtherTexts_Edit")->click();
    Select(Workflow);
    Find<QPushButton>("OtherTexts_Edit")->click();  // cancelled
    ASSERT_EQ(dialogs->textStarts.size(), 2u);
    EXPECT_EQ(dialogs->textStarts[0].text, QString::fromUtf8("ｶﾀｶﾅ"));
    EXPECT_EQ(dialogs->textStarts[1].text, QString::fromStdString(kWorkflow));
    EXPECT_FALSE(form->IsModified());

    Open("viewer.png", ViewerImage());
    Select(Kana);
    EXPECT_EQ(Encoding()->currentText(), "Latin-1");
    EXPECT_EQ(View()->toPlainText(), QString::fromLatin1(kHalfWidthKana.c_str()));
}

// Nothing the viewer does is an edit; a save writes every text's bytes as they were.
TEST_F(TextViewerTest, howATextIsShownNeverChangesWhatIsStored) {
    ShowViewer();
    const std::vector<std::string> before = StoredTexts(path);
    Select(Kana);
    ChooseEncoding("Shift_JIS");
    Select(Workflow);
    AsStored()->setChecked(true);
    Select(Parameters);
    EXPECT_FALSE(form->IsModified());
    Type(Edit(0), "x");  // an edit elsewhere, so that Save writes
    Action("Menu_Save")->trigger();
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(StoredTexts(path), before);
}

TEST_F(TextViewerTest, findsTheNextAndPreviousMatchAndSaysWhenThereIsNone) {
    ShowViewer();
    Select(Workflow);
    AsStored()->setChecked(true);
    const QString needle = "\"id\"";  // twice in the text
    FindFromBar(View(), needle);      // typing finds the first
    const int first = View()->textCursor().selectionStart();
    EXPECT_EQ(View()->textCursor().selectedText(), needle);
    EXPECT_EQ(first, int(kWorkflow.find("\"id\"")));
    QTest::keyClick(Find<QLineEdit>("FindText"), Qt::Key_Return);  // Enter the next
    const int second = View()->textCursor().selectionStart();
    EXPECT_EQ(second, int(kWorkflow.find("\"id\"", first + 1)));
    Find<QPushButton>("FindNext")->click();  // round to the first again
    EXPECT_EQ(View()->textCursor().selectionStart(), first);
    Find<QPushButton>("FindPrevious")->click();  // and back round to the last
    EXPECT_EQ(View()->textCursor().selectionStart(), second);
    QTest::keyClick(Find<QLineEdit>("FindText"), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(View()->textCursor().selectionStart(), first);
    EXPECT_TRUE(FindResult().isEmpty());

    FindFromBar(View(), "zzz");
    EXPECT_EQ(FindResult(), Str(sidFindNoMatch));
    EXPECT_EQ(View()->textCursor().selectionStart(), first);  // the last match stays

    // Enter, in the find text or the pane, never reaches a button of the window.
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_FALSE(form->IsModified());
    for (int row = 0; row < RowCount; ++row)
        EXPECT_EQ(List()->item(row, 0)->checkState(), Qt::Unchecked) << row;

    QTest::keyClick(Find<QLineEdit>("FindText"), Qt::Key_Escape);
    EXPECT_FALSE(Find<QWidget>("FindBar")->isVisible());
    EXPECT_TRUE(window->isVisible());  // Escape closed the bar, not the window
}

// The parameters' parts are searched in reading order, from one into the next.
TEST_F(TextViewerTest, findGoesThroughTheParametersParts) {
    ShowViewer();
    Select(Parameters);
    FindFromBar(Part("ParametersPrompt"), "a");
    auto* next = Find<QPushButton>("FindNext");
    EXPECT_EQ(Part("ParametersPrompt")->textCursor().selectionStart(), 1);  // "masterpiece"
    FindFromBar(Part("ParametersPrompt"), "Euler");
    EXPECT_EQ(Part("ParametersSettings")->textCursor().selectedText(), "Euler");
    FindFromBar(Part("ParametersSettings"), "blurry");
    EXPECT_EQ(Part("ParametersNegative")->textCursor().selectedText(), "blurry");
    next->click();
    EXPECT_EQ(Part("ParametersNegative")->textCursor().selectionStart(), 0);  // the only one
    EXPECT_TRUE(FindResult().isEmpty());
    // Round the parts: one match is marked at a time, the one found.
    FindFromBar(Part("ParametersPrompt"), "e");
    for (int i = 0; i < 12; ++i) {
        int marked = 0;
        for (const char* part : {"ParametersPrompt", "ParametersNegative", "ParametersSettings"})
            marked += Part(part)->textCursor().hasSelection() ? 1 : 0;
        EXPECT_EQ(marked, 1) << i;
        next->click();
    }
}

// Ctrl+A, Ctrl+C in the pane of a text marked for removal copies the text and nothing else.
TEST_F(TextViewerTest, copyOfAMarkedTextGivesTheTextAlone) {
    ShowViewer();
    Select(Workflow);
    List()->item(Workflow, 0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(Find<QLabel>("OtherTextNote")->isHidden());
    AsStored()->setChecked(true);
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(kWorkflow));
    AsStored()->setChecked(false);
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), kWorkflowLaidOut);
    Select(Kana);
    EXPECT_TRUE(Find<QLabel>("OtherTextNote")->isHidden());
}

// The Japanese fonts draw 0x5C as a yen sign; the viewer's font is a Latin one whose 0x5C is a
// backslash, not its yen sign, and still has kana and kanji from the fallback.
TEST(ViewerFont, drawsABackslashAsABackslash) {
    const auto glyph = [](const QFont& font, char16_t c) {
        const QVector<quint32> glyphs =
            QRawFont::fromFont(font).glyphIndexesForString(QString(QChar(c)));
        return glyphs.isEmpty() ? 0u : glyphs[0];
    };
    const QFont viewer = ViewerFont();
    EXPECT_EQ(QFontInfo(viewer).family(), "DejaVu Sans Mono");
    EXPECT_TRUE(QFontInfo(viewer).fixedPitch());
    EXPECT_NE(glyph(viewer, u'\\'), 0u);
    EXPECT_NE(glyph(viewer, u'\\'), glyph(viewer, u'\u00A5'));
    EXPECT_TRUE(viewer.families().contains("IPAGothic"));
}

// The dialog that edits a text draws it as the pane does: a backslash is no yen sign there.
TEST(TextEntryDialog, showsTheTextInTheViewersFont) {
    QFont shown;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != "TextEntryDialog") continue;
            shown = top->findChild<QPlainTextEdit*>("TextEntry_Text")->font();
            static_cast<QDialog*>(top)->reject();
        }
    });
    EXPECT_FALSE(AskTextEntry(nullptr, TextEntry{"path", "C:\\models"}, true).has_value());
    EXPECT_EQ(QFontInfo(shown).family(), QFontInfo(ViewerFont()).family());
}

}  // namespace
