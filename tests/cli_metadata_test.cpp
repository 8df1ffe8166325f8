// End-to-end tests of what quillet-cli says of a file besides its ten texts: the "other:" line of
// show and its JSON, and the metadata chunks show --all lists (Exif with a GPS position, tIME,
// content credentials, chunks of unknown type).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "metadata_builder.h"
#include "png_builder.h"

namespace {

using namespace std::string_literals;

// Runs quillet-cli on PNG files in a temporary directory and checks its exit code, its output and,
// after a set, the bytes or chunk order of the file left behind. Two inputs feed the tests: a
// small file built in memory by TrialFile, and this real signed one, which set is only ever given
// as a copy. The show tests look for what is reported. The set tests either compare the saved file
// with the chunks expected of it or, where the run is refused, check that not a byte has changed.
const std::string kTitan = QUILLET_TEST_DATA "/c2pa/titan-c2pa.png";

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Title is the one text here that show prints on a line of its own; the other three only get their
// keywords named. The bytes must come out the same on every call, since a test compares a file on
// disk with a second build.
std::string TrialFile() {
    return SharingTrialFile({{"Title", "sunset"},
                             {"parameters", "a cat\nSteps: 20"},
                             {"prompt", "{}"},
                             {"workflow", "{\"nodes\":[]}"}});
}

class quillet_cli_metadata : public ::testing::Test {
  protected:
    RunResult Run(const std::vector<std::string>& args) { return RunCli(args, dir_.Path()); }
    // Returns the full path, which the tests pass as the argument and then expect, unchanged, at
    // the start of each message about the file.
    std::string Write(const std::string& bytes, const std::string& name = "trial.png") {
        WriteFileBytes(dir_.File(name), bytes);
        return dir_.File(name);
    }
    // GoogleTest builds a new fixture for each test, so each has its own directory and the default
    // name trial.png cannot clash between tests.
    TempDir dir_;
};

TEST_F(quillet_cli_metadata, showNamesWhatElseTheFileHoldsInOneLine) {
    const std::string file = Write(TrialFile());
    const RunResult plain = Run({"show", file});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    // The whole output is compared, so a line too many fails as well. The file also holds gAMA and
    // pHYs, as the strip test shows, and neither may turn up in the "other:" list.
    EXPECT_EQ(plain.out, file +
                             ": 1x1 / 8 bits Gray Scale / Interlace:None\n"
                             "  Title          sunset\n"
                             "  other: parameters, prompt, workflow, eXIf (GPS), tIME, caBX "
                             "(C2PA), prVt\n");
    const RunResult json = Run({"show", "--json", file});
    // The x delimiter is needed because the text itself contains )" after GPS and C2PA, which
    // would end a plain R"( literal early.
    EXPECT_TRUE(Contains(json.out, R"x("other":["parameters","prompt","workflow","eXIf (GPS)",)x"
                                   R"x("tIME","caBX (C2PA)","prVt"])x"))
        << json.out;
    // A file with nothing else says nothing of it.
    const RunResult clean = Run({"show", Write(MinimalPng(), "clean.png")});
    EXPECT_FALSE(Contains(clean.out, "other:")) << clean.out;
    // In JSON the member stays, as an empty array, where the plain output drops the whole line.
    EXPECT_TRUE(Contains(Run({"show", "--json", dir_.File("clean.png")}).out, R"("other":[])"));
}

TEST_F(quillet_cli_metadata, showAllListsEachMetadataChunkWithWhatItTells) {
    const std::string file = Write(TrialFile());
    const RunResult all = Run({"show", "--all", file});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    // Each piece is searched for on its own, so their order is not checked. The eXIf line is split
    // around its length, and the caBX piece starts after its own, so neither number is pinned;
    // prVt's is, its data being the 7 letters of "private".
    for (const char* line : {
             "  eXIf  ",
             " bytes  camera Canon EOS R5, taken 2024:01:02 10:00:00, artist Jane Doe, "
             "GPS position\n",
             "  tIME  7 bytes  last changed 2024-09-25 08:29:07 UTC\n",
             " bytes  content credentials (C2PA), made with Gen/2; they no longer verify once "
             "anything else in the file changes\n",
             "  prVt  7 bytes  a chunk of a type this program does not know\n",
         })
        EXPECT_TRUE(Contains(all.out, line)) << line << "\n" << all.out;
    EXPECT_FALSE(Contains(all.out, "gAMA")) << all.out;  // it draws the image

    const RunResult json = Run({"show", "--all", "--json", file});
    EXPECT_TRUE(Contains(json.out, R"("metadata":[{"type":"eXIf","length":)")) << json.out;
    // The needle runs from the end of the eXIf entry into the next one, so it also pins that tIME
    // follows directly.
    EXPECT_TRUE(Contains(json.out, R"(GPS position","gps":true},{"type":"tIME","length":7,)"))
        << json.out;
    EXPECT_TRUE(Contains(json.out, R"("claimGenerator":"Gen/2"})")) << json.out;
}

TEST_F(quillet_cli_metadata, showAllNamesWhoSignedARealFile) {
    const RunResult all = Run({"show", "--all", kTitan});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_TRUE(Contains(all.out,
                         "  caBX  26510 bytes  content credentials (C2PA), signed by "
                         "Amazon Web Services, Inc., made with Amazon_Bedrock "
                         "c2pa-rs/0.32.7;"))
        << all.out;
    EXPECT_TRUE(Contains(Run({"show", kTitan}).out, "  other: caBX (C2PA)\n"));
}

// What a person shares after a strip: the image as it was drawn, and nothing of where it came
// from but the chunk it cannot tell, which it is told of.
TEST_F(quillet_cli_metadata, stripTakesTextsExifTimeAndCredentialsAndKeepsWhatDrawsTheImage) {
    const std::string file = Write(TrialFile());
    const RunResult run = Run({"set", "--no-backup", "--strip", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, file +
                           ": note: --strip kept prVt, a chunk of a type it does not know; "
                           "--remove-chunk prVt removes it\n");
    // The s suffix keeps the zero bytes: as a plain C string, data starting with \x00 would end up
    // empty. prVt stands between gAMA and pHYs because the chunks kept must also keep their order.
    const std::string kept = PngBuilder()
                                 .IHDR()
                                 .Chunk("gAMA", "\x00\x00\xB1\x8F"s)
                                 .Chunk("prVt", "private")
                                 .Chunk("pHYs", "\x00\x00\x0B\x13\x00\x00\x0B\x13\x01"s)
                                 .IDAT()
                                 .IEND()
                                 .Bytes();
    EXPECT_EQ(ReadFileBytes(file), kept);
    // Naming prVt removes the one chunk the first strip left, so this time there is no note.
    const RunResult again = Run({"set", "--no-backup", "--strip", "--remove-chunk", "prVt", file});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(ChunkOrder(ReadFileBytes(file)), "IHDR gAMA pHYs IDAT IEND");
    EXPECT_FALSE(Contains(Run({"show", file}).out, "other:"));
}

// --- content credentials ------------------------------------------------------------------

const std::string kRefusal =
    ": holds content credentials (C2PA, a caBX chunk) whose signature any change to the file "
    "breaks; not saved (--remove-credentials removes them; --break-credentials keeps them, "
    "knowing they will no longer verify)\n";

// A real signed file: a Title set on it would make a validator report the data hash mismatched.
TEST_F(quillet_cli_metadata, aSaveThatWouldBreakContentCredentialsIsRefusedWithTheWaysOut) {
    const std::string signedFile = ReadFileBytes(kTitan);
    const std::string file = Write(signedFile, "titan.png");
    // Run without --no-backup, so that a backup made before the refusal would be found below.
    const RunResult run = Run({"set", "--set", "Title=sunset", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, file + kRefusal);
    EXPECT_EQ(ReadFileBytes(file), signedFile);
    EXPECT_EQ(ReadFileBytes(dir_.File("titan.pn_")), "");  // nor a backup

    // A save that would write the very same bytes breaks nothing: the file is left alone.
    const RunResult same = Run({"set", file});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.err, "");
    EXPECT_EQ(ReadFileBytes(file), signedFile);
    EXPECT_EQ(ReadFileBytes(dir_.File("titan.pn_")), "");

    // The same from JSON, and in a batch, where the other file is saved.
    const std::string json =
        Write("[{\"file\":\"" + file + "\",\"texts\":{\"Title\":\"x\"}}]", "texts.json");
    const RunResult fromJson = Run({"set", "--json", json});
    EXPECT_EQ(fromJson.exitCode, 1);
    EXPECT_EQ(fromJson.err, file + kRefusal);
    const std::string plain = Write(MinimalPng(), "plain.png");
    // The refused file comes first, so saving plain.png shows that the run goes on past it; the
    // exit code still reports the refusal.
    const RunResult batch = Run({"set", "--no-backup", "--set", "Title=t", file, plain});
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_EQ(batch.err, file + kRefusal);
    EXPECT_EQ(ChunkOrder(ReadFileBytes(plain)), "IHDR tEXt(Title) IDAT IEND");
    EXPECT_EQ(ReadFileBytes(file), signedFile);
}

TEST_F(quillet_cli_metadata, eitherWayOutSavesAndAStripTakesTheCredentials) {
    const std::string signedFile = ReadFileBytes(kTitan);
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::string order;  // of the saved file's first chunks
        std::string err;    // after the file's name
    } cases[] = {
        {"--remove-credentials",
         {"--remove-credentials", "--set", "Title=t"},
         "IHDR tEXt(Title) IDAT",
         ""},
        {"--break-credentials",
         {"--break-credentials", "--set", "Title=t"},
         "IHDR tEXt(Title) caBX IDAT",
         ": warning: its content credentials are kept, and no longer verify\n"},
        {"--strip", {"--strip"}, "IHDR IDAT", ""},
        {"--remove-chunk caBX", {"--remove-chunk", "caBX"}, "IHDR IDAT", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written afresh for each case, as the save of the case before has changed it.
        const std::string file = Write(signedFile, "titan.png");
        std::vector<std::string> args = {"set", "--no-backup"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(file);
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, c.err.empty() ? "" : file + c.err);
        const std::string saved = ReadFileBytes(file);
        // Only the start is compared: for "IHDR IDAT", a caBX left in place would give "IHDR caBX"
        // and fail.
        EXPECT_EQ(ChunkOrder(saved).substr(0, c.order.size()), c.order);
        // Every chunk but the credentials is the signed file's, in order; kept ones whole.
        std::vector<std::string> expected = UnmanagedChunks(signedFile);
        // The credentials are the signed file's second chunk, right after IHDR, hence index 1.
        // Only the --break-credentials case has caBX in its order and so expects it to stay.
        if (c.order.find("caBX") == std::string::npos) expected.erase(expected.begin() + 1);
        EXPECT_EQ(UnmanagedChunks(saved), expected);
    }
}

TEST_F(quillet_cli_metadata, theTwoWaysOutExcludeEachOther) {
    const std::string file = Write(TrialFile());
    const RunResult run = Run({"set", "--remove-credentials", "--break-credentials", file});
    EXPECT_EQ(run.exitCode, 2);
    // Compares the first line of the error only, newline included. Without a newline, npos + 1
    // wraps to 0 and the empty result fails the check.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
              "quillet-cli: --remove-credentials cannot be combined with --break-credentials\n");
    // The trial file does hold a caBX chunk, so unchanged bytes show that neither option was acted
    // on.
    EXPECT_EQ(ReadFileBytes(file), TrialFile());
}

}  // namespace
