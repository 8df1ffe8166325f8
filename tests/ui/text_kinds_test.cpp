// The ten read from every kind of text chunk, each in its own encoding (Auto, the default), the
// mark that says how a field was read, the form edited texts are written in, the recode command,
// and what other programs (Pillow, exiftool, pngcheck) read back from what the window saved.
#include <QLabel>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>

#include "form_fixture.h"
#include "generated_image.h"
#include "peer_programs.h"
#include "res/string_ids.h"

namespace {

const std::string kSunsetCp932 = "\x97\x5B\x8F\xC4\x82\xAF";  // 夕焼け
const QString kSunset = QString::fromUtf8("夕焼け");

enum Slot { kTitle = 0, kAuthor = 1, kCopyright = 2, kSoftware = 4 };

class TextKindsTest : public FormTest {
  public:
    QString MarkOf(QWidget* control) const {
        const auto* mark = control->findChild<QLabel*>("ReadingMark");
        return mark ? mark->text() : QString();
    }
    void Restart() {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        form = std::make_unique<TQuilletForm>(std::move(scripted), SettingsPath());
    }
    std::string Settings() const {
        std::ifstream settings(SettingsPath());
        return {std::istreambuf_iterator<char>(settings), {}};
    }
};

// Old Shift_JIS beside what other programs write today: each field reads right at once.
std::string MixedFile() {
    PngBuilder png;
    png.IHDR().Text("Title", kSunsetCp932);
    png.Chunk("iTXt", Itxt("Author", "", "", kJapaneseUtf8));
    png.Chunk("zTXt", Ztxt("Copyright", "J\xF6rg"));
    png.Text("Software", "J\xC3\xB6rg");
    return png.IDAT().IEND().Bytes();
}

struct FieldCase {
    int slot;
    QString shown;
    QString mark;  // empty: no mark, no hint
    const char* kind;
    const char* encoding;
};

const FieldCase kFieldCases[] = {
    {kTitle, kSunset, "", "", ""},
    {kAuthor, kSunset, "iTXt", "iTXt", "UTF-8"},
    {kCopyright, QString::fromUtf8("Jörg"), "zTXt", "zTXt", "Latin-1"},
    {kSoftware, QString::fromUtf8("Jörg"), "UTF-8", "tEXt", "UTF-8"},
};

TEST_F(TextKindsTest, autoReadsEachFieldFromItsChunkInItsOwnEncodingAndMarksHow) {
    EXPECT_TRUE(Action("Menu_AutoEncoding")->isChecked());
    Open("mixed.png", MixedFile());
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(Edit(c.slot)->text(), c.shown);
        EXPECT_TRUE(Check(c.slot)->isChecked());
        EXPECT_EQ(MarkOf(Edit(c.slot)), c.mark);
        if (c.mark.isEmpty()) {
            EXPECT_TRUE(Edit(c.slot)->toolTip().isEmpty());
            continue;
        }
        const QString hint = FormatStr(sidReadFrom, c.kind, c.encoding);
        EXPECT_TRUE(SeenText(Edit(c.slot)->toolTip()).contains(hint));
    }
    // Read all in code page 932, the UTF-8 tEXt does not read whole: marked in red words.
    Action("Menu_ShiftJis")->trigger();
    EXPECT_EQ(Edit(kAuthor)->text(), kSunset) << "an iTXt is UTF-8 whatever is chosen";
    EXPECT_EQ(MarkOf(Edit(kTitle)), "");
    Open("utf8.png", PngWithTexts({{"Software", kJapaneseUtf8}}));
    EXPECT_EQ(MarkOf(Edit(kSoftware)), "!SJIS");
    EXPECT_TRUE(SeenText(Edit(kSoftware)->toolTip()).contains(Str(sidNotWhole, "Shift_JIS")));
}

TEST_F(TextKindsTest, theMemoIsMarkedForTheKeywordItShows) {
    PngBuilder png;
    png.IHDR().Chunk("iTXt", Itxt("Description", "", "", kJapaneseUtf8));
    Open("memo.png", png.IDAT().IEND().Bytes());
    EXPECT_EQ(Memo()->toPlainText(), kSunset);
    EXPECT_EQ(MarkOf(Memo()), "iTXt");
    form->Menu_CloseClick();
    EXPECT_EQ(MarkOf(Memo()), "");
}

