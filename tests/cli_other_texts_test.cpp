// quillet-cli and the texts outside the ten: --set and --json of any keyword, the members of a
// JSON entry set cannot use refused, --from-all and --strip --keep; the files judged by Pillow,
// exiftool and pngcheck.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_scratch_test.h"
#include "generated_image.h"
#include "peer_programs.h"
#include "png_builder.h"

namespace {

using namespace std::string_literals;

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

std::string KeywordOf(const std::string& setArgument) {
    return setArgument.substr(0, setArgument.find('='));
}

// A Title, a generator's parameters twice, a zTXt prompt, an iTXt with a language tag, Exif.
std::string TextsFile() {
    return PngBuilder()
        .IHDR()
        .Text("Title", "t")
        .Text("parameters", "old")
        .Chunk("zTXt", Ztxt("prompt", "old prompt"))
        .Chunk("iTXt", Itxt("intl", "fr", "Intl", "old i"))
        .Chunk("eXIf", "MM\x00\x2A\x00\x00\x00\x08\x00\x00"s)
        .Text("parameters", "dup")
        .IDAT()
        .IEND()
        .Bytes();
}

class quillet_cli_other_texts : public CliScratchTest {
  protected:
    std::string path_ = dir_.File("texts.png");
};

TEST_F(quillet_cli_other_texts, setWritesAnyKeywordInItsOwnChunkOrAfterTheTen) {
    const struct {
        const char* name;
        std::string set;
        std::string order;
        std::string read;  // the keyword's one line, as Pillow and exiftool read it
        std::string err;   // a piece of what is said, or empty for nothing
    } cases[] = {
        {"tEXt in place, its copy gone", "parameters=caf\xC3\xA9",
         "IHDR tEXt(Title) tEXt(parameters) zTXt(prompt) iTXt(intl) eXIf IDAT IEND",
         "parameters=\"café\"", "parameters: note: it stood in 2 chunks"},
        {"tEXt given what Latin-1 cannot hold", "parameters=" + kJapaneseUtf8,
         "IHDR tEXt(Title) iTXt(parameters) zTXt(prompt) iTXt(intl) eXIf IDAT IEND",
         "parameters=\"夕焼け\"",
         "parameters: warning: Latin-1 cannot hold the new text, so the tEXt chunk is rewritten "
         "in its place as a UTF-8 iTXt"},
        {"zTXt compressed again", "prompt=new",
         "IHDR tEXt(Title) tEXt(parameters) zTXt(prompt) iTXt(intl) eXIf tEXt(parameters) IDAT "
         "IEND",
         "prompt=\"new\"", ""},
        {"iTXt", "intl=" + kJapaneseUtf8,
         "IHDR tEXt(Title) tEXt(parameters) zTXt(prompt) iTXt(intl) eXIf tEXt(parameters) IDAT "
         "IEND",
         "intl=\"夕焼け\"", ""},
        {"new, Latin-1", "Made with=\xC3\xA9t\xC3\xA9",
         "IHDR tEXt(Title) tEXt(Made with) tEXt(parameters) zTXt(prompt) iTXt(intl) eXIf "
         "tEXt(parameters) IDAT IEND",
         "Made with=\"été\"", ""},
        {"new, beyond Latin-1", "workflow=" + kJapaneseUtf8,
         "IHDR tEXt(Title) iTXt(workflow) tEXt(parameters) zTXt(prompt) iTXt(intl) eXIf "
         "tEXt(parameters) IDAT IEND",
         "workflow=\"夕焼け\"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path_, TextsFile());
        const RunResult run = Run({"set", "--no-backup", "--set", c.set, path_});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_TRUE(Contains(run.err, c.err)) << run.err;
        }
        EXPECT_EQ(ChunkOrder(ReadFileBytes(path_)), c.order);
        EXPECT_TRUE(Contains(PillowTextsOf(path_), c.read + "\n")) << PillowTextsOf(path_);
        EXPECT_EQ(LinesOfKeyword(ExiftoolTextsOf(path_), KeywordOf(c.set)), c.read + "\n");
        PngcheckPasses(path_);
    }
}

// Keywords are exact: one the file holds in another case is another keyword, added beside it,
// and the person is told which the file holds.
TEST_F(quillet_cli_other_texts, aKeywordAddedBesideOneInAnotherCaseIsNoted) {
    WriteFileBytes(path_, TextsFile());
    const RunResult run = Run({"set", "--no-backup", "--set", "Parameters=x", path_});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, path_ +
                           ": Parameters: note: added as a new keyword; the file holds "
                           "parameters, in another case\n");
    EXPECT_EQ(ChunkOrder(ReadFileBytes(path_)),
              "IHDR tEXt(Title) tEXt(Parameters) tEXt(parameters) zTXt(prompt) iTXt(intl) eXIf "
              "tEXt(parameters) IDAT IEND");
    // The keyword it holds, rewritten, says nothing of the other case.
    const RunResult again = Run({"set", "--no-backup", "--set", "Parameters=y", path_});
    EXPECT_EQ(again.err, "");
}

