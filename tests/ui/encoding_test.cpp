// The encoding of the ten keywords' texts, chosen under Options: each encoding read, written back
// untouched, written edited and refusing what it cannot store; reading an open file again in
// another; the hint of a text that looks like another encoding; the setting kept across starts.
#include <QLabel>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>

#include "form_fixture.h"
#include "generated_image.h"
#include "res/string_ids.h"
#include "ui/text_fields.h"

namespace {

class EncodingTest : public FormTest {
  public:
    void Choose(const char* item) const {
        QAction* action = Action(item);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
    }
    void Restart() {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        form = std::make_unique<TQuilletForm>(std::move(scripted), SettingsPath());
    }
};

const std::string kSunsetCp932 = "\x97\x5B\x8F\xC4\x82\xAF";  // 夕焼け

struct EncodingCase {
    const char* item;
    std::string stored;  // Title as the file holds it
    QString shown;
    QString typed;        // appended to the Title
    std::string written;  // the Title saved after the typing
    QString unstorable;   // a character the encoding has no form for
};

const EncodingCase kEncodingCases[] = {
    {"Menu_ShiftJis", kSunsetCp932, QString::fromUtf8("夕焼け"), QString::fromUtf8("空"),
     kSunsetCp932 + "\x8B\xF3", QString::fromUtf8("é")},
    {"Menu_Utf8", kJapaneseUtf8, QString::fromUtf8("夕焼け"), QString::fromUtf8("空"),
     kJapaneseUtf8 + "\xE7\xA9\xBA", QString(QChar(0))},
    {"Menu_Latin1", "caf\xE9", QString::fromUtf8("café"), QString::fromUtf8("ü"), "caf\xE9\xFC",
     QString::fromUtf8("空")},
};

TEST_F(EncodingTest, eachEncodingReadsKeepsWritesAndRefusesAsItShould) {
    for (const EncodingCase& c : kEncodingCases) {
        SCOPED_TRACE(c.item);
        Choose(c.item);
        EXPECT_TRUE(Action(c.item)->isChecked());
        EXPECT_TRUE(dialogs->shown.empty()) << "no file open, nothing to ask";
        const std::string bytes = PngWithTexts({{"Title", c.stored}, {"Author", "a"}});

        // Loaded and shown; an untouched Title is written back byte for byte.
        std::string path = Open("untouched.png", bytes);
        EXPECT_EQ(Edit(0)->text(), c.shown);
        EXPECT_TRUE(Edit(0)->toolTip().isEmpty()) << "no hint on a text that reads whole";
        Type(Edit(1), "b");
        Action("Menu_Save")->trigger();
        EXPECT_EQ(LoadTexts(path)[0], c.stored);
        EXPECT_EQ(LoadTexts(path)[1], "ab");

        // Edited, it is written in the chosen encoding.
        path = Open("edited.png", bytes);
        Type(Edit(0), c.typed);
        Action("Menu_Save")->trigger();
        EXPECT_EQ(LoadTexts(path)[0], c.written);

        // A character it cannot store stops the save, named.
        path = Open("refused.png", bytes);
        Edit(0)->end(false);
        Edit(0)->insert(c.unstorable);
        dialogs->shown.clear();
        Action("Menu_Save")->trigger();
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Failure);
        EXPECT_EQ(dialogs->shown[0].text,
                  CannotEncodeText(QString::fromLatin1(KeywordTable[0]), c.unstorable.toUcs4()[0]));
        EXPECT_EQ(ReadFileBytes(path), bytes);
        dialogs->answers = {true};
        Action("Menu_Close")->trigger();
        dialogs->shown.clear();
    }
}