// An edited iTXt text stays an iTXt, in one chunk; the untouched Shift_JIS Title keeps its bytes.
TEST_F(TextKindsTest, anEditedITxtFieldIsSavedAsITxtAndPillowReadsEveryField) {
    PngBuilder png;
    png.IHDR().Text("Title", kSunsetCp932).Text("Author", "old");
    png.Chunk("iTXt", Itxt("Author", "", "", kJapaneseUtf8));
    const std::string path = Open("a.png", png.IDAT().IEND().Bytes());
    EXPECT_EQ(Edit(kAuthor)->text(), kSunset);
    EXPECT_EQ(MarkOf(Edit(kAuthor)), "iTXt");
    EXPECT_TRUE(SeenText(Edit(kAuthor)->toolTip()).contains(Str(sidCopiesDiffer)));
    Type(Edit(kAuthor), QString::fromUtf8("空"));
    Action("Menu_Save")->trigger();

    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(ChunkOrder(saved), "IHDR tEXt(Title) iTXt(Author) IDAT IEND");
    EXPECT_NE(saved.find(ChunkBytes("tEXt", std::string("Title\0", 6) + kSunsetCp932)),
              std::string::npos);
    EXPECT_EQ(Edit(kAuthor)->text(), QString::fromUtf8("夕焼け空"));
    EXPECT_EQ(MarkOf(Edit(kAuthor)), "iTXt") << "read again after the save";
    const std::string pillow = PillowTextsOf(path);
    EXPECT_NE(pillow.find("Author=\"夕焼け空\"\n"), std::string::npos) << pillow;
    EXPECT_EQ(LinesOfKeyword(ExiftoolTextsOf(path), "Author"), "Author=\"夕焼け空\"\n");
}

// With the standard form: a text Latin-1 holds as a Latin-1 tEXt, any other as a UTF-8 iTXt.
TEST_F(TextKindsTest, theStandardFormWritesLatin1TextOrUtf8ITxt) {
    Action("Menu_StandardForm")->trigger();
    EXPECT_TRUE(Action("Menu_StandardForm")->isChecked());
    const std::string path = Open("new.png", MinimalPng());
    Type(Edit(kTitle), kSunset);
    Type(Edit(kAuthor), QString::fromUtf8("Jörg"));
    Action("Menu_Save")->trigger();
    const std::string saved = ReadFileBytes(path);
    EXPECT_NE(saved.find(ChunkBytes("iTXt", std::string("Title\0\0\0\0\0", 10) + kJapaneseUtf8)),
              std::string::npos);
    EXPECT_NE(saved.find(ChunkBytes("tEXt", std::string("Author\0J\xF6rg", 11))),
              std::string::npos);
    const std::string read = "Author=\"Jörg\"\nTitle=\"夕焼け\"\n";
    EXPECT_EQ(PillowTextsOf(path), read);
    EXPECT_EQ(ExiftoolTextsOf(path), read);
    PngcheckPasses(path);
}

