// Save and Save As: what reaches the file, backups, and what the window shows afterwards.
#include <sys/stat.h>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>

#include "form_fixture.h"
#include "res/string_ids.h"

namespace {

using SaveTest = FormTest;

// The same number is the slot for Edit, Check and the texts LoadTexts returns, so a wrong value
// would shift both the control driven and the text compared.
constexpr int kTitle = 0, kAuthor = 1, kCopyright = 2, kSource = 7;

// The last message shown, or an empty one.
ScriptedDialogs::Shown LastShown(const ScriptedDialogs& dialogs) {
    // back() on an empty vector is undefined. The value-initialised Shown has kind Question, the
    // first enumerator, so a check for Notice or Failure fails instead of crashing when no message
    // came.
    return dialogs.shown.empty() ? ScriptedDialogs::Shown{} : dialogs.shown.back();
}

TEST_F(SaveTest, saveWritesTheFieldsKeepsOtherChunksAndBacksUpTheOldFile) {
    const std::string original = PngWithTexts({{"Title", "old"}, {"Author", "me"}});
    const std::string path = Open("a.png", original);
    Edit(kTitle)->setText("new");
    form->Menu_SaveClick();

    EXPECT_EQ(LastShown(*dialogs).kind, ScriptedDialogs::Shown::Notice);
    EXPECT_EQ(LastShown(*dialogs).text, Str(sidFileSaved));
    EXPECT_EQ(LoadTexts(path)[kTitle], "new");
    EXPECT_EQ(LoadTexts(path)[kAuthor], "me");
    EXPECT_EQ(UnmanagedChunks(ReadFileBytes(path)), UnmanagedChunks(original));
    // The backup name swaps the last letter of the extension for an underscore, a.png to a.pn_,
    // and the backup holds the old file byte for byte.
    EXPECT_EQ(ReadFileBytes(dir.File("a.pn_")), original);
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(Edit(kTitle)->text(), "new");

    const std::string firstSave = ReadFileBytes(path);
    Edit(kTitle)->setText("newer");
    form->Menu_SaveClick();
    EXPECT_EQ(ReadFileBytes(dir.File("a.pn_")), firstSave);  // the older backup is replaced
}

TEST_F(SaveTest, noBackupWhenBackupsAreOff) {
    const std::string path = Open("a.png", PngWithTexts({{"Title", "old"}}));
    // trigger() flips the checkable action, so this turns backups off only because they start on;
    // the next line fails if that default changes.
    Action("Menu_BuckUp")->trigger();
    EXPECT_FALSE(Action("Menu_BuckUp")->isChecked());
    Edit(kTitle)->setText("new");
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kTitle], "new");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File("a.pn_"))));
}

TEST_F(SaveTest, saveAsToANewNameMakesNoBackupAndOpensTheNewFile) {
    const std::string source = Open("a.png", PngWithTexts({{"Title", "old"}}));
    const std::string target = dir.File("b.png");
    dialogs->saveChoices = {target};
    Edit(kTitle)->setText("new");
    form->Menu_SaveAsClick();

    EXPECT_EQ(dialogs->savePresets, std::vector<std::string>{source});
    EXPECT_EQ(LoadTexts(target)[kTitle], "new");
    EXPECT_EQ(LoadTexts(source)[kTitle], "old");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File("b.pn_"))));
    EXPECT_EQ(form->CurrentPath(), target);
    EXPECT_FALSE(form->IsModified());
}

// Another program spoils the saved file between its save and its reading back.
TEST_F(SaveTest, aSavedFileThatCannotBeReadBackIsReportedAndTheWindowKeepsItsEdits) {
    const std::string source = Open("a.png", PngWithTexts({{"Title", "old"}}));
    const std::string target = dir.File("b.png");
    dialogs->saveChoices = {target};
    // Notify records the notice and then runs this hook before it returns, so b.png is spoiled
    // after the save has announced success and before the form reads it back. The failure comes
    // after that notice, which is why the last message is checked.
    dialogs->onNotice = [&] { Write("b.png", "not a PNG file"); };
    Edit(kTitle)->setText("new");
    form->Menu_SaveAsClick();

    EXPECT_EQ(LastShown(*dialogs).kind, ScriptedDialogs::Shown::Failure);
    EXPECT_EQ(LastShown(*dialogs).text, Str(sidSavedNotReread));
    EXPECT_EQ(form->CurrentPath(), source);
    EXPECT_EQ(Edit(kTitle)->text(), "new");
    EXPECT_TRUE(form->IsModified());
}

TEST_F(SaveTest, saveAsOverAnotherFileWritesTheOpenFilesChunksAndBacksUpTheTarget) {
    const std::string source = PngWithTexts({{"Title", "mine"}});
    Open("a.png", source);
    PngBuilder other;
    // The tIME chunk is in the target alone, so the comparison of chunks below gives away a save
    // that builds on the target's chunks instead of the open file's.
    other.IHDR(9, 9).Text("Title", "theirs").Chunk("tIME", std::string(7, '\1')).IDAT().IEND();
    const std::string target = Write("b.png", other.Bytes());
    dialogs->saveChoices = {target};
    form->Menu_SaveAsClick();

    EXPECT_EQ(UnmanagedChunks(ReadFileBytes(target)), UnmanagedChunks(source));
    EXPECT_EQ(LoadTexts(target)[kTitle], "mine");
    EXPECT_EQ(ReadFileBytes(dir.File("b.pn_")), other.Bytes());
}