TEST_F(quillet_cli_other_texts, badKeywordsAreRefusedBeforeAnyFileIsWritten) {
    const struct {
        std::string keyword;
        const char* why;
    } cases[] = {
        {" lead", "starts with a space"},           {"trail ", "ends with a space"},
        {"two  spaces", "two spaces side by side"}, {std::string(80, 'k'), "longer than 79"},
        {"\xE7\x8C\xAB", "not printable Latin-1"},  // 猫
        {"tab\there", "not printable Latin-1"},
    };
    WriteFileBytes(path_, TextsFile());
    for (const auto& c : cases) {
        const RunResult run = Run({"set", "--set", c.keyword + "=x", path_});
        EXPECT_EQ(run.exitCode, 2) << c.keyword;
        EXPECT_TRUE(Contains(run.err, c.why)) << run.err;
        EXPECT_EQ(ReadFileBytes(path_), TextsFile());
    }
    // An empty keyword names nothing either; the ten stay matched in any case.
    EXPECT_EQ(Run({"set", "--set", "=x", path_}).exitCode, 2);
    EXPECT_EQ(Run({"set", "--no-backup", "--set", "TITLE=new", path_}).exitCode, 0);
    EXPECT_TRUE(Contains(PillowTextsOf(path_), "Title=\"new\"\n"));
    // A keyword a letter or two off one of the ten is written as typed, and said so.
    const RunResult slip = Run({"set", "--no-backup", "--set", "Titel=x", path_});
    EXPECT_EQ(slip.exitCode, 0);
    EXPECT_TRUE(Contains(slip.err, "--set Titel: not one of the ten keywords (Title?)"))
        << slip.err;
    EXPECT_TRUE(Contains(PillowTextsOf(path_), "Titel=\"x\"\n"));
}

TEST_F(quillet_cli_other_texts, jsonSetsAnyKeywordAndRefusesWhatItCannotUse) {
    WriteFileBytes(path_, TextsFile());
    const std::string edits =
        Write("edits.json", "[{\"file\":\"" + path_ +
                                "\",\"result\":\"ok\",\"info\":\"1x1\",\"texts\":{\"title\":\"T\","
                                "\"parameters\":\"a\\r\\nb\",\"prompt\":null,\"new one\":\"n\"},"
                                "\"other\":[\"parameters\"]}]");
    const RunResult run = Run({"set", "--no-backup", "--json", edits});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ChunkOrder(ReadFileBytes(path_)),
              "IHDR tEXt(Title) tEXt(new one) tEXt(parameters) iTXt(intl) eXIf IDAT IEND");
    // Line ends as the JSON gives them.
    EXPECT_TRUE(Contains(PillowTextsOf(path_), "parameters=\"a\\r\\nb\"\n"));
    EXPECT_EQ(LinesOfKeyword(ExiftoolTextsOf(path_), "parameters"), "parameters=\"a\\r\\nb\"\n");

    const std::string saved = ReadFileBytes(path_);
    const struct {
        std::string entry;  // after "file"
        std::string said;
    } refused[] = {
        {"\"texts\":{},\"chunks\":[]", ".[0].chunks: set --json does not read"},
        {"\"metadata\":[],\"texts\":{}", ".[0].metadata: set --json does not read"},
        {"\"texts\":{},\"colour\":1", ".[0].colour: not a member set --json reads"},
        {"\"texts\":{\"two  spaces\":\"x\"}", ".[0].texts[\"two  spaces\"]: the keyword"},
        {"\"texts\":{\"other\":\"a\\u0000b\"}", ".[0].texts[\"other\"]: a PNG text cannot hold"},
        {"\"texts\":{\"other\":1}", ".[0].texts[\"other\"]: a text must be a string"},
    };
    for (const auto& c : refused) {
        Write("bad.json", "[{\"file\":\"" + path_ + "\"," + c.entry + "}]");
        const RunResult bad = Run({"set", "--json", dir_.File("bad.json")});
        EXPECT_EQ(bad.exitCode, 2) << c.entry;
        EXPECT_TRUE(Contains(bad.err, c.said)) << bad.err;
        EXPECT_EQ(ReadFileBytes(path_), saved);
    }
}

