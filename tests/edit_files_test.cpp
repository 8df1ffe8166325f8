// The batch edit as a front end calls it: what it reports of each file, in the order it meets
// them, and what it leaves on disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/edit_files.h"
#include "png_builder.h"
#include "reasons/reason_text.h"

namespace {

using namespace std::string_literals;

// Every report, as one line per event.
class RecordedProgress : public EditProgress {
  public:
    bool StopRequested() const override { return false; }
    void Waiting(const std::string& file) override { events.push_back("waiting " + file); }
    void Checked(const FileResult& result) override {
        checked.push_back(result);
        events.push_back("checked " + result.file);
    }
    void Committed(const std::string& file, const Outcome& outcome) override {
        events.push_back("committed " + file + (outcome.Ok() ? "" : " " + DescribeReason(outcome)));
    }
    void CopyKept(const std::string&, const std::string& copy) override {
        events.push_back("kept " + copy);
    }

    std::vector<FileResult> checked;
    std::vector<std::string> events;
};

TEST(EditFiles, reportsEachFileOnceAndSavesOnlyTheFilesThatChange) {
    TempDir dir;
    const std::string same = dir.File("same.png");
    const std::string other = dir.File("other.png");
    const std::string missing = dir.File("missing.png");
    const std::string sameBytes = PngBuilder().IHDR().Text("Title", "new").IEND().Bytes();
    // A Title also in a zTXt chunk (damaged, so never shown): the edited Title ends in one chunk.
    const std::string otherBytes =
        PngBuilder().IHDR().Text("Title", "old").Chunk("zTXt", "Title\0\0x"s).IEND().Bytes();
    WriteFileBytes(same, sameBytes);
    WriteFileBytes(other, otherBytes);

    EditOptions options;
    options.files = {same, other, missing, other};
    options.changes.resize(1);
    options.changes[0][0] = {SlotAction::Set, "new"};
    options.source = EditOptions::Source::Listed;
    options.encoding = TextEncoding::ShiftJis;
    options.backup = false;
    RecordedProgress progress;
    const EditSummary summary = EditFiles(options, progress);

    EXPECT_TRUE(summary.failed);
    EXPECT_FALSE(summary.stopped);
    EXPECT_EQ(summary.saved, 1u);
    const std::vector<std::string> events = {"checked " + same, "checked " + other,
                                             "checked " + missing, "committed " + other};
    EXPECT_EQ(progress.events, events);
    ASSERT_EQ(progress.checked.size(), 3u);
    EXPECT_TRUE(progress.checked[0].unchanged);
    EXPECT_FALSE(progress.checked[0].Failed());
    EXPECT_FALSE(progress.checked[1].unchanged);
    EXPECT_TRUE(progress.checked[2].Failed());
    EXPECT_EQ(progress.checked[2].outcome.step, Step::OpenFile);

    EXPECT_EQ(ReadFileBytes(same), sameBytes);  // not rewritten
    EXPECT_EQ(ReadFileBytes(other), PngBuilder().IHDR().Text("Title", "new").IEND().Bytes());
}

// Refused before anything is written for it: the slot is named, the file stays as it was.
TEST(EditFiles, refusesANulTheFileDoesNotHoldAndNamesTheSlot) {
    TempDir dir;
    const std::string file = dir.File("a.png");
    const std::string bytes = PngBuilder().IHDR().Text("Author", "a").IEND().Bytes();
    WriteFileBytes(file, bytes);
    EditOptions options;
    options.files = {file};
    options.changes.resize(1);
    options.changes[0][1] = {SlotAction::Set, "b\0"s};
    options.encoding = TextEncoding::Utf8;
    options.backup = false;
    RecordedProgress progress;
    EXPECT_TRUE(EditFiles(options, progress).failed);
    ASSERT_EQ(progress.checked.size(), 1u);
    EXPECT_EQ(progress.checked[0].nulSlot, 1);
    EXPECT_EQ(ReadFileBytes(file), bytes);
}

}  // namespace

namespace {

// Content credentials sign every other byte: a save that keeps them and changes a byte is
// refused unless the run says to keep them broken; one that takes them is a save like any
// other. A file the run would not write, or would write as it is, is not refused.
TEST(EditFiles, aFileWithContentCredentialsIsSavedOnlyWhenTheRunSaysWhatBecomesOfThem) {
    const std::string signedBytes =
        PngBuilder().IHDR().Chunk("caBX", "jumbf").Text("Title", "old").IEND().Bytes();
    const std::string inPlace =
        PngBuilder().IHDR().Text("Title", "old").Chunk("caBX", "jumbf").IEND().Bytes();
    const struct {
        const char* name;
        bool remove, keepBroken;
        EditOptions::Source source;
        bool refused, broken;
        std::string saved;  // empty: as it was
        std::string text = "new";
        std::string file = "";  // empty: signedBytes
        bool unchanged = false;
    } cases[] = {
        {"neither", false, false, EditOptions::Source::Typed, true, false, ""},
        // The writer puts the text after IHDR, ahead of the credentials: bytes change.
        {"the same text, moved", false, false, EditOptions::Source::Typed, true, false, "", "old"},
        {"the same text, where it lies", false, false, EditOptions::Source::Typed, false, false, "",
         "old", inPlace, true},
        {"removed", true, false, EditOptions::Source::Typed, false, false,
         PngBuilder().IHDR().Text("Title", "new").IEND().Bytes()},
        {"kept broken", false, true, EditOptions::Source::Typed, false, true,
         PngBuilder().IHDR().Text("Title", "new").Chunk("caBX", "jumbf").IEND().Bytes()},
        {"not written: holds the texts", false, false, EditOptions::Source::Listed, false, false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.File("signed.png");
        const std::string original = c.file.empty() ? signedBytes : c.file;
        WriteFileBytes(file, original);
        EditOptions options;
        options.files = {file};
        options.changes.resize(1);
        options.changes[0][0] = {SlotAction::Set,
                                 c.source == EditOptions::Source::Listed ? "old" : c.text};
        options.source = c.source;
        options.removal.credentials = c.remove;
        options.breakCredentials = c.keepBroken;
        options.backup = false;
        RecordedProgress progress;
        const EditSummary summary = EditFiles(options, progress);
        ASSERT_EQ(progress.checked.size(), 1u);
        EXPECT_EQ(progress.checked[0].credentialsRefused, c.refused);
        EXPECT_EQ(progress.checked[0].credentialsBroken, c.broken);
        EXPECT_EQ(summary.failed, c.refused);
        if (c.unchanged) {
            EXPECT_TRUE(progress.checked[0].unchanged);
        }
        EXPECT_EQ(ReadFileBytes(file), c.saved.empty() ? original : c.saved);
    }
}

}  // namespace