TEST_F(SaveTest, cancellingSaveAsWritesNothing) {
    const std::string original = PngWithTexts({{"Title", "old"}});
    const std::string path = Open("a.png", original);
    Edit(kTitle)->setText("new");
    form->Menu_SaveAsClick();
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_TRUE(form->IsModified());
}

TEST_F(SaveTest, anUntickedFieldComesBackEmptyAndATickedEmptyOneUnticked) {
    const std::string path =
        Open("a.png", PngWithTexts({{"Title", "dropped"}, {"Author", "cleared"}}));
    Check(kTitle)->setChecked(false);
    Edit(kAuthor)->clear();
    EXPECT_TRUE(Check(kAuthor)->isChecked());
    // setText leaves the box unticked, so this text must not be saved: the tick decides, not
    // whether the field has text.
    Edit(kCopyright)->setText("typed but not ticked");
    form->Menu_SaveClick();

    // LoadTexts gives an empty string for an absent text too, so the chunk list is needed to show
    // that Title is gone.
    EXPECT_EQ(ChunkOrder(ReadFileBytes(path)).find("Title"), std::string::npos);
    EXPECT_EQ(LoadTexts(path)[kAuthor], "");
    EXPECT_EQ(LoadTexts(path)[kCopyright], "");
    for (int slot : {kTitle, kAuthor, kCopyright}) {
        EXPECT_TRUE(Edit(slot)->text().isEmpty()) << slot;
        EXPECT_FALSE(Check(slot)->isChecked()) << slot;
    }
}

TEST_F(SaveTest, aTickedFieldOfBlanksIsWritten) {
    const std::string path = Open("a.png", PngWithTexts({{"Author", " "}}));
    Edit(kSource)->setText("  ");
    Check(kSource)->setChecked(true);
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kAuthor], " ");
    EXPECT_EQ(LoadTexts(path)[kSource], "  ");
}

TEST_F(SaveTest, aCommentMovedToDescriptionLeavesNoComment) {
    const std::string path = Open("a.png", PngWithTexts({{"Comment", "line 1\nline 2"}}));
    QTest::mouseClick(Radio("Description_Check"), Qt::LeftButton);
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kCommentSlot], "");
    // The memo's line feed is written as CR LF, so the stored text is one byte longer than the one
    // loaded.
    EXPECT_EQ(LoadTexts(path)[kDescriptionSlot], "line 1\r\nline 2");
}

TEST_F(SaveTest, uneditedFieldsKeepLoneCRsAndUndecodableBytes) {
    const std::string title = "\xFD\x81 ok \xFF";  // bytes code page 932 cannot decode
    const std::string path = Open(
        "a.png", PngWithTexts({{"Title", title}, {"Author", "a\rb"}, {"Comment", "x\ry\r\nz\r"}}));
    // Taken before the save, so that the memo text is compared with what the file gave then,
    // whatever LoadTexts does to its mixed line ends. The edit to Source gives the save something
    // to write while the other fields stay untouched.
    const auto loaded = LoadTexts(path);
    Edit(kSource)->setText("edited");
    Check(kSource)->setChecked(true);
    form->Menu_SaveClick();

    const auto texts = LoadTexts(path);
    EXPECT_EQ(texts[kTitle], title);
    EXPECT_EQ(texts[kAuthor], "a\rb");
    EXPECT_EQ(texts[kCommentSlot], loaded[kCommentSlot]);
    EXPECT_EQ(texts[kSource], "edited");
}

TEST_F(SaveTest, anEditedFieldKeepsItsUndecodableBytes) {
    const std::string path = Open("a.png", PngWithTexts({{"Title", "\xFF"}}));
    // Type adds to the text in place, where setText would replace it and lose the byte that did
    // not decode. The stored result is two bytes, 0xFF and the exclamation mark.
    Type(Edit(kTitle), "!");
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kTitle], "\xFF!");
}

// One case of text that code page 932 cannot hold. The control is a function, not a pointer,
// because the table is built before a fixture has made its widgets; typed must contain selected,
// the character the save stops at.
struct Unencodable {
    const char* name;
    std::function<QWidget*(FormTest&)> control;
    const char* radio;
    QString typed;
    QString caption;
    QString selected;
};

