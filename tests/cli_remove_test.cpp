// End-to-end tests of quillet-cli's encodings and removals: --encoding for show and set, the
// note on a text that looks like another encoding, set --remove and set --strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "png_builder.h"

namespace {

using namespace std::string_literals;

// The same word in two encodings, so the bytes tell which one a text was read or stored in.
const std::string kUtf8Title = "\xE5\xA4\x95\xE7\x84\xBC\xE3\x81\x91";  // 夕焼け
const std::string kSjisTitle = "\x97\x5B\x8F\xC4\x82\xAF";              // 夕焼け
const std::string kXmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";

// The five NULs end the keyword, mark the text as uncompressed with method 0, and leave the
// language tag and the translated keyword empty. The s suffix keeps them; a plain literal would
// end at the first.
std::string Itxt(const std::string& keyword, const std::string& text) {
    return keyword + "\0\0\0\0\0"s + text;
}

// A generated image: its parameters, a prompt and workflow, UTF-8 Japanese Title and
// Description, XMP, a zTXt Comment (stored, not deflated: a method 0 stream of one stored
// block), Exif, and chunks every removal keeps.
std::string GeneratedImage() {
    const std::string stored = "\x78\x01\x01\x02\x00\xFD\xFFhi\x01\x3B\x00\xD2"s;  // "hi"
    // sRGB stands before the texts, and Title and Description behind the generator's keywords, so
    // a save shows its order: tEXt chunks of the ten keywords move up behind IHDR, the other
    // chunks keep their sequence. Title is there as tEXt and as iTXt, for the removals that must
    // take both.
    return PngBuilder()
        .IHDR()
        .Chunk("sRGB", "\x00"s)
        .Text("parameters", "a cat\nSteps: 20, Sampler: Euler a, CFG scale: 7")
        .Text("prompt", "{\"3\":{\"inputs\":{\"seed\":1}}}")
        .Text("workflow", "{\"nodes\":[]}")
        .Text("Title", kUtf8Title)
        .Text("Description", kUtf8Title + " 2")
        .Chunk("iTXt", Itxt("Title", kUtf8Title))
        .Chunk("iTXt", Itxt("XML:com.adobe.xmp", kXmp))
        .Chunk("zTXt", "Comment\0\0"s + stored)
        .Chunk("eXIf", "MM\x00\x2A\x00\x00\x00\x08\x00\x00"s)
        .Chunk("pHYs", "\x00\x00\x0B\x13\x00\x00\x0B\x13\x01"s)
        .Chunk("prVt", "unknown")
        .IDAT()
        .IEND()
        .Bytes();
}

// Starts at the colon because the path of the file is put in front of it where it is compared.
const std::string kStripNote =
    ": note: --strip kept prVt, a chunk of a type it does not know; --remove-chunk prVt removes "
    "it\n";

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

class quillet_cli_removal : public ::testing::Test {
  protected:
    RunResult Run(const std::vector<std::string>& args) { return RunCli(args, dir_.Path()); }

    // Each call overwrites the same generated.png and returns its path, so the call can stand
    // inside an argument list. A test that needs a second file has to name and write it itself.
    std::string Write(const std::string& bytes) {
        WriteFileBytes(path_, bytes);
        return path_;
    }

