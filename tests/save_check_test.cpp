// The check made before a saved file replaces its target: hand-built "saved" files that it
// must refuse, and the one it must accept.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "loading/mapped_read.h"
#include "loading/png_read.h"
#include "png_builder.h"
#include "reasons/reason_text.h"
#include "save_by_path.h"
#include "saving/save_check.h"

namespace {

const std::string kTime = "\x07\xea\x0c\x0f\x0a\x00\x00";  // a tIME chunk's data

// Slot 0 comes out as the Title text, as Expected() shows; the other records keep their default
// state, for which no chunk is expected.
TextRecords TitleOnly(const std::string& title) {
    TextRecords records;
    records[0] = STextData{true, title};
    return records;
}

// The Title is the text that a save rewrites, while tIME and the Keywords text have to pass
// through unchanged and in this order.
std::string Source() {
    return PngBuilder()
        .IHDR()
        .Text("Title", "old")
        .Chunk("tIME", kTime)
        .Text("Keywords", "unmanaged")
        .IDAT()
        .IEND()
        .Bytes();
}

// What saving TitleOnly("new") into Source() must give.
std::string Expected() {
    // The Title stands right after IHDR in Source() too, so the two files differ in that one chunk
    // and nowhere else.
    return PngBuilder()
        .IHDR()
        .Text("Title", "new")
        .Chunk("tIME", kTime)
        .Text("Keywords", "unmanaged")
        .IDAT()
        .IEND()
        .Bytes();
}

TEST(CheckSavedFile, acceptsOnlyTheFileThatWritingTheTextsMustGive) {
    struct Case {
        const char* name;
        std::string source;
        std::string saved;
        Step step;  // None: accepted
    };
    const std::string tIME = kTime;
    // From the dropped chunk to the text too many, each saved file departs from Expected() in a
    // single respect, so a refusal can be traced to it. In the last row the source has no IHDR,
    // and the step names that rather than a mismatch.
    const Case cases[] = {
        {"the expected file", Source(), Expected(), Step::None},
        {"a dropped chunk", Source(),
         PngBuilder()
             .IHDR()
             .Text("Title", "new")
             .Text("Keywords", "unmanaged")
             .IDAT()
             .IEND()
             .Bytes(),
         Step::CheckNew},
        {"an added chunk", Source(),
         PngBuilder()
             .IHDR()
             .Text("Title", "new")
             .Chunk("tIME", tIME)
             .Text("Keywords", "unmanaged")
             .Chunk("prVt", "x")
             .IDAT()
             .IEND()
             .Bytes(),
         Step::CheckNew},
        {"reordered chunks", Source(),
         PngBuilder()
             .IHDR()
             .Text("Title", "new")
             .Text("Keywords", "unmanaged")
             .Chunk("tIME", tIME)
             .IDAT()
             .IEND()
             .Bytes(),
         Step::CheckNew},
        {"one changed IDAT byte", Source(),
         PngBuilder()
             .IHDR()
             .Text("Title", "new")
             .Chunk("tIME", tIME)
             .Text("Keywords", "unmanaged")
             .IDAT(std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x02", 10))
             .IEND()
             .Bytes(),
         Step::CheckNew},
        {"a wrong text", Source(),
         PngBuilder()
             .IHDR()
             .Text("Title", "newer")
             .Chunk("tIME", tIME)
             .Text("Keywords", "unmanaged")
             .IDAT()
             .IEND()
             .Bytes(),
         Step::CheckNew},
        {"a text too many", Source(),
         PngBuilder()
             .IHDR()
             .Text("Title", "new")
             .Text("Author", "x")
             .Chunk("tIME", tIME)
             .Text("Keywords", "unmanaged")
             .IDAT()
             .IEND()
             .Bytes(),
         Step::CheckNew},
        {"bytes after the end", Source(), Source() + "x", Step::CheckNew},
        {"no IHDR to write the texts after",
         PngBuilder().Text("Title", "old").IDAT().IEND().Bytes(),
         PngBuilder().IDAT().IEND().Bytes(), Step::NoHeader},
    };
    TempDir dir;
    const std::string source = dir.File("source.png");
    const std::string saved = dir.File("saved.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(source, c.source);
        WriteFileBytes(saved, c.saved);
        const Outcome outcome = CheckSavedPath(SourceFile(source), saved, TitleOnly("new"));
        // A file refused by the comparison carries rcIOError, the same code as a failed read, so
        // only the step tells the two apart.
        EXPECT_EQ(outcome.code, c.step == Step::None ? rcOK : rcIOError) << DescribeReason(outcome);
        EXPECT_EQ(outcome.step, c.step);
    }
}

// Loads the file as a save takes it: read whole, or mapped (the check then maps the new file).
FileBytes Loaded(const std::string& path, bool mapped) {
    // The load way is a setting that outlasts this call. It is noted here and put back below, or a
    // mapped load would change how later files are read.
    const LoadWay way = CurrentLoadWay();
    SetLoadWay(mapped ? LoadWay::Map : LoadWay::ReadAll);
    FileBytes loaded;
    OpenedFile notYet;
    // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
    // that returns one. Going on after a failure also lets the load way be put back.
    EXPECT_TRUE(ReadPNGFile(path, notYet, loaded).Ok());
    // Makes sure that the mapped rounds really test a mapping and not bytes that were read after
    // all.
    EXPECT_EQ(loaded.mapping != nullptr, mapped);
    SetLoadWay(way);
    return loaded;
}

// The check can take the source from its file or from bytes loaded earlier. No verdict is written
// down for the loop: the outcome against the file is the measure for the outcome against memory,
// in code, step and path.
TEST(CheckSavedFile, againstTheBytesInMemoryJudgesAsAgainstTheFile) {
    const std::string expected = Expected();
    std::string changedByte = expected;
    // Counted from the end, IEND takes 12 bytes and the CRC of IDAT the 4 before them, so the byte
    // at size - 20 is the fourth last of IDAT's data. The CRC is left as it was.
    changedByte[changedByte.size() - 20] ^= 1;  // inside the IDAT chunk
    const std::string noHeader = PngBuilder().IDAT().IEND().Bytes();
    // One byte too many, one too few and an empty file try the ends of the comparison as well as
    // its middle.
    const std::string candidates[] = {expected,       changedByte,
                                      expected + "x", expected.substr(0, expected.size() - 1),
                                      noHeader,       std::string()};
    TempDir dir;
    const std::string source = dir.File("source.png");
    const std::string saved = dir.File("saved.png");
    for (const bool mapped : {false, true}) {
        for (const std::string& sourceBytes : {Source(), noHeader}) {
            WriteFileBytes(source, sourceBytes);
            // Lives for one round of the loop, so the bytes and a mapping behind them are let go
            // before the source is written anew.
            const FileBytes loaded = Loaded(source, mapped);
            for (const std::string& candidate : candidates) {
                SCOPED_TRACE(std::to_string(candidate.size()) + (mapped ? " mapped" : " read"));
                WriteFileBytes(saved, candidate);
                const Outcome fromFile =
                    CheckSavedPath(SourceFile(source), saved, TitleOnly("new"));
                const Outcome fromMemory =
                    CheckSavedPath(SourceBytes{source, loaded}, saved, TitleOnly("new"));
                EXPECT_EQ(fromMemory.code, fromFile.code) << DescribeReason(fromMemory);
                EXPECT_EQ(fromMemory.step, fromFile.step);
                EXPECT_EQ(fromMemory.path, fromFile.path);
            }
        }
    }
    WriteFileBytes(source, Source());
    FileBytes loaded;
    ASSERT_TRUE(ReadWholeFile(source, loaded).Ok());
    WriteFileBytes(saved, expected);
    EXPECT_TRUE(CheckSavedPath(SourceBytes{source, loaded}, saved, TitleOnly("new")).Ok());
    WriteFileBytes(source, Source() + Source());  // no longer the file the bytes came from
    // The saved file still matches the bytes in memory, so this refusal can come only from a look
    // at the source on disk. Twice the content means another size, which shows however coarse the
    // file times are.
    EXPECT_EQ(CheckSavedPath(SourceBytes{source, loaded}, saved, TitleOnly("new")).step,
              Step::ChangedSinceRead);
}

TEST(CheckSavedFile, anUnreadableSavedFileIsAReadFailureWithTheSystemsError) {
    TempDir dir;
    const std::string source = dir.File("source.png");
    WriteFileBytes(source, Source());
    WriteFileBytes(dir.File("saved.png"), Expected());
    // A handle opened for writing only makes reads fail with EBADF for any user, whereas taking
    // away the read permission would not stop root.
    platform::File writeOnly = platform::File::OpenForWriting(dir.File("saved.png"));
    ASSERT_TRUE(writeOnly.IsOpen());
    std::uint64_t size = 0;
    const Outcome outcome = CheckSavedFile(SourceFile(source), writeOnly, TitleOnly("new"), size);
    EXPECT_EQ(outcome.code, rcIOError);
    // Not CheckNew: a file that could not be read has not been shown to differ.
    EXPECT_EQ(outcome.step, Step::ReadFile);
    EXPECT_EQ(outcome.error, EBADF);
}

}  // namespace