// The emoji takes two UTF-16 units in a QString, so the memo case also checks that the selection
// covers the whole pair, at an offset after a line break.
const Unencodable kUnencodables[] = {
    {"InAField", [](FormTest& t) -> QWidget* { return t.Edit(3); }, "NoUse_Check",
     QString::fromUtf8("2026é"), "Creation Time", QString::fromUtf8("é")},
    {"InTheMemo", [](FormTest& t) -> QWidget* { return t.Memo(); }, "Description_Check",
     QString::fromUtf8("a\nb😀c"), "Description", QString::fromUtf8("😀")},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Unencodable; without it a failing case is printed as raw bytes.
void PrintTo(const Unencodable& param, std::ostream* out) {
    *out << param.name;
}

class UnencodableTest : public FormTest, public ::testing::WithParamInterface<Unencodable> {};

TEST_P(UnencodableTest, stopsTheSaveAndSelectsTheCharacter) {
    const std::string original = PngWithTexts({{"Title", "t"}});
    Action("Menu_ShiftJis")->trigger();  // Auto would write it as UTF-8 instead
    const std::string path = Open("a.png", original);
    QTest::mouseClick(Radio(GetParam().radio), Qt::LeftButton);
    // In the memo case this field is ticked but empty, so it cannot be what stops the save.
    Check(3)->setChecked(true);
    QWidget* control = GetParam().control(*this);
    Type(control, GetParam().typed);
    form->show();
    form->Menu_SaveClick();

    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Failure);
    EXPECT_EQ(dialogs->shown[0].text,
              CannotEncodeText(GetParam().caption, GetParam().selected.toUcs4().front()));
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File("a.pn_"))));
    EXPECT_TRUE(form->IsModified());
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        EXPECT_EQ(edit->selectedText(), GetParam().selected);
    else
        EXPECT_EQ(Memo()->textCursor().selectedText(), GetParam().selected);
    EXPECT_EQ(form->focusWidget(), control);
}

INSTANTIATE_TEST_SUITE_P(FieldOrMemo, UnencodableTest, ::testing::ValuesIn(kUnencodables),
                         [](const ::testing::TestParamInfo<Unencodable>& info) {
                             // GoogleTest ends the test's name with this, as in
                             // FieldOrMemo/UnencodableTest.stopsTheSaveAndSelectsTheCharacter/InAField,
                             // so the names must be unique and hold no spaces or punctuation.
                             return info.param.name;
                         });

TEST_F(SaveTest, aFailedSaveSaysWhyAndChangesNothing) {
    const std::string original = PngWithTexts({{"Title", "old"}});
    const std::string path = Open("a.png", original);
    Edit(kTitle)->setText("new");
    dialogs->saveChoices = {dir.File("no-such-folder/b.png")};
    form->Menu_SaveAsClick();

    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Failure);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidIOError));
    EXPECT_FALSE(dialogs->shown[0].reason.isEmpty());
    EXPECT_EQ(form->CurrentPath(), path);
    EXPECT_TRUE(form->IsModified());
    EXPECT_EQ(ReadFileBytes(path), original);
}

// The replaced file is not saved over; Save As to a new name keeps the edits, with the other
// chunks of the file as it is now.
TEST_F(SaveTest, aFileAnotherProgramReplacedIsNotSavedOverButSaveAsKeepsTheEdits) {
    const std::string path = Open("a.png", PngWithTexts({{"Title", "old"}, {"Author", "me"}}));
    // As quillet-cli and most editors save: a new file renamed over the old one.
    const std::string theirs = PngWithTexts({{"Title", "old"}, {"Author", "cli"}});
    WriteFileBytes(path + ".new", theirs);
    // POSIX rename replaces the existing target, so the path now leads to a different file, not to
    // the opened one with new contents.
    ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
    Type(Edit(kTitle), " new");

    form->Menu_SaveClick();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidChangedByOther));
    EXPECT_TRUE(dialogs->shown[0].reason.contains(QString::fromUtf8("開き直す")))
        << dialogs->shown[0].reason.toStdString();
    EXPECT_EQ(ReadFileBytes(path), theirs);
    EXPECT_TRUE(form->IsModified());

    dialogs->saveChoices = {dir.File("b.png")};
    form->Menu_SaveAsClick();
    EXPECT_EQ(dialogs->shown.back().text, Str(sidFileSaved));
    EXPECT_EQ(LoadTexts(dir.File("b.png"))[kTitle], "old new");
    // Author comes from the window, not from the replaced a.png, where it is now "cli".
    EXPECT_EQ(LoadTexts(dir.File("b.png"))[kAuthor], "me");
    EXPECT_EQ(ReadFileBytes(path), theirs);
}

TEST_F(SaveTest, aFieldLongerThanQtsDefaultLimitKeepsItsWholeTextWhenEdited) {
    // QLineEdit holds 32767 characters by default and this text has 40003, so a field left at that
    // limit would lose the tail; END makes such a loss visible.
    const std::string longText = std::string(40000, 'x') + "END";
    const std::string path = Open("a.png", PngWithTexts({{"Disclaimer", longText}}));
    constexpr int kDisclaimer = 5;
    EXPECT_EQ(Edit(kDisclaimer)->text().size(), static_cast<int>(longText.size()));
    Edit(kDisclaimer)->setText(Edit(kDisclaimer)->text().mid(1));
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kDisclaimer], longText.substr(1));
}

}  // namespace
