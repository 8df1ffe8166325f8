// Opening (menu, drop, command line), closing and quitting: the discard question, the
// failure messages and what the controls show.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <ostream>

#include "form_fixture.h"
#include "res/string_ids.h"
#include "texts/text_edit.h"

namespace {

using OpenCloseTest = FormTest;

// Each command that may discard edits: how to run it and the line its question adds.
struct DiscardingCommand {
    // Also the test's name suffix, so it must be unique in the table and hold only letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    // Takes the fixture as an argument because the table is built before any test has a window.
    // Close and Exit have no use for `other`.
    std::function<void(FormTest&, const std::string& other)> run;
    // A function rather than a string, since the Drop row's line names the file, whose path is
    // known only once the test has written it.
    std::function<QString(const std::string& other)> line;
};

// `onto` a control: through the window's filter of that control's events, as the control
// would receive it.
void DropFiles(TQuilletForm& form, const QStringList& paths, QObject* onto = nullptr) {
    // The event keeps only a pointer to this data. Both live until the function returns, so they
    // outlast the processEvents() below, where the deferred drop is handled.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window's handler: outside a real drag the application passes drops on
    // to no one.
    if (onto)
        EXPECT_TRUE(static_cast<QObject&>(form).eventFilter(onto, &drop));
    else
        static_cast<QObject&>(form).event(&drop);
    QCoreApplication::processEvents();  // the drop is handled once it has ended
}

// A row added here runs through all three DiscardQuestionTest bodies, so its command has to ask
// when there are edits and stay silent when there are none.
const DiscardingCommand kDiscardingCommands[] = {
    {"Open",
     [](FormTest& t, const std::string& other) {
         // The file dialog's answer is queued before the command runs. If the question is answered
         // No the dialog never comes up and the choice stays in the queue.
         t.dialogs->openChoices.push_back(other);
         t.form->Menu_OpenClick();
     },
     [](const std::string&) { return Str(sidAskOpenNew); }},
    {"Drop",
     [](FormTest& t, const std::string& other) {
         // The second path does not exist, and the question is expected to name the first one
         // alone.
         DropFiles(*t.form, {QString::fromStdString(other), "/nowhere/second.png"});
     },
     [](const std::string& other) {
         return Str(sidAskOpenDropped, QString::fromStdString(other));
     }},
    {"Close", [](FormTest& t, const std::string&) { t.form->Menu_CloseClick(); },
     [](const std::string&) { return Str(sidAskCloseFile); }},
    {"Exit", [](FormTest& t, const std::string&) { t.form->Menu_ExitClick(); },
     [](const std::string&) { return Str(sidAskQuit); }},
};

// GoogleTest finds this by argument lookup when it prints the parameter; without it, output would
// show the struct's raw bytes.
void PrintTo(const DiscardingCommand& param, std::ostream* out) {
    *out << param.name;
}

// FormTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class DiscardQuestionTest : public FormTest,
                            public ::testing::WithParamInterface<DiscardingCommand> {};

// Runs the command twice on the same edited file: No must leave path, text, edit and window as
// they were, and Yes must let the command through.
TEST_P(DiscardQuestionTest, editsToAnOpenFileAskFirstAndNoStopsTheCommand) {
    const std::string first = Open("first.png", PngWithTexts({{"Title", "one"}}));
    const std::string other = Write("other.png", PngWithTexts({{"Title", "two"}}));
    Type(Edit(0), "!");
    // The window has to be on screen, or isVisible() below could tell nothing of whether Exit
    // closed it.
    form->show();

    dialogs->answers = {false};
    GetParam().run(*this, other);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Question);
    // The question is the common sentence with the command's own line straight after it; nothing
    // is put between the two.
    EXPECT_EQ(dialogs->shown[0].text, Str(sidUnsavedEdits) + GetParam().line(other));
    EXPECT_EQ(form->CurrentPath(), first);
    EXPECT_EQ(Edit(0)->text(), "one!");
    EXPECT_TRUE(form->IsModified());
    EXPECT_TRUE(form->isVisible());