// An iTXt holds UTF-8: a text holding bytes typed as \xNN, set over an iTXt, goes in a tEXt as
// given, and the change of kind is said; beside characters Latin-1 cannot hold, no chunk holds
// it as given, and it is refused with nothing written.
TEST_F(quillet_cli_other_texts, bytesThatAreNoUtf8NeverGoInAnITxt) {
    WriteFileBytes(path_, TextsFile());
    const std::string over = Write(
        "over.json", "[{\"file\":\"" + path_ + "\",\"texts\":{\"intl\":\"caf\\\\xE9\\\\x82\"}}]");
    const RunResult run = Run({"set", "--no-backup", "--json", over});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "intl: warning: the new text holds bytes that are no UTF-8"))
        << run.err;
    const std::string saved = ReadFileBytes(path_);
    EXPECT_EQ(ChunkOrder(saved),
              "IHDR tEXt(Title) tEXt(parameters) zTXt(prompt) tEXt(intl) eXIf tEXt(parameters) "
              "IDAT IEND");
    EXPECT_TRUE(Contains(saved, "tEXtintl\0caf\xE9\x82"s));
    EXPECT_TRUE(Contains(PillowTextsOf(path_), "intl=\"caf\u00e9\u0082\"\n"))
        << PillowTextsOf(path_);

    const std::string beside =
        Write("beside.json",
              "[{\"file\":\"" + path_ + "\",\"texts\":{\"newkey\":\"caf\\\\xE9\\\\x82 \u65e5\"}}]");
    const RunResult refused = Run({"set", "--no-backup", "--json", beside});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(Contains(refused.err, "bytes given as \\xNN beside characters")) << refused.err;
    EXPECT_EQ(ReadFileBytes(path_), saved);
}

// A file is left alone only when nothing at all changes it: a removal that matches nothing is
// no reason to skip a text set beside it, and a JSON text given back as it reads changes nothing.
TEST_F(quillet_cli_other_texts, aFileIsWrittenWhenOnlyAnotherKeywordChangesIt) {
    WriteFileBytes(path_, TextsFile());
    const RunResult run =
        Run({"set", "--no-backup", "--remove", "absent", "--set", "workflow=w", path_});
    EXPECT_EQ(run.exitCode, 1) << "the removal named nothing anywhere";
    EXPECT_TRUE(Contains(PillowTextsOf(path_), "workflow=\"w\"\n"));

    WriteFileBytes(path_, TextsFile());
    const std::string same = Write("same.json", "[{\"file\":\"" + path_ +
                                                    "\",\"texts\":{\"prompt\":\"old prompt\","
                                                    "\"intl\":\"old i\"}}]");
    EXPECT_EQ(Run({"set", "--json", same}).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(path_), TextsFile());
    EXPECT_FALSE(HasBackup(path_));
}

TEST_F(quillet_cli_other_texts, showJsonGoesBackIntoSetJsonChangingNothing) {
    WriteFileBytes(path_, GeneratedImage());
    const RunResult shown = Run({"show", "--json", path_});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const std::string json = Write("shown.json", shown.out);
    const RunResult set = Run({"set", "--json", json});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(ReadFileBytes(path_), GeneratedImage());
    EXPECT_FALSE(HasBackup(path_)) << "not written";
}