// Recode marks the fields a save rewrites, and the save writes them in the standard form.
TEST_F(TextKindsTest, recodeMarksTheFieldsItChangesAndTheSaveRewritesThem) {
    Action("Menu_StandardForm")->trigger();
    PngBuilder png;
    png.IHDR().Text("Title", kSunsetCp932).Text("Author", "me");
    const std::string path = Open("old.png", png.IDAT().IEND().Bytes());
    EXPECT_TRUE(Action("Menu_Recode")->isEnabled());
    Action("Menu_Recode")->trigger();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(form->IsModified());
    EXPECT_EQ(MarkOf(Edit(kTitle)), "SJIS");
    EXPECT_TRUE(SeenText(Edit(kTitle)->toolTip()).contains(Str(sidRecodePending)));
    EXPECT_EQ(MarkOf(Edit(kAuthor)), "") << "a Latin-1 tEXt already";
    // Without the standard form, a Shift_JIS tEXt is the form already: the mark goes.
    Action("Menu_StandardForm")->trigger();
    EXPECT_EQ(MarkOf(Edit(kTitle)), "");
    Action("Menu_StandardForm")->trigger();
    EXPECT_EQ(MarkOf(Edit(kTitle)), "SJIS");
    Action("Menu_Save")->trigger();
    const std::string saved = ReadFileBytes(path);
    EXPECT_NE(saved.find(ChunkBytes("iTXt", std::string("Title\0\0\0\0\0", 10) + kJapaneseUtf8)),
              std::string::npos);
    EXPECT_NE(saved.find(ChunkBytes("tEXt", std::string("Author\0me", 9))), std::string::npos);
    const std::string read = "Author=\"me\"\nTitle=\"夕焼け\"\n";
    EXPECT_EQ(PillowTextsOf(path), read);
    EXPECT_EQ(ExiftoolTextsOf(path), read);

    // Now every text is in the form: nothing to recode, nothing marked.
    dialogs->shown.clear();
    Action("Menu_Recode")->trigger();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidRecodeNothing));
    EXPECT_FALSE(form->IsModified());
}

// A memo text read from an iTXt that moves to the other keyword keeps its form: it stays a
// UTF-8 iTXt, as an edited text does.
TEST_F(TextKindsTest, anITxtMemoTextMovesToTheOtherKeywordAsAnITxt) {
    PngBuilder png;
    png.IHDR().Chunk("iTXt", Itxt("Description", "", "", kJapaneseUtf8));
    const std::string path = Open("memo.png", png.IDAT().IEND().Bytes());
    QTest::mouseClick(Radio("Comment_Check"), Qt::LeftButton);
    Action("Menu_Save")->trigger();
    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(ChunkOrder(saved), "IHDR iTXt(Comment) IDAT IEND");
    EXPECT_NE(saved.find(ChunkBytes("iTXt", std::string("Comment\0\0\0\0\0", 12) + kJapaneseUtf8)),
              std::string::npos);
    EXPECT_TRUE(Radio("Comment_Check")->isChecked());
    EXPECT_EQ(Memo()->toPlainText(), kSunset);
}

// The template keeps code page 932 bytes: an iTXt Author goes there as its text, not its UTF-8.
TEST_F(TextKindsTest, aTemplateTakesAnITxtFieldAsItsText) {
    PngBuilder png;
    png.IHDR().Text("Title", kSunsetCp932);
    png.Chunk("iTXt", Itxt("Author", "", "", kJapaneseUtf8));
    Open("mixed.png", png.IDAT().IEND().Bytes());
    form->Menu_SaveTemplateClick();
    ASSERT_EQ(dialogs->shown.size(), 1u) << "only the question";
    Open("empty.png", MinimalPng());
    Action("Menu_Template")->trigger();
    EXPECT_EQ(Edit(kTitle)->text(), kSunset);
    EXPECT_EQ(Edit(kAuthor)->text(), kSunset);
}

TEST_F(TextKindsTest, autoAndTheStandardFormAreKeptAcrossAStartAndAnExplicitEncodingStays) {
    Action("Menu_StandardForm")->trigger();
    EXPECT_TRUE(form->close());
    std::string written = Settings();
    EXPECT_NE(written.find("Encoding=Auto\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("ITXt=1\r\n"), std::string::npos) << written;
    Restart();
    EXPECT_TRUE(Action("Menu_AutoEncoding")->isChecked());
    EXPECT_TRUE(Action("Menu_StandardForm")->isChecked());
    EXPECT_TRUE(form->Choice().automatic);

    WriteFileBytes(SettingsPath(), "[Option]\r\nEncoding=Shift_JIS\r\n");
    Restart();
    EXPECT_TRUE(Action("Menu_ShiftJis")->isChecked());
    EXPECT_FALSE(Action("Menu_StandardForm")->isChecked());
    EXPECT_FALSE(form->Choice().automatic);
    EXPECT_TRUE(form->close());
    EXPECT_NE(Settings().find("Encoding=Shift_JIS\r\n"), std::string::npos);
}

}  // namespace