    dialogs->answers = {true};
    // Drops the choice the declined Open left behind, so the second run finds just the one it
    // queues itself.
    dialogs->openChoices.clear();
    GetParam().run(*this, other);
    // `shown` still holds the first question, so two means exactly one more dialog: the question
    // again, and no failure message after it.
    EXPECT_EQ(dialogs->shown.size(), 2u);
    // One test for all four commands: Open and Drop move CurrentPath() to the other file, Close
    // empties it, and for Exit a hidden window counts as well.
    const bool wentOn = form->CurrentPath() != first || !form->isVisible();
    EXPECT_TRUE(wentOn);
}

// Marking another text for removal is an edit like typing.
TEST_P(DiscardQuestionTest, aRemovalMarkAsksFirstAndNoKeepsTheMark) {
    const std::string first = Open("first.png", PngWithTexts({{"Title", "one"}}));
    const std::string other = Write("other.png", PngWithTexts({{"Title", "two"}}));
    form->show();
    Action("Menu_OtherTexts")->trigger();
    const ListRows list = List();
    // Column 0 holds the removal check box. Setting its state marks the row without a simulated
    // click.
    list->item(0, 0)->setCheckState(Qt::Checked);

    dialogs->answers = {false};
    GetParam().run(*this, other);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidUnsavedEdits) + GetParam().line(other));
    EXPECT_EQ(form->CurrentPath(), first);
    EXPECT_EQ(list->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_TRUE(form->IsModified());
}