    // Has to stay before path_, whose initializer uses it: members are initialized in the order of
    // their declaration.
    TempDir dir_;
    std::string path_ = dir_.File("generated.png");
};

// The chunks of `png` but the removed ones (type and keyword prefix), raw, in order.
std::vector<std::string> KeptOf(const std::string& png, const std::vector<std::string>& gone) {
    std::vector<std::string> kept;
    for (const std::string& chunk : UnmanagedChunks(png)) {
        bool dropped = false;
        // A raw chunk starts with its 4 length bytes, so the comparison at 4 meets the type and
        // then the data, which in a text chunk begins with the keyword. The prefix tEXt thus drops
        // a whole type and tEXtprompt a single keyword. UnmanagedChunks leaves out the tEXt chunks
        // of the ten keywords, which is why the row for --remove Title names only iTXtTitle.
        for (const std::string& prefix : gone)
            dropped = dropped || chunk.compare(4, prefix.size(), prefix) == 0;
        if (!dropped) kept.push_back(chunk);
    }
    return kept;
}

TEST_F(quillet_cli_removal, removeAndStripTakeTheirChunksAndKeepEveryOtherByteInOrder) {
    // order is the whole sequence of chunks after the save, and gone holds the prefixes for
    // KeptOf. The --strip rows expect the note on prVt unless --remove-chunk takes that chunk as
    // well. The image has no sPLT, and asking for its removal gives neither an error nor a note,
    // unlike a --remove keyword that matches nothing.
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::string order;
        std::vector<std::string> gone;
        std::string err;  // after the file's name
    } cases[] = {
        {"--remove a generator's keyword",
         {"--remove", "parameters"},
         "IHDR tEXt(Title) tEXt(Description) sRGB tEXt(prompt) tEXt(workflow) iTXt(Title) "
         "iTXt(XML:com.adobe.xmp) zTXt(Comment) eXIf pHYs prVt IDAT IEND",
         {"tEXtparameters"},
         ""},
        {"--remove repeated, --remove=",
         {"--remove", "prompt", "--remove=workflow"},
         "IHDR tEXt(Title) tEXt(Description) sRGB tEXt(parameters) iTXt(Title) "
         "iTXt(XML:com.adobe.xmp) zTXt(Comment) eXIf pHYs prVt IDAT IEND",
         {"tEXtprompt", "tEXtworkflow"},
         ""},
        {"--remove one of the ten takes its iTXt copy",
         {"--remove", "Title"},
         "IHDR tEXt(Description) sRGB tEXt(parameters) tEXt(prompt) tEXt(workflow) "
         "iTXt(XML:com.adobe.xmp) zTXt(Comment) eXIf pHYs prVt IDAT IEND",
         {"iTXtTitle"},
         ""},
        {"--remove one of the ten in zTXt only",
         {"--remove", "Comment"},
         "IHDR tEXt(Title) tEXt(Description) sRGB tEXt(parameters) tEXt(prompt) tEXt(workflow) "
         "iTXt(Title) iTXt(XML:com.adobe.xmp) eXIf pHYs prVt IDAT IEND",
         {"zTXtComment"},
         ""},
        {"--strip",
         {"--strip"},
         "IHDR sRGB pHYs prVt IDAT IEND",
         {"tEXt", "iTXt", "zTXt", "eXIf"},
         kStripNote},
        {"--strip then --set",
         {"--strip", "--set", "author=me"},
         "IHDR tEXt(Author) sRGB pHYs prVt IDAT IEND",
         {"tEXt", "iTXt", "zTXt", "eXIf"},
         kStripNote},
        {"--strip, --remove-chunk",
         {"--strip", "--remove-chunk", "prVt"},
         "IHDR sRGB pHYs IDAT IEND",
         {"tEXt", "iTXt", "zTXt", "eXIf", "prVt"},
         ""},
        {"--remove-chunk=, of a type the file lacks too",
         {"--remove-chunk=prVt", "--remove-chunk", "sPLT"},
         "IHDR tEXt(Title) tEXt(Description) sRGB tEXt(parameters) tEXt(prompt) tEXt(workflow) "
         "iTXt(Title) iTXt(XML:com.adobe.xmp) zTXt(Comment) eXIf pHYs IDAT IEND",
         {"prVt"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = GeneratedImage();
        std::vector<std::string> args = {"set"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(Write(source));
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // no warning of a copy that is gone or kept
        EXPECT_EQ(run.err, c.err.empty() ? "" : path_ + c.err) << run.err;
        const std::string saved = ReadFileBytes(path_);
        // This check sees the sequence and the next one the raw bytes: a chunk that is in its
        // place but altered would pass here and fail there.
        EXPECT_EQ(ChunkOrder(saved), c.order);
        EXPECT_EQ(UnmanagedChunks(saved), KeptOf(source, c.gone));
        EXPECT_EQ(ReadFileBytes(dir_.File("generated.pn_")), source);  // the backup, whole
    }
}

// A keyword matches exactly. One that matches nothing in a file is said, with the keywords the
// file holds in another case; the file is not written when nothing else is to be done to it.
// Only a keyword that matched in no file of the run fails it: a batch where some files lack it
// succeeds.
TEST_F(quillet_cli_removal, aRemovalThatMatchesNothingSaysSoAndFailsOnlyWhenNoFileHadIt) {
    const std::string source = GeneratedImage();
    const RunResult run =
        Run({"set", "--remove", "Parameters", "--remove", "Param", Write(source)});
    EXPECT_EQ(run.exitCode, 1);
    // The notes on the file come before the lines on the whole run, both in the order of the
    // options. Param gets no hint about another case, since it is only the beginning of parameters
    // and not the same word.
    EXPECT_EQ(run.err, path_ +
                           ": note: --remove Parameters: no text chunk has this keyword (it has "
                           "parameters, in another case)\n" +
                           path_ + ": note: --remove Param: no text chunk has this keyword\n" +
                           "quillet-cli: --remove Parameters: no file has a text chunk with this "
                           "keyword\n"
                           "quillet-cli: --remove Param: no file has a text chunk with this "
                           "keyword\n");
    EXPECT_EQ(ReadFileBytes(path_), source);
    EXPECT_EQ(ReadFileBytes(dir_.File("generated.pn_")), "");  // not written, so no backup

    const std::string lacking = dir_.File("plain.png");
    WriteFileBytes(lacking,
                   PngBuilder().IHDR().Text("Title", "t").Text("WORKFLOW", "w").IEND().Bytes());
    // path_ still holds the whole image, as the run above wrote nothing. It has workflow while
    // plain.png has only WORKFLOW, so one match in the run is enough for status 0, and the other
    // file still gets its note.
    const RunResult batch = Run({"set", "--no-backup", "--remove", "workflow", path_, lacking});
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(batch.err, lacking +
                             ": note: --remove workflow: no text chunk has this keyword (it "
                             "has WORKFLOW, in another case)\n");
    EXPECT_EQ(ChunkOrder(ReadFileBytes(path_)).find("workflow"), std::string::npos);

    // With a text to set, the file is written all the same.
    const RunResult set =
        Run({"set", "--no-backup", "--remove", "nothing", "--set", "Author=a", lacking});
    // The status is 1 although the file was written: the keyword to remove was found in no file,
    // and the Author set beside it does not make up for that.
    EXPECT_EQ(set.exitCode, 1);
    // Author is placed with Title, ahead of WORKFLOW, which is not one of the ten and stays behind
    // them.
    EXPECT_EQ(ChunkOrder(ReadFileBytes(lacking)),
              "IHDR tEXt(Title) tEXt(Author) tEXt(WORKFLOW) IEND");
}

TEST_F(quillet_cli_removal, aStripOfAFileWithNothingToStripWithFromChangesNothing) {
    const std::string plain = PngBuilder().IHDR().Text("Title", "t").IDAT().IEND().Bytes();
    const std::string source = dir_.File("source.png");
    WriteFileBytes(source, plain);
    // Source and target hold the same bytes. The strip could take only the Title and --from brings
    // the same Title back, so the outcome equals the file and there is nothing to write.
    const RunResult run = Run({"set", "--strip", "--from", source, Write(plain)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(dir_.File("generated.pn_")), "");  // not written, so no backup

    const RunResult stripped = Run({"set", "--strip", "--from", source, Write(GeneratedImage())});
    EXPECT_EQ(stripped.exitCode, 0) << stripped.err;
    // The strip takes the image's own texts and Exif, and --from supplies the one Title that
    // remains. Description is gone because the source has none.
    EXPECT_EQ(ChunkOrder(ReadFileBytes(path_)), "IHDR tEXt(Title) sRGB pHYs prVt IDAT IEND");
}

TEST_F(quillet_cli_removal, usageErrorsOfTheNewOptions) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"set", "--remove"}, "--remove needs KEYWORD"},
        {{"set", "--remove="}, "--remove needs KEYWORD"},
        {{"show", "--strip"}, "option --strip does not apply to show"},
        {{"show", "--remove", "x"}, "option --remove does not apply to show"},
        {{"set", "--strip=1"}, "option --strip takes no value"},
        {{"set", "--remove-chunk"}, "--remove-chunk needs TYPE"},
        {{"set", "--remove-chunk", "IDAT"},
         "--remove-chunk 'IDAT': a chunk whose type starts with a capital letter is needed to "
         "draw the image and cannot be removed"},
        {{"set", "--remove-chunk=iTXt"},
         "--remove-chunk 'iTXt': texts are removed with --remove KEYWORD, or all with --strip"},
        {{"set", "--remove-chunk", "ab1c"}, "--remove-chunk 'ab1c': a chunk type is four letters"},
        {{"show", "--remove-chunk", "prVt"}, "option --remove-chunk does not apply to show"},
        {{"show", "--encoding"}, "--encoding needs NAME"},
        {{"show", "--encoding", "utf8"},
         "unknown encoding 'utf8' (known: auto, shift_jis, cp932, sjis, utf-8, latin-1)"},
    };
    const std::string file = Write(GeneratedImage());
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += " " + arg;
        SCOPED_TRACE("quillet-cli" + shown);
        // The file goes right behind the command, so set --remove becomes set FILE --remove. Put
        // at the end, it would be taken as the option's value and the expected error would not
        // appear.
        std::vector<std::string> args = {c.args.front(), file};  // the option's value is missing
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 2) << c.error;
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
    }
    EXPECT_EQ(ReadFileBytes(file), GeneratedImage());
}