// UTF-8 read as code page 932 (chosen: Auto would read it right) looks wrong and says what it
// seems to be; choosing UTF-8 reads the open file again.
TEST_F(EncodingTest, aTextInAnotherEncodingGetsAHintAndChoosingItReadsTheFileAgain) {
    Choose("Menu_ShiftJis");
    Open("utf8.png", PngWithTexts({{"Title", kJapaneseUtf8}, {"Description", kJapaneseUtf8}}));
    EXPECT_NE(Edit(0)->text(), QString::fromUtf8("夕焼け"));
    const QString hint = Str(sidLooksLike, "UTF-8");
    EXPECT_TRUE(SeenText(Edit(0)->toolTip()).contains(hint));
    // It does not read whole in code page 932: said first, and marked on the field.
    EXPECT_EQ(Edit(0)->accessibleDescription(), Str(sidNotWhole, "Shift_JIS") + "\n\n" + hint);
    EXPECT_EQ(Edit(0)->findChild<QLabel*>("ReadingMark")->text(), "!SJIS");
    EXPECT_TRUE(SeenText(Memo()->toolTip()).contains(hint));
    EXPECT_TRUE(Edit(1)->toolTip().isEmpty());

    Choose("Menu_Utf8");
    EXPECT_TRUE(dialogs->shown.empty()) << "no edits, nothing to ask";
    EXPECT_EQ(Edit(0)->text(), QString::fromUtf8("夕焼け"));
    EXPECT_EQ(Memo()->toPlainText(), QString::fromUtf8("夕焼け"));
    EXPECT_TRUE(Edit(0)->toolTip().isEmpty());
    EXPECT_FALSE(form->IsModified());
}

// With unsaved edits, the change asks first; No keeps the edits and the encoding.
TEST_F(EncodingTest, achangeWithUnsavedEditsAsksFirst) {
    Choose("Menu_ShiftJis");
    Open("utf8.png", PngWithTexts({{"Title", kJapaneseUtf8}}));
    Type(Edit(1), "me");
    dialogs->answers = {false};
    Choose("Menu_Utf8");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidUnsavedEdits) + Str(sidAskEncoding, "UTF-8"));
    EXPECT_TRUE(Action("Menu_ShiftJis")->isChecked());
    EXPECT_FALSE(Action("Menu_Utf8")->isChecked());
    EXPECT_EQ(Edit(1)->text(), "me");
    EXPECT_TRUE(form->IsModified());

    dialogs->answers = {true};
    Choose("Menu_Utf8");
    EXPECT_TRUE(Action("Menu_Utf8")->isChecked());
    EXPECT_EQ(Edit(0)->text(), QString::fromUtf8("夕焼け"));
    EXPECT_EQ(Edit(1)->text(), "");
    EXPECT_FALSE(form->IsModified());
}

// A text too long to edit shows a note in its field. Under any encoding, Save as Template judges
// the file's text (in code page 932, as the template holds it), never the note: too long, it is
// refused, naming the field, and nothing is written.
TEST_F(EncodingTest, aTemplateJudgesAnUntouchedLongTextFromTheFileNotItsNote) {
    std::string longTitle;
    while (longTitle.size() <= kLongestFieldText) longTitle += kJapaneseUtf8;
    const std::size_t cp932Size = longTitle.size() / kJapaneseUtf8.size() * kSunsetCp932.size();
    Choose("Menu_Utf8");
    Open("long.png", PngWithTexts({{"Title", longTitle}}));
    ASSERT_TRUE(Edit(0)->isReadOnly()) << "the Title is too long to edit";
    form->Menu_SaveTemplateClick();
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].kind, ScriptedDialogs::Shown::Failure);
    EXPECT_EQ(dialogs->shown[1].text,
              FormatStr(sidTemplateTooLong, {"Title", QString::number(cp932Size), "2047"}));
    EXPECT_FALSE(Action("Menu_Template")->isEnabled());
}

TEST_F(EncodingTest, theChoiceIsWrittenOnCloseAndReadOnTheNextStart) {
    EXPECT_TRUE(Action("Menu_AutoEncoding")->isChecked()) << "the default, without a setting";
    Choose("Menu_Latin1");
    EXPECT_TRUE(form->close());
    std::ifstream settings(SettingsPath());
    const std::string written{std::istreambuf_iterator<char>(settings), {}};
    EXPECT_NE(written.find("Encoding=Latin-1"), std::string::npos) << written;
    Restart();
    EXPECT_TRUE(Action("Menu_Latin1")->isChecked());
    EXPECT_EQ(form->Encoding(), TextEncoding::Latin1);
}

}  // namespace
