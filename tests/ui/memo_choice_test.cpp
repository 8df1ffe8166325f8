// The memo's three buttons over what a file holds of Comment and Description: no text the person
// has not seen is lost, and Insert Template does to the two what quillet-cli set --template does.
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <ostream>
#include <vector>

#include "cli_process.h"
#include "form_fixture.h"
#include "res/string_ids.h"
#include "settings/settings.h"

namespace {

struct Step {
    const char* radio;  // clicked, as a person clicks
    const char* typed;  // then typed at the memo's end
};

struct MemoCase {
    const char* name;
    const char* comment;      // what the file holds ("" for none)
    const char* description;  // likewise
    std::vector<Step> steps;
    std::vector<bool> answers;  // to the questions asked, in order
    // After the steps:
    const char* memo;  // what the memo shows
    int modified;      // Modified
    int questions;     // how many questions were asked
    int noteId;        // the note beside the buttons (0: none)
    // What the save wrote.
    const char* savedComment;
    const char* savedDescription;
};

// One case a row, its columns as in MemoCase.
// clang-format off
const MemoCase kMemoCases[] = {
    // Both held: the buttons only choose which text the memo shows and edits.
    {"BothCommentShowsTheComment", "c", "d", {{"Comment_Check", ""}}, {},
     "c", 0, 0, 0, "c", "d"},
    {"BothEachKeepsItsEdit", "c", "d",
     {{"Comment_Check", "1"}, {"Description_Check", "2"}, {"Comment_Check", "3"}}, {},
     "c13", 1, 0, 0, "c13", "d2"},
    {"BothEditedDescriptionKeepsTheComment", "c", "d", {{"Description_Check", "!"}}, {},
     "d!", 1, 0, 0, "c", "d!"},
    {"BothNotUseAskedNoKeepsBoth", "c", "d", {{"Comment_Check", ""}, {"NoUse_Check", ""}}, {false},
     "c", 0, 1, 0, "c", "d"},
    {"BothNotUseAskedYesRemovesBoth", "c", "d", {{"NoUse_Check", ""}}, {true},
     "d", 1, 1, sidMemoRemovesBothNote, "", ""},
    // One held: choosing the other keyword moves the text, and the note says so first.
    {"DescriptionMovesToComment", "", "d", {{"Comment_Check", ""}}, {},
     "d", 1, 0, sidMemoMovesNote, "d", ""},
    {"DescriptionEditedMovesToComment", "", "d", {{"Comment_Check", "!"}}, {},
     "d!", 1, 0, sidMemoMovesNote, "d!", ""},
    {"CommentMovesToDescription", "c", "", {{"Description_Check", ""}}, {},
     "c", 1, 0, sidMemoMovesNote, "", "c"},
    {"CommentEditedStays", "c", "", {{"Comment_Check", "!"}}, {},
     "c!", 1, 0, 0, "c!", ""},
    {"CommentNotUseRemovesIt", "c", "", {{"NoUse_Check", ""}}, {},
     "c", 1, 0, sidMemoRemovesNote, "", ""},
    // Neither held: what is typed goes to the chosen keyword.
    {"NeitherTypedToComment", "", "", {{"Comment_Check", "x"}}, {},
     "x", 1, 0, 0, "x", ""},
    {"NeitherDescriptionUntyped", "", "", {{"Description_Check", ""}}, {},
     "", 1, 0, 0, "", ""},
};
// clang-format on

void PrintTo(const MemoCase& c, std::ostream* out) {
    *out << c.name;
}

class MemoChoiceTest : public FormTest, public ::testing::WithParamInterface<MemoCase> {};

TEST_P(MemoChoiceTest, showsSaysAndSavesWhatThePersonSaw) {
    const MemoCase& c = GetParam();
    std::vector<std::pair<std::string, std::string>> texts;
    if (*c.comment) texts.emplace_back("Comment", c.comment);
    if (*c.description) texts.emplace_back("Description", c.description);
    const std::string path = Open("a.png", PngWithTexts(texts));
    dialogs->answers.assign(c.answers.begin(), c.answers.end());
    for (const Step& step : c.steps) {
        QTest::mouseClick(Radio(step.radio), Qt::LeftButton);
        Type(Memo(), step.typed);
    }
    EXPECT_EQ(Memo()->toPlainText(), c.memo);
    EXPECT_EQ(form->IsModified(), c.modified != 0);
    EXPECT_EQ(static_cast<int>(dialogs->shown.size()), c.questions);
    if (c.questions > 0) {
        EXPECT_EQ(dialogs->shown[0].text, Str(sidAskRemoveBoth));
    }
    const QString note = Find<QLabel>("MemoNote")->text();
    // A move names the keyword chosen last.
    const QString moveTo = Radio(c.steps.back().radio)->text();
    EXPECT_EQ(note, c.noteId == sidMemoMovesNote ? Str(sidMemoMovesNote, moveTo)
                    : c.noteId                   ? Str(c.noteId)
                                                 : QString());

    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kCommentSlot], c.savedComment);
    EXPECT_EQ(LoadTexts(path)[kDescriptionSlot], c.savedDescription);
}