// Covers both ways of having nothing to lose: first text typed with no file open, then a file
// opened and left untouched.
TEST_P(DiscardQuestionTest, noQuestionWithoutEditsOrWithoutAnOpenFile) {
    const std::string other = Write("other.png", PngWithTexts({{"Title", "two"}}));
    Type(Edit(0), "typed with no file open");
    form->show();
    GetParam().run(*this, other);
    Open("first.png", PngWithTexts({{"Title", "one"}}));
    // Shown again because the first run of Exit may have hidden the window.
    form->show();
    GetParam().run(*this, other);
    // Looks at the kind of each dialog instead of expecting none, so only a question fails the
    // test.
    for (const ScriptedDialogs::Shown& shown : dialogs->shown)
        EXPECT_NE(shown.kind, ScriptedDialogs::Shown::Question) << shown.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(OpenDropCloseExit, DiscardQuestionTest,
                         ::testing::ValuesIn(kDiscardingCommands),
                         [](const ::testing::TestParamInfo<DiscardingCommand>& info) {
                             // Gives names ending in /Open or /Drop; without this function
                             // GoogleTest would number the rows from 0.
                             return info.param.name;
                         });

TEST_F(OpenCloseTest, openFillsTheControlsAndClosesEmptyThem) {
    // Three characters, two bytes each, so six bytes go into the chunk. A tEXt chunk does not say
    // how it is encoded, so the form has to work out Shift_JIS from the bytes alone.
    const std::string sunset =
        EncodeEdit(0, u"夕焼け", TextEncoding::ShiftJis).bytes;  // as code page 932 stores it
    const std::string path = Open("a.png", PngWithTexts({{"Title", sunset},
                                                         {"Creation Time", "2026"},
                                                         {"Comment", "line 1\nline 2"}}));
    EXPECT_EQ(Edit(0)->text(), QString::fromUtf8("夕焼け"));
    EXPECT_EQ(Edit(3)->text(), "2026");
    EXPECT_TRUE(Check(0)->isChecked() && Check(3)->isChecked());
    EXPECT_FALSE(Check(1)->isChecked());
    EXPECT_TRUE(Radio("Comment_Check")->isChecked());
    EXPECT_EQ(Memo()->toPlainText(), "line 1\nline 2");
    // Built from the image header: width by height, then the bits of a whole pixel, here three
    // samples of 8 bits.
    EXPECT_EQ(Find<QLineEdit>("Info_Edit")->text(), "4x3 / 24 bits True Color / Interlace:None");
    EXPECT_TRUE(Action("Menu_Close")->isEnabled());
    // focusWidget() is asked of the window because hasFocus() would be false here: the form is not
    // shown in this test.
    EXPECT_EQ(form->focusWidget(), Check(0));

    form->Menu_CloseClick();
    // Slots 0 to 7 are the single-line fields. The other two of the ten texts, Description and
    // Comment, share the memo checked below.
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_TRUE(Edit(slot)->text().isEmpty());
        EXPECT_FALSE(Check(slot)->isChecked());
    }
    EXPECT_TRUE(Radio("NoUse_Check")->isChecked());
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
    EXPECT_TRUE(Find<QLineEdit>("Info_Edit")->text().isEmpty());
    EXPECT_TRUE(form->CurrentPath().empty());
    for (const char* name : {"Menu_Save", "Menu_SaveAs", "Menu_Close"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
}

// Qt complains on standard error when the unsaved-edit marker is set on a title without its
// place; a person starting the window from a terminal would read that at every open.
TEST_F(OpenCloseTest, openingFilesMarksNoTitleWithoutItsPlace) {
    // Static, because a message handler is a plain function pointer and its lambda can capture
    // nothing. It therefore outlives the test and is cleared first in case the test is repeated in
    // one process.
    static QStringList warnings;
    warnings.clear();
    form->show();  // Qt checks the title only for a window it has made
    // The handler serves the whole process, so it is put back right after the two opens, before
    // any expectation can report.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    Open("first.png", PngWithTexts({{"Title", "one"}}));
    Open("second.png", PngWithTexts({{"Title", "two"}, {"Author", "me"}}));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    // windowTitle() returns the raw title, with [*] still in it; Qt swaps in the unsaved-edit
    // marker only when it draws the title.
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("second.png[*] — Quillet"));
    EXPECT_FALSE(form->isWindowModified());
}

TEST_F(OpenCloseTest, theMemoShowsTheDescriptionOverTheComment) {
    // The Comment is stored first and still loses, so the choice goes by keyword and not by order
    // in the file.
    Open("both.png",
         PngWithTexts({{"Comment", "the comment"}, {"Description", "the description"}}));
    EXPECT_TRUE(Radio("Description_Check")->isChecked());
    EXPECT_EQ(Memo()->toPlainText(), "the description");
    // Opened over a file that had a description: the memo and its radio button must go back to
    // unused, with nothing left over.
    Open("none.png", PngWithTexts({{"Title", "t"}}));
    EXPECT_TRUE(Radio("NoUse_Check")->isChecked());
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
}

// The box tells whether the file holds the text, so three spaces tick it just as words would;
// nothing is trimmed before that is decided.
TEST_F(OpenCloseTest, aFieldOfBlanksIsNotEmpty) {
    Open("blank.png", PngWithTexts({{"Title", "   "}}));
    EXPECT_TRUE(Check(0)->isChecked());
}

// An image with the signature and a size no buffer can hold.
bool WriteHugeSparsePng(const std::string& path) {
    // Starting from a whole small PNG keeps the signature valid. truncate() then stretches the
    // file to 8 << 40 bytes, 8 TiB, as a hole that takes no disk space. The cast to off_t comes
    // before the shift, which would overflow an int. False means the file system refused the size.
    WriteFileBytes(path, MinimalPng());
    return ::truncate(path.c_str(), off_t{8} << 40) == 0;
}

struct FailedOpen {
    const char* name;
    int message;  // the headline; 0: the damage's own (`damage`)
    // Makes the file and returns its path. An empty path means it could not be made here, and the
    // test is skipped.
    std::function<std::string(FormTest&)> file;
    // Left out by the rows that have a `message`, and compared only when that is 0.
    QString damage = {};
};

// A damaged file's headline, with where its texts can still be listed.
QString DamageHeadline(int id, const QStringList& values) {
    // The values fill the headline's places in order. For the Broken row they are 5, the length of
    // "stray", and the size of the minimal PNG, which is the offset where those bytes begin.
    return FormatStr(id, values) + "\n" + Str(sidListReadable);
}

const FailedOpen kFailedOpens[] = {
    {"NotPNG", sidNotPNG, [](FormTest& t) { return t.Write("text.png", "just some text"); }},
    {"BadCRC", 0,
     [](FormTest& t) {
         // Thirteen bytes is the right length for IHDR, so the checksum is what gets reported. The
         // 8 expected in the headline is the chunk's offset, straight after the 8-byte signature.
         return t.Write("crc.png",
                        PngBuilder().ChunkWithBadCRC("IHDR", std::string(13, '\1')).IEND().Bytes());
     },
     DamageHeadline(sidBadChunkCRC, {"8", "IHDR"})},
    {"NoMemory", sidNoMemory,
     [](FormTest& t) {
         // File() only builds a path in the test's directory; the IOError row relies on that to
         // name a file that is not there.
         const std::string path = t.dir.File("huge.png");
         return WriteHugeSparsePng(path) ? path : std::string();
     }},
    {"IOError", sidIOError, [](FormTest& t) { return t.dir.File("missing.png"); }},
    {"Broken", 0, [](FormTest& t) { return t.Write("broken.png", MinimalPng() + "stray"); },
     DamageHeadline(sidBytesAfterEnd, {"5", QString::number(MinimalPng().size())})},
};

void PrintTo(const FailedOpen& param, std::ostream* out) {
    *out << param.name;
}

class FailedOpenTest : public FormTest, public ::testing::WithParamInterface<FailedOpen> {};

// The good file is opened and edited first, so a failed open that touched the form before it had
// read the new file would show in the path, the fields or the modified state.
TEST_P(FailedOpenTest, showsItsMessageAndKeepsThePreviousFileAndModified) {
    const std::string good = Open("good.png", PngWithTexts({{"Title", "kept"}}));
    Type(Edit(1), "edited");
    const std::string bad = GetParam().file(*this);
    if (bad.empty()) GTEST_SKIP() << "this file system cannot hold a sparse 8 TiB file";

    // OpenFile() is called directly, past the menu command and its discard question, so the
    // failure is the one dialog expected despite the pending edit.
    form->OpenFile(bad);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Failure);
    EXPECT_EQ(dialogs->shown[0].text,
              GetParam().message ? Str(GetParam().message) : GetParam().damage);
    EXPECT_EQ(form->CurrentPath(), good);
    EXPECT_EQ(Edit(0)->text(), "kept");
    EXPECT_EQ(Edit(1)->text(), "edited");
    EXPECT_TRUE(form->IsModified());
}