TEST_F(quillet_cli_other_texts, fromAllGivesEveryTextChunkOfTheSourceAndSetWins) {
    const std::string source = Write("source.png", GeneratedImage());
    WriteFileBytes(path_, TextsFile());
    const RunResult run =
        Run({"set", "--no-backup", "--from-all", source, "--set", "prompt=mine", path_});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string saved = ReadFileBytes(path_);
    // The target's texts all go; the source's come after IHDR in their order, the ten's
    // through their slots, the --set one last.
    EXPECT_EQ(ChunkOrder(saved),
              "IHDR tEXt(Title) tEXt(parameters) tEXt(workflow) iTXt(Title) "
              "iTXt(XML:com.adobe.xmp) zTXt(Comment) tEXt(prompt) eXIf IDAT IEND");
    // Byte for byte: every copied chunk is one of the source's.
    const std::vector<std::string> from = UnmanagedChunks(GeneratedImage());
    for (const std::string& chunk : UnmanagedChunks(saved)) {
        const bool copied = std::find(from.begin(), from.end(), chunk) != from.end();
        const bool ours = chunk.compare(4, 10, "tEXtprompt") == 0 ||
                          chunk.compare(4, 4, "eXIf") == 0 || chunk.compare(4, 4, "IHDR") == 0 ||
                          chunk.compare(4, 4, "IDAT") == 0 || chunk.compare(4, 4, "IEND") == 0;
        EXPECT_TRUE(copied || ours) << chunk.substr(4, 14);
    }
    // The source's UTF-8 Title in tEXt is copied as it is (pngcheck finds fault with it there
    // too, and exiftool reads it as Latin-1), so only the readers judge the copy, by its iTXt.
    const std::string pillow = PillowTextsOf(path_);
    const std::string exiftool = ExiftoolTextsOf(path_);
    for (const char* line :
         {"Comment=\"made by hand\"\n", "Title=\"夕焼け\"\n", "prompt=\"mine\"\n",
          "parameters=\"a cat, Steps: 20, Sampler: Euler a\"\n"}) {
        EXPECT_TRUE(Contains(pillow, line)) << pillow;
        EXPECT_TRUE(Contains(exiftool, line)) << exiftool;
    }

    // A source's text after its IEND is none of its texts: not copied.
    const std::string late = Write(
        "late.png",
        PngBuilder().IHDR().Text("parameters", "p").IDAT().IEND().Text("Title", "unseen").Bytes());
    WriteFileBytes(path_, TextsFile());
    const RunResult fromLate = Run({"set", "--no-backup", "--from-all", late, path_});
    EXPECT_EQ(fromLate.exitCode, 0) << fromLate.err;
    EXPECT_EQ(ChunkOrder(ReadFileBytes(path_)), "IHDR tEXt(parameters) eXIf IDAT IEND");

    WriteFileBytes(path_, TextsFile());
    const RunResult missing =
        Run({"set", "--from-all", dir_.File("none.png"), "--no-backup", path_});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(ReadFileBytes(path_), TextsFile());
    EXPECT_EQ(Run({"set", "--from-all", source, "--remove", "prompt", path_}).exitCode, 2);
    EXPECT_EQ(Run({"set", "--from-all", source, "--from", source, path_}).exitCode, 2);
}

TEST_F(quillet_cli_other_texts, stripKeepsTheNamedTexts) {
    WriteFileBytes(path_, GeneratedImage());
    const RunResult run = Run({"set", "--no-backup", "--strip", "--keep", "parameters", "--keep",
                               "Title", "--keep", "comment", path_});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Title keeps its iTXt copy too; eXIf goes; a --keep that names nothing is said.
    EXPECT_EQ(ChunkOrder(ReadFileBytes(path_)),
              "IHDR tEXt(Title) gAMA tEXt(parameters) iTXt(Title) pHYs quIt IDAT IEND");
    // What others read is only what was kept (the UTF-8 Title in tEXt is read as Latin-1, its
    // iTXt as typed).
    const std::string kept =
        "Title=\"夕焼け\"\n"
        "parameters=\"a cat, Steps: 20, Sampler: Euler a\"\n";
    EXPECT_EQ(PillowTextsOf(path_), kept);
    EXPECT_EQ(LastOfEachKeyword(ExiftoolTextsOf(path_)), kept);
    EXPECT_TRUE(Contains(run.err,
                         "--keep comment: no text chunk has this keyword (it has Comment, "
                         "in another case)"))
        << run.err;
    EXPECT_EQ(Run({"set", "--keep", "Title", path_}).exitCode, 2);
}

}  // namespace