// --- encodings -----------------------------------------------------------------------------

TEST_F(quillet_cli_removal, showReadsTheTenTextsInTheEncodingNamed) {
    // One text each in UTF-8, Shift_JIS and Latin-1, so that whichever encoding is named, another
    // text is there to be misread and hinted at.
    const std::string file = Write(PngBuilder()
                                       .IHDR()
                                       .Text("Title", kUtf8Title)
                                       .Text("Author", kSjisTitle)
                                       .Text("Source", "caf\xE9")
                                       .IEND()
                                       .Bytes());
    // Encoding names are taken in either case. Read as UTF-8, the Author bytes 97 5B 8F C4 82 AF
    // come out as \x97, a bracket, \x8F, Ă and \xAF: only bytes that form no valid character are
    // shown as escapes. Read as code page 932, the E9 at the end of Source is a first byte without
    // its second, so it is shown as \xE9.
    const struct {
        const char* name;
        std::vector<std::string> lines;  // in the plain layout
        std::string json;                // the JSON texts and hints
    } cases[] = {
        {"shift_jis",
         {"  Author         夕焼け\n", "  Source         caf\\xE9\n",
          "  Note: Title looks like UTF-8, not code page 932 (--encoding utf-8 reads it so).\n",
          "  Note: Source looks like Latin-1, not code page 932 (--encoding latin-1 reads it "
          "so).\n"},
         R"("looksLike":{"Title":"UTF-8","Source":"Latin-1"})"},
        {"UTF-8",
         {"  Title          夕焼け\n", "  Author         \\x97[\\x8FĂ\\xAF\n",  // C4 82 is UTF-8
          "  Note: Author looks like Shift_JIS, not UTF-8 (--encoding shift_jis reads it so).\n"},
         R"("looksLike":{"Author":"Shift_JIS","Source":"Latin-1"})"},
        {"Latin-1",
         {"  Source         café\n",
          "  Note: Title looks like UTF-8, not Latin-1 (--encoding utf-8 reads it so).\n"},
         R"("Source":"café"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult plain = Run({"show", "--encoding", c.name, file});
        EXPECT_EQ(plain.exitCode, 0) << plain.err;
        for (const std::string& line : c.lines) EXPECT_TRUE(Contains(plain.out, line)) << plain.out;
        const RunResult json = Run({"show", "--json", "--encoding=" + std::string(c.name), file});
        EXPECT_TRUE(Contains(json.out, c.json)) << json.out;
    }
    // The texts of this image are UTF-8 or plain ASCII, so no hint may appear.
    const RunResult clean = Run({"show", "--encoding", "utf-8", Write(GeneratedImage())});
    EXPECT_FALSE(Contains(clean.out, "looks like")) << clean.out;
}

TEST_F(quillet_cli_removal, setStoresInTheEncodingNamedAndRefusesWhatItCannotHold) {
    // An empty stored marks a refusal and selects the branch in the loop. The message quotes the
    // first character that does not fit, so of 夕焼け only 夕 is named.
    const struct {
        const char* encoding;
        std::string typed;
        std::string stored;  // empty: refused
        std::string error;
    } cases[] = {
        {"utf-8", "夕焼け", kUtf8Title, ""},
        {"SJIS", "夕焼け", kSjisTitle, ""},
        {"latin-1", "café", "caf\xE9", ""},
        {"latin-1", "夕焼け", "",
         "quillet-cli: Title: \"夕\" cannot be stored in a PNG text (Latin-1)"},
        {"cp932", "😀", "",
         "quillet-cli: Title: \"😀\" cannot be stored in a PNG text (code page 932)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.typed);
        // The Author bytes FF 85 are not valid UTF-8 and could be lost if the text were decoded
        // and encoded again. They test that a text the command does not name is carried over as
        // bytes.
        const std::string before = PngBuilder().IHDR().Text("Author", "\xFF\x85").IEND().Bytes();
        const std::string file = Write(before);
        const RunResult run = Run(
            {"set", "--no-backup", "--encoding", c.encoding, "--set", "Title=" + c.typed, file});
        // A refusal means status 2, exactly one message and an unchanged file, so nothing may be
        // written before the text is known to fit.
        if (c.stored.empty()) {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.err, c.error + "\n");
            EXPECT_EQ(ReadFileBytes(file), before);
            continue;
        }
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The text set in the encoding, the one nobody touched byte for byte.
        EXPECT_EQ(
            ReadFileBytes(file),
            PngBuilder().IHDR().Text("Title", c.stored).Text("Author", "\xFF\x85").IEND().Bytes());
    }
}

TEST_F(quillet_cli_removal, aJsonRoundTripInUtf8ChangesNoByteAndAnEditIsStoredInUtf8) {
    // Each text could be altered on the way through JSON: multibyte characters, a byte that is no
    // valid UTF-8, and a CR LF that a conversion of line ends could change.
    const std::string before = PngBuilder()
                                   .IHDR()
                                   .Text("Title", kUtf8Title)
                                   .Text("Author", "\xFF")
                                   .Text("Comment", "a\r\nb")
                                   .IEND()
                                   .Bytes();
    const std::string file = Write(before);
    const RunResult shown = Run({"show", "--json", "--encoding", "utf-8", file});
    const std::string json = dir_.File("texts.json");
    WriteFileBytes(json, shown.out);
    // No FILE is given, since the JSON names it. Without --no-backup a write would leave a backup,
    // so the missing backup below shows that the file was not even rewritten with equal bytes.
    const RunResult same = Run({"set", "--encoding", "utf-8", "--json", json});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(ReadFileBytes(file), before);
    EXPECT_EQ(ReadFileBytes(dir_.File("generated.pn_")), "");  // nothing written

    WriteFileBytes(json, "[{\"file\":\"" + file + "\",\"texts\":{\"Title\":\"朝\"}}]");
    const RunResult edited = Run({"set", "--no-backup", "--encoding", "utf-8", "--json", json});
    EXPECT_EQ(edited.exitCode, 0) << edited.err;
    EXPECT_TRUE(Contains(ReadFileBytes(file), "Title\0\xE6\x9C\x9D"s));
}

// FA 5C and ED 40 are one character in code page 932, but two texts in UTF-8: a NUL given with
// them is judged against the bytes as the named encoding stores them.
TEST_F(quillet_cli_removal, aJsonTextInUtf8ThatChangesBytesMayNotKeepANul) {
    const std::string before = PngBuilder().IHDR().Text("Title", "\xFA\x5C\x00"s).IEND().Bytes();
    const std::string file = Write(before);
    const std::string json = dir_.File("texts.json");
    WriteFileBytes(json,
                   "[{\"file\":\"" + file + "\",\"texts\":{\"Title\":\"\\\\xED\\\\x40\\u0000\"}}]");
    const RunResult run = Run({"set", "--no-backup", "--encoding", "utf-8", "--json", json});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err, "quillet-cli: " + json +
                           ": .[0].texts[\"Title\"]: a PNG text cannot hold the character U+0000 "
                           "(only a text the file holds already may keep one)\n");
    EXPECT_EQ(ReadFileBytes(file), before);
}

}  // namespace