INSTANTIATE_TEST_SUITE_P(EachResult, FailedOpenTest, ::testing::ValuesIn(kFailedOpens),
                         [](const ::testing::TestParamInfo<FailedOpen>& info) {
                             return info.param.name;
                         });

TEST_F(OpenCloseTest, aFailureSaysWhatTheSystemReported) {
    form->OpenFile(dir.File("missing.png"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    // The reason is kept apart from the headline and carries both the file's name and the system's
    // own wording for the error.
    EXPECT_TRUE(dialogs->shown[0].reason.contains("missing.png"));
    EXPECT_TRUE(dialogs->shown[0].reason.contains("No such file"));
}

TEST_F(OpenCloseTest, theOpenDialogIsNotShownWhenTheQuestionIsDeclinedAndMayBeCancelled) {
    Open("a.png", MinimalPng());
    Type(Edit(0), "x");
    dialogs->answers = {false};
    dialogs->openChoices = {std::string("unused")};
    form->Menu_OpenClick();
    // The queued choice is still there, which proves the file dialog was not reached.
    EXPECT_EQ(dialogs->openChoices.size(), 1u);  // never asked for a file
    dialogs->openChoices = {std::nullopt};       // cancelled
    form->Menu_OpenClick();
    EXPECT_EQ(form->CurrentPath(), dir.File("a.png"));
}

TEST_F(OpenCloseTest, aDropOpensTheFirstFileOnly) {
    const std::string first = Write("first.png", PngWithTexts({{"Title", "first"}}));
    const std::string second = Write("second.png", PngWithTexts({{"Title", "second"}}));
    DropFiles(*form, {QString::fromStdString(first), QString::fromStdString(second),
                      QString::fromStdString(second)});
    EXPECT_EQ(form->CurrentPath(), first);
    EXPECT_EQ(Edit(0)->text(), "first");
}

TEST_F(OpenCloseTest, aFileDroppedOnAFieldOrTheMemoOpensInsteadOfBeingPasted) {
    const std::string first = Write("first.png", PngWithTexts({{"Title", "first"}}));
    const std::string second = Write("second.png", PngWithTexts({{"Title", "second"}}));
    // Slot 3 is the Creation Time, which neither file has, so any text found in it afterwards
    // could only be the pasted path.
    DropFiles(*form, {QString::fromStdString(first)}, Edit(3));
    EXPECT_EQ(form->CurrentPath(), first);
    EXPECT_EQ(Edit(3)->text(), "");
    // A scroll area such as the memo receives its drops on the viewport, so that is the object the
    // window's filter must watch.
    DropFiles(*form, {QString::fromStdString(second)}, Memo()->viewport());
    EXPECT_EQ(form->CurrentPath(), second);
    EXPECT_EQ(Memo()->toPlainText(), "");
    EXPECT_FALSE(form->IsModified());
}

TEST_F(OpenCloseTest, theCommandLineFileOpensBeforeTheWindowShowsWithItsFullPath) {
    const std::string path = Write("cmd.png", PngWithTexts({{"Author", "me"}}));
    auto scripted = std::make_unique<ScriptedDialogs>();
    // The working directory belongs to the whole process, so it is noted here and restored before
    // the expectations run.
    const std::string cwd = QDir::currentPath().toStdString();
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    // The relative path is right only while the test's directory is current. The constructor opens
    // nothing, as the next check shows; show() does, so the directory may be changed back only
    // after that.
    TQuilletForm started(std::move(scripted), SettingsPath(), std::string("./cmd.png"));
    EXPECT_TRUE(started.CurrentPath().empty());
    started.show();
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
    EXPECT_EQ(started.CurrentPath(), dir.Path() + "/cmd.png");
    EXPECT_EQ(started.Fields().FieldEdit(1)->text(), "me");
}

TEST_F(OpenCloseTest, aKeywordAlsoInAZtxtChunkGetsAToolTip) {
    PngBuilder png;
    // The length is given because the data holds zero bytes, where a plain C string would end: 5
    // for the keyword, its terminator, the compression method and one byte of data make 8.
    png.IHDR().Text("Title", "t").Chunk("zTXt", std::string("Title\0\0x", 8));
    // 11 for the keyword, five zeros and one letter make 17. The zeros are the keyword's end, the
    // compression flag and method, and the ends of an empty language tag and an empty translated
    // keyword.
    png.Chunk("iTXt", std::string("Description\0\0\0\0\0d", 17)).IDAT().IEND();
    Open("other.png", png.Bytes());
    // The Title's zTXt does not read (no zlib stream): a copy that differs from the tEXt shown.
    // The Description is read from its iTXt: only the removal is left to say on its button.
    const QString removal = "\n" + Str(sidRemoveCopyHint);
    EXPECT_EQ(SeenText(Edit(0)->toolTip()),
              Str(sidCopiesDiffer) + "\n" + Str(sidOtherTextChunk, "Title") + removal);
    // Slot 1, the Author, has no second copy in the file and so gets no hint.
    EXPECT_TRUE(Edit(1)->toolTip().isEmpty());
    EXPECT_EQ(SeenText(Radio("Description_Check")->toolTip()), Str(sidRemoveCopyHint));
    EXPECT_TRUE(Radio("Comment_Check")->toolTip().isEmpty());
    // Closing must clear the hints too, or they would speak of a file that is no longer open.
    form->Menu_CloseClick();
    EXPECT_TRUE(Edit(0)->toolTip().isEmpty());
}

}  // namespace