INSTANTIATE_TEST_SUITE_P(FourHoldings, MemoChoiceTest, ::testing::ValuesIn(kMemoCases),
                         [](const ::testing::TestParamInfo<MemoCase>& info) {
                             return info.param.name;
                         });

using MemoNoteTest = FormTest;

TEST_F(MemoNoteTest, namesTheKeywordsTheTextMovesBetween) {
    Open("a.png", PngWithTexts({{"Description", "d"}}));
    QTest::mouseClick(Radio("Comment_Check"), Qt::LeftButton);
    auto* note = Find<QLabel>("MemoNote");
    EXPECT_EQ(note->text(), Str(sidMemoMovesNote, "Comment"));
    EXPECT_EQ(SeenText(note->toolTip()),
              FormatStr(sidMemoMoves, {"Description", "Comment", "Description"}));
    QTest::mouseClick(Radio("Description_Check"), Qt::LeftButton);
    EXPECT_EQ(note->text(), QString());
}

// A text too long for the memo stays a read-only note under its own button.
TEST_F(MemoNoteTest, aLongHiddenCommentIsShownAsItsNoteAndKept) {
    const std::string comment(kLongestMemoText + 1, 'c');
    const std::string path =
        Open("a.png", PngWithTexts({{"Comment", comment}, {"Description", "d"}}));
    EXPECT_FALSE(Memo()->isReadOnly());
    QTest::mouseClick(Radio("Comment_Check"), Qt::LeftButton);
    EXPECT_TRUE(Memo()->isReadOnly());
    QTest::mouseClick(Radio("Description_Check"), Qt::LeftButton);
    EXPECT_FALSE(Memo()->isReadOnly());
    Type(Memo(), "!");
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(path)[kCommentSlot], comment);
    EXPECT_EQ(LoadTexts(path)[kDescriptionSlot], "d!");
}

// Insert Template, then Save, against quillet-cli set --template with the same template: the
// two leave Comment and Description alike, whatever the template's memo choice.
struct TemplateCase {
    const char* name;
    const char* comment;
    const char* description;
    const char* choice;  // the template's memo choice: "Comment", "Description" or "NoUse"
};

const TemplateCase kTemplateCases[] = {
    {"BothNoUse", "c", "d", "NoUse"},
    {"BothComment", "c", "d", "Comment"},
    {"DescriptionComment", "", "d", "Comment"},
    {"DescriptionNoUse", "", "d", "NoUse"},
    {"CommentDescription", "c", "", "Description"},
    {"NeitherComment", "", "", "Comment"},
};

void PrintTo(const TemplateCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateAgreesTest : public FormTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateAgreesTest, windowAndCommandLineLeaveCommentAndDescriptionAlike) {
    const TemplateCase& c = GetParam();
    FieldTemplate fields;
    fields.checks[0] = true;
    fields.texts[0] = "Sunset";
    fields.comment = std::string(c.choice) == "Comment";
    fields.description = std::string(c.choice) == "Description";
    fields.noUse = std::string(c.choice) == "NoUse";
    std::filesystem::create_directories(dir.File("config/quillet"));
    const std::string cliSettings = dir.File("config/quillet/quillet.ini");
    ASSERT_TRUE(SaveTemplate(platform::IniFile(SettingsPath()), fields).Ok());
    ASSERT_TRUE(SaveTemplate(platform::IniFile(cliSettings), fields).Ok());

    std::vector<std::pair<std::string, std::string>> texts;
    if (*c.comment) texts.emplace_back("Comment", c.comment);
    if (*c.description) texts.emplace_back("Description", c.description);
    const std::string bytes = PngWithTexts(texts);
    const std::string byCli = Write("cli.png", bytes);
    CliLaunch launch;
    launch.environment = {"XDG_CONFIG_HOME=" + dir.File("config"), "HOME=" + dir.File("home")};
    const RunResult run = RunCli({"set", "--template", byCli}, dir.Path(), launch);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string byWindow = Open("window.png", bytes);
    form->Menu_TemplateClick();
    form->Menu_SaveClick();
    EXPECT_EQ(LoadTexts(byWindow), LoadTexts(byCli));
    EXPECT_EQ(LoadTexts(byWindow)[0], "Sunset");
    EXPECT_EQ(LoadTexts(byWindow)[kCommentSlot], c.comment);
    EXPECT_EQ(LoadTexts(byWindow)[kDescriptionSlot], c.description);
}

INSTANTIATE_TEST_SUITE_P(MemoChoices, TemplateAgreesTest, ::testing::ValuesIn(kTemplateCases),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                             return info.param.name;
                         });

}  // namespace
