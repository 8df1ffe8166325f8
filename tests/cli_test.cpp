// End-to-end tests of quillet-cli: the real binary, its two output streams and exit status,
// and the files it leaves behind.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli_process.h"
#include "editing/cquillet.h"
#include "png_builder.h"

namespace {

// The stored form in code page 932, two bytes a character: 93 FA is the first and 96 7B the
// second. Tests of show put these bytes in a file and expect UTF-8 output; tests of set pass UTF-8
// and expect these bytes in the file.
const std::string kSjisNihon = "\x93\xFA\x96\x7B";  // 日本

// A 640x480 true colour image with the given texts, in the given order, before IDAT.
std::string PngWithTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    PngBuilder png;
    png.IHDR(640, 480, 8, 2);
    // A keyword given twice gets a chunk for each entry, which is how the test of repeated
    // keywords builds its three Title chunks. For the same reason the argument is a vector of
    // pairs and not a map, which would sort and merge them.
    for (const auto& [keyword, text] : texts) png.Text(keyword, text);
    return png.IDAT().IEND().Bytes();
}

// Builds the tEXt chunk a saved file should hold, for a byte search in that file. The separator is
// made by count because a literal holding only a NUL would turn into an empty string. A match
// shows that keyword, separator and text stand together unconverted, which LoadedTexts cannot show
// since it changes line ends.
std::string TextChunk(const std::string& keyword, const std::string& text) {
    return ChunkBytes("tEXt", keyword + std::string(1, '\0') + text);
}

// Works on bytes, so both arguments may hold NULs as long as they were built with their length. An
// empty needle is found in any string, so a check with one proves nothing.
bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Named after the program so that `ctest -R cli` selects these tests.
class quillet_cli : public ::testing::Test {
  protected:
    // Runs quillet-cli with both streams captured in files, so that neither can block.
    RunResult Run(const std::vector<std::string>& args) { return RunCli(args, dir_.Path()); }

    // Loops call this again under the same name to start each round from known content. Only that
    // file is renewed: a backup left beside it by an earlier round stays.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_.File(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    // The texts as the editor would load them (CR LF line ends).
    std::array<std::string, kSlotCount> LoadedTexts(const std::string& path) {
        CQuillet document;
        // A failed load is recorded and the texts are returned all the same, because ASSERT_EQ
        // cannot be used in a function that returns a value. After such a failure the comparisons
        // that follow in the test mean little.
        EXPECT_EQ(document.LoadPNG(path), rcOK);
        return document.Texts;
    }

    // GoogleTest builds a new fixture for each test, so files here are shared by the rounds of a
    // loop within one test but not by two tests.
    TempDir dir_;
};

// --- show ------------------------------------------------------------------------------------

// What PNG forbids but loading lets pass is named on standard error, and a save keeps those
// chunks as they are: they are not the program's to mend.
TEST_F(quillet_cli, showWarnsOfWhatPngForbidsAndSetKeepsItAsItIs) {
    // The file breaks three rules at once: a second IHDR, a keyword of 300 bytes and no IEND. Each
    // must give its own warning, in file order. The long keyword's chunk begins at byte 58: 8
    // bytes of signature and two IHDR chunks of 25 bytes (13 of data, 12 of length, type and CRC).
    const std::string file =
        Write("odd.png", PngBuilder()
                             .IHDR(16, 16, 8, 2)
                             .IHDR(16, 16, 8, 2)
                             .Chunk("tEXt", std::string(300, 'K') + std::string(1, '\0') + "v")
                             .Text("Title", "old")
                             .IDAT()
                             .Bytes());
    const std::string before = ReadFileBytes(file);
    const RunResult shown = Run({"show", file});
    // Warnings alone do not make the run fail; status 1 is kept for files that could not be read
    // or written.
    EXPECT_EQ(shown.exitCode, 0);
    // The headline and the Title still appear. The chunk with the overlong keyword is listed by
    // its type, tEXt, and not by its 300 byte keyword.
    EXPECT_EQ(shown.out, file +
                             ": 16x16 / 24 bits True Color / Interlace:None\n  Title          "
                             "old\n  other: tEXt\n");
    EXPECT_EQ(shown.err,
              file +
                  ": warning: 2 image headers (IHDR), where PNG allows one; the last is shown\n" +
                  file +
                  ": warning: the keyword of the text chunk at byte 58 is 300 bytes long, more "
                  "than the 79 PNG allows\n" +
                  file + ": warning: no IEND chunk: the file may have been cut off\n");
    const RunResult set = Run({"set", "--no-backup", "--set", "Title=new", file});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    // The files cannot be compared whole, since the Title was meant to change. Comparing just the
    // unmanaged chunks shows that the save neither dropped nor mended the odd ones.
    EXPECT_EQ(UnmanagedChunks(ReadFileBytes(file)), UnmanagedChunks(before));
    EXPECT_EQ(LoadedTexts(file)[0], "new");

    const std::string header =
        Write("header.png", PngBuilder().IHDR(16, 0xFFFFFFFFu, 77, 2).IEND().Bytes());
    // Both faults of the header must be named in one line: the height 0xFFFFFFFF is 4294967295,
    // above the limit of 2147483647, and depth 77 does not exist for colour type 2. The width of
    // 16 is valid and must not be mentioned.
    const RunResult nonsense = Run({"show", header});
    EXPECT_EQ(nonsense.out, header +
                                ": the image header (IHDR) is damaged: height 4294967295 (PNG "
                                "allows 1 to 2147483647); bit depth 77 (colour type 2 allows 8 or "
                                "16)\n");
}

// Every text starts in column 17: two spaces, the keyword padded to the 13 characters of "Creation
// Time", and two more spaces. A continuation line has 17 spaces instead. The empty Author must
// give no line at all.
TEST_F(quillet_cli, showListsTextsInSlotOrderWithContinuationLinesAligned) {
    // Stored out of slot order, and with an LF line end, as files from other tools are.
    const std::string photo =
        Write("photo.png", PngWithTexts({{"Comment", "first line\nsecond line"},
                                         {"Creation Time", "2026-12-15"},
                                         {"Title", kSjisNihon},
                                         {"Author", ""}}));
    const RunResult run = Run({"show", photo});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, photo +
                           ": 640x480 / 24 bits True Color / Interlace:None\n"
                           "  Title          日本\n"
                           "  Creation Time  2026-12-15\n"
                           "  Comment        first line\n"
                           "                 second line\n");
}

TEST_F(quillet_cli, showEscapesWhatATerminalMustNotReceive) {
    // An undecodable byte, a lead byte with no trail, a lone CR and an escape sequence.
    // The same again as text typed with backslashes, which must not read as those bytes.
    const std::string odd = Write("odd.png", PngWithTexts({{"Source",
                                                            "a\x80"
                                                            "b\rc\x1B[2Jd\x93 \\x80\\x1b\\x\\"}}));
    const RunResult run = Run({"show", odd});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        Contains(run.out, "  Source         a\\x80b\\rc\\x1B[2Jd\\x93 \\x5Cx80\\x5Cx1b\\x\\\n"))
        << run.out;
}

// Each case shows a bad file first and a good one after it. The good file's output must be
// complete while standard error holds the one message of the bad file, so a failure neither ends
// the run nor leaks into the other stream.
TEST_F(quillet_cli, showReportsAFailedFileOnStderrAndGoesOn) {
    struct Case {
        std::string bytes;  // empty: the file does not exist
        // The text after the file name. BAD stands for the path of the bad file, which is known
        // only at run time.
        std::string message;
    };
    const std::string kListReadable =
        "読み取れるテキストは「quillet-cli show --all ファイル名」で一覧できます。";
    // The byte numbers follow from the layout: signature 8 and IHDR 25 put the next chunk at byte
    // 33, and an IDAT of 22 and an IEND of 12 end the file at 67, where the extra byte stands. Cut
    // to 50 bytes, 17 are left from byte 33 on; less the 12 for length, type and CRC, that makes 5
    // of the 10 claimed.
    const Case cases[] = {
        {"not a png at all, just some text",
         "PNGファイルではありません。 (NotPNG: not a PNG file)"},
        // A damaged file is named by its damage, with the window's words.
        {PngBuilder().IHDR().ChunkWithBadCRC("tEXt", std::string("Title\0x", 7)).IEND().Bytes(),
         "33 バイト目の tEXt \"Title\" チャンクの CRC が一致しません。ファイルが壊れています。 " +
             kListReadable +
             " (BadCRC: a CRC does not match: the file may be damaged; the tEXt \"Title\" chunk "
             "at byte 33)"},
        {MinimalPng() + "x",
         "画像の終わり (IEND チャンク) の後に 1 バイトの余分なデータがあります (67 "
         "バイト目から)。 " +
             kListReadable +
             " (Broken: the chunks do not fill the file exactly; 1 byte from byte 67 on, after the "
             "end of the image (the IEND chunk), is no chunk)"},
        {MinimalPng().substr(0, 50),
         "ファイルが途中で切れています (50 バイトで終わり、33 "
         "バイト目からのチャンクが不完全です)。 " +
             kListReadable +
             " (Broken: the chunks do not fill the file exactly; the chunk at byte 33 claims 10 "
             "bytes, but only 5 are left in the file)"},
        {"",
         "ファイルの入出力でエラーが起きました。 (IOError: the file could not be read or "
         "written; opening BAD: No such file or directory)"},
    };
    const std::string good = Write("good.png", PngWithTexts({{"Title", "Sunset"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string bad = dir_.File("bad.png");
        // The case with empty bytes needs the file to be missing, but the case before it left one
        // under the same name. Without this removal it would show the earlier damage instead of an
        // error on opening.
        std::remove(bad.c_str());
        if (!c.bytes.empty()) Write("bad.png", c.bytes);
        const RunResult run = Run({"show", bad, good});
        EXPECT_EQ(run.exitCode, 1);
        std::string message = c.message;
        // The search is case-sensitive, so the result name BadCRC in another message is not taken
        // for the placeholder. Messages without BAD are left as they are.
        const std::size_t named = message.find("BAD");
        if (named != std::string::npos) message.replace(named, 3, bad);
        EXPECT_EQ(run.err, bad + ": " + message + "\n");
        EXPECT_EQ(run.out, good +
                               ": 640x480 / 24 bits True Color / Interlace:None\n"
                               "  Title          Sunset\n");
    }
}

// The headline follows the desktop's language as the window does: English for any language but
// Japanese; the reason, the exit status and the JSON stay as they are.
TEST_F(quillet_cli, aFailuresHeadlineIsEnglishOnADesktopOfAnotherLanguage) {
    const std::string notPng = Write("note.png", "hello, this is not a picture at all");
    const std::string damaged = Write("damaged.png", MinimalPng() + "x");
    // Each environment is paired with the headline expected for a file that is no PNG and for a
    // damaged one. Only the headline may vary; the part in parentheses is spelled out once in the
    // check below and must be the same in every case.
    struct Case {
        std::vector<std::string> environment;
        std::string notPng;
        std::string damaged;
    };
    const std::string kJapaneseDamage =
        "画像の終わり (IEND チャンク) の後に 1 バイトの余分なデータがあります (67 バイト目から)。 "
        "読み取れるテキストは「quillet-cli show --all ファイル名」で一覧できます。";
    const std::string kEnglishDamage =
        "Extra data follows the end of the image (the IEND chunk): 1 byte(s), from byte 67. "
        "Its readable texts are listed by “quillet-cli show --all FILE”.";
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG: each named, so none comes from the developer's own.
    const Case cases[] = {
        {{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"},
         "This is not a PNG file.",
         kEnglishDamage},
        {{"LANGUAGE=de", "LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"},
         "This is not a PNG file.",
         kEnglishDamage},
        {{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"},
         "PNGファイルではありません。",
         kJapaneseDamage},
        {{"LANGUAGE=", "LC_ALL=C", "LC_MESSAGES=", "LANG=en_US.UTF-8"},
         "PNGファイルではありません。",
         kJapaneseDamage},
    };
    // The cases also fix which variable wins. LANGUAGE=de over a Japanese LANG gives English, so
    // LANGUAGE comes before LANG. LC_ALL=C over an English LANG gives Japanese, so LC_ALL comes
    // before LANG too, and the C locale counts as no choice of another language.
    for (const Case& c : cases) {
        // LC_MESSAGES, at index 2, is left out of the trace because it is empty in each case. A
        // new case that sets it should add it here.
        SCOPED_TRACE(c.environment[0] + " " + c.environment[1] + " " + c.environment[3]);
        // The fixture's Run takes no environment, so these runs go to RunCli directly.
        CliLaunch launch;
        launch.environment = c.environment;
        const RunResult run = RunCli({"show", notPng, damaged}, dir_.Path(), launch);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err,
                  notPng + ": " + c.notPng + " (NotPNG: not a PNG file)\n" + damaged + ": " +
                      c.damaged +
                      " (Broken: the chunks do not fill the file exactly; 1 byte from byte 67 on, "
                      "after the end of the image (the IEND chunk), is no chunk)\n");
        const RunResult json = RunCli({"show", "--json", notPng}, dir_.Path(), launch);
        // Programs that read the JSON depend on this name, so it must be the same under each of
        // the environments.
        EXPECT_NE(json.out.find("\"result\":\"NotPNG\""), std::string::npos) << json.out;
    }
}

TEST_F(quillet_cli, showOfManyFilesGivesEachItsOwnTexts) {
    // One buffer serves the whole run and the next files are read ahead: a smaller file after
    // a larger one shows nothing of it, and a FIFO among the files neither hangs the run nor
    // keeps the files after it from being shown.
    const std::string large = Write("large.png", PngWithTexts({{"Title", std::string(3000, 'L')}}));
    const std::string small = Write("small.png", PngWithTexts({{"Author", "S"}}));
    const std::string fifo = dir_.File("fifo.png");
    // Nobody opens the other end of this FIFO, so a plain blocking open for reading would wait for
    // ever. The test passes only if the program gets past it and reports it as a failed file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string last = Write("last.png", PngWithTexts({{"Title", "the last one"}}));
    // The two options print in different ways, so the same four files go through both. The FIFO is
    // the one failure and accounts for the exit status of 1.
    for (const char* option : {"--json", "--all"}) {
        SCOPED_TRACE(option);
        const RunResult run = Run({"show", option, large, small, fifo, last});
        EXPECT_EQ(run.exitCode, 1);
        // The first and the last place of the long Title are the same, so it was printed once and
        // the smaller file shows no remains of it. The check would also pass with no Title printed
        // at all; the comparison with smallAt catches that, since npos is larger than any
        // position.
        EXPECT_EQ(run.out.find(std::string(3000, 'L')), run.out.rfind(std::string(3000, 'L')));
        EXPECT_TRUE(Contains(run.out, "the last one")) << run.out;
        EXPECT_TRUE(Contains(run.err, fifo)) << run.err;
        const std::size_t smallAt = run.out.find(small);
        // Fatal, because with the small file's name missing smallAt would be npos and the order
        // check below would pass for any place found.
        ASSERT_NE(smallAt, std::string::npos);
        EXPECT_LT(run.out.find(std::string(3000, 'L')), smallAt);
    }
}

// A file that failed still has its object, with its result name and empty members, so the array
// has as many entries as files were named. Its message goes to standard error as well and the
// status is 1. The texts come in slot order, Title before Comment, though the file stores them the
// other way round.
TEST_F(quillet_cli, showJsonPrintsOneArrayWithAnObjectForEveryFile) {
    const std::string photo =
        Write("photo.png", PngWithTexts({{"Comment", "two\nlines"}, {"Title", kSjisNihon}}));
    const std::string notPng = Write("note.png", "hello, this is not a picture at all");
    const RunResult run = Run({"show", "--json", photo, notPng});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "[\n"
              "{\"file\":\"" +
                  photo +
                  "\",\"result\":\"ok\","
                  "\"info\":\"640x480 / 24 bits True Color / Interlace:None\","
                  "\"texts\":{\"Title\":\"日本\",\"Comment\":\"two\\nlines\"},"
                  "\"otherTextChunks\":[],\"repeatedTextChunks\":[],\"other\":[]},\n"
                  "{\"file\":\"" +
                  notPng +
                  "\",\"result\":\"NotPNG\",\"info\":\"\",\"texts\":{},\"otherTextChunks\":[],"
                  "\"repeatedTextChunks\":[],\"other\":[]}\n"
                  "]\n");
    EXPECT_EQ(run.err, notPng + ": PNGファイルではありません。 (NotPNG: not a PNG file)\n");
}

// Line ends must come out as the file has them, CR LF, LF and lone CR alike, where LoadedTexts
// would give CR LF. The byte 80 does not decode, so it is shown as the four characters \x80, whose
// backslash JSON then doubles. The empty Title is left out. The literal is split after \x01
// because the d that follows is a hex digit.
TEST_F(quillet_cli, showJsonEscapesStringsAndKeepsTheFileLineEnds) {
    const std::string photo = Write("photo.png", PngWithTexts({{"Creation Time",
                                                                "q\"b\\t\tc\x01"
                                                                "d\r\ne\nf\rg\x80"},
                                                               {"Title", ""}}));
    const RunResult run = Run({"show", "--json", photo});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(
        run.out, "\"texts\":{\"Creation Time\":\"q\\\"b\\\\t\\tc\\u0001d\\r\\ne\\nf\\rg\\\\x80\"}"))
        << run.out;
}

TEST_F(quillet_cli, showPrintsATextOfManyLinesWhole) {
    // The lines are formatted one at a time (a text of 10 MB of line breaks must not become ten
    // million strings); every one of them must still come out in its place.
    constexpr int kLines = 100000;
    // The stored text and both expected outputs grow together in one loop, so each line of the
    // text has its counterpart in the plain and in the JSON form.
    std::string text;
    std::string plain;
    std::string json;
    for (int index = 0; index < kLines; ++index) {
        const bool empty = index % 3 == 0;
        text += empty ? "\n" : "\x93\xFA\x1B\n";  // 日 ESC
        const std::string shown = empty ? "" : "日\\x1B";
        // The first line has the keyword column even when empty. A later empty line is printed
        // with no indent at all, so it leaves no trailing spaces; a later filled one gets the 17
        // spaces that line it up with the first.
        const char* indent = index == 0 ? "  Comment        " : empty ? "" : "                 ";
        plain += indent + shown + "\n";
        json += empty ? "\\n" : "日\\u001b\\n";
    }
    const std::string photo = Write("photo.png", PngWithTexts({{"Comment", text}}));
    const RunResult run = Run({"show", photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The text ends with a line break, so one more empty line follows the last one, which is the
    // final line break added here. The comparison is inside EXPECT_TRUE, so a mismatch reports the
    // size and not more than a megabyte of output.
    EXPECT_TRUE(run.out ==
                photo + ": 640x480 / 24 bits True Color / Interlace:None\n" + plain + "\n")
        << "the output differs; it has " << run.out.size() << " bytes";
    const RunResult runJson = Run({"show", "--json", photo});
    EXPECT_EQ(runJson.exitCode, 0) << runJson.err;
    EXPECT_TRUE(Contains(runJson.out, "\"texts\":{\"Comment\":\"" + json + "\"}"))
        << "the JSON text differs; the output has " << runJson.out.size() << " bytes";
}

// --- set -------------------------------------------------------------------------------------

TEST_F(quillet_cli, setChangesTheNamedSlotsAndKeepsEverythingElse) {
    // Title and Author stand after IDAT here, and Comment has an LF line end. Set touches Title,
    // Author and Creation Time, so Comment, Description and Foo show what happens to texts that
    // were not named.
    const std::string photo = Write("photo.png", PngBuilder()
                                                     .IHDR(640, 480, 8, 2)
                                                     .Text("Foo", "unmanaged")
                                                     .Text("Comment", "kept\nas is")
                                                     .IDAT()
                                                     .Text("Title", "old")
                                                     .Text("Author", "someone")
                                                     .Text("Description", "also kept")
                                                     .IEND()
                                                     .Bytes());
    // Both spellings are used, --set with a separate value and --set= in one argument. An empty
    // value, as for Author, removes the text.
    const RunResult run = Run({"set", "--set", "Title=New", "--set=Author=", "--set",
                               "Creation Time=2026-12-15", "--no-backup", photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string bytes = ReadFileBytes(photo);
    // The whole order is compared: the managed texts stand in slot order right after IHDR, then
    // the foreign Foo, all before IDAT. Title has moved forward from behind IDAT, and Author has
    // no chunk left, not even an empty one.
    EXPECT_EQ(ChunkOrder(bytes),
              "IHDR tEXt(Title) tEXt(Creation Time) tEXt(Comment) tEXt(Description) tEXt(Foo) "
              "IDAT IEND");
    // The file must still hold the LF as it was. Loading turns it into CR LF, as the check on the
    // Comment slot below shows, so only a look at the bytes can prove that it was kept.
    EXPECT_TRUE(Contains(bytes, TextChunk("Comment", "kept\nas is")));
    const auto texts = LoadedTexts(photo);
    EXPECT_EQ(texts[FindSlotByKeyword("Title")], "New");
    EXPECT_EQ(texts[FindSlotByKeyword("Author")], "");
    EXPECT_EQ(texts[FindSlotByKeyword("Creation Time")], "2026-12-15");
    EXPECT_EQ(texts[kCommentSlot], "kept\r\nas is");
    EXPECT_EQ(texts[kDescriptionSlot], "also kept");
}

TEST_F(quillet_cli, setOfOneKeywordKeepsEveryOtherTextByteForByte) {
    // A lone CR and bytes that do not decode would not survive a trip through text.
    const std::string odd("a\rb\x80\xFF\x81\n", 8);
    const std::string photo = Write("photo.png", PngWithTexts({{"Author", odd}, {"Comment", odd}}));
    const RunResult run = Run({"set", "--set", "Title=New", "--no-backup", photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The bytes are searched directly, since loading would convert the line ends and hide a
    // change.
    const std::string bytes = ReadFileBytes(photo);
    EXPECT_TRUE(Contains(bytes, TextChunk("Author", odd)));
    EXPECT_TRUE(Contains(bytes, TextChunk("Comment", odd)));
}

TEST_F(quillet_cli, keywordsInOtherChunksAreReadNotedByShowAndEndInOneChunkWhenSet) {
    // The literals carry explicit lengths because of their NULs. In zTXt a NUL ends the keyword,
    // the next byte is the compression method and the x is no valid compressed data. In iTXt the
    // five NULs are the keyword's end, the compression flag, the method, and the ends of an empty
    // language tag and an empty translated keyword; 7 + 5 + 1 makes 13.
    const std::string photo =
        Write("photo.png", PngBuilder()
                               .IHDR(640, 480, 8, 2)
                               .Text("Title", "ours")
                               .Chunk("zTXt", std::string("Title\0\0x", 8))
                               .Chunk("iTXt", std::string("Comment\0\0\0\0\0c", 13))
                               .Chunk("zTXt", std::string("Other\0\0x", 8))
                               .IDAT()
                               .IEND()
                               .Bytes());
    // Comment stands only in an iTXt: it is read from there. Title's zTXt does not inflate, so
    // the tEXt is shown and the other copy counts as another text.
    const RunResult show = Run({"show", photo});
    EXPECT_TRUE(Contains(show.out,
                         "  Comment        c\n"
                         "  other: Other\n"
                         "  Note: Comment is read from its iTXt chunk as UTF-8.\n"
                         "  Note: Title also stands in another chunk with another text; "
                         "the tEXt one is shown, and a save that changes Title keeps "
                         "only one.\n"))
        << show.out;
    const RunResult json = Run({"show", "--json", photo});
    // The list names managed keywords that also or only stand in a zTXt or iTXt chunk. Other is no
    // managed keyword, so it is missing here.
    EXPECT_TRUE(Contains(json.out, "\"otherTextChunks\":[\"Title\",\"Comment\"]")) << json.out;
    EXPECT_TRUE(Contains(json.out,
                         "\"readFrom\":{\"Comment\":\"iTXt\"},"
                         "\"encodings\":{\"Comment\":\"UTF-8\"},"
                         "\"copiesDiffer\":[\"Title\"]"))
        << json.out;
    // The edited Title ends in one chunk: its zTXt copy goes; the other chunks stay.
    const RunResult set = Run({"set", "--set", "Title=New", "--set", "Author=Me", photo});
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_EQ(set.err, "");
    const std::string saved = ReadFileBytes(photo);
    // A chunk's type is directly followed by its data, which begins with the keyword, so type and
    // keyword joined find one particular chunk. Comment was not set, and therefore its iTXt must
    // survive the save while Title's zTXt must not.
    EXPECT_FALSE(Contains(saved, std::string("zTXtTitle", 9)));
    EXPECT_TRUE(Contains(saved, std::string("zTXtOther", 9)));
    EXPECT_TRUE(Contains(saved, std::string("iTXtComment", 11)));
}

TEST_F(quillet_cli, setStoresArgumentsAsShiftJisWithLFLineEnds) {
    // Text pasted from a CR LF file is stored with LF like the window's; a lone CR stays.
    const std::string photo = Write("photo.png", PngWithTexts({}));
    // The shell-style argument is UTF-8, as this source is. One Comment holds LF, CR LF and a lone
    // CR, so a conversion that treated each CR as a line end would show up in the search below.
    const RunResult run = Run({"set", "--set", "Title=日本", "--set",
                               "Comment=one\ntwo\r\nthree\rfour", "--no-backup", photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = ReadFileBytes(photo);
    EXPECT_TRUE(Contains(bytes, TextChunk("Title", kSjisNihon)));
    EXPECT_TRUE(Contains(bytes, TextChunk("Comment", "one\ntwo\nthree\rfour")));
}

TEST_F(quillet_cli, setSavesAFileNamedTwiceOnlyOnce) {
    // A second save would replace the backup of the original with the first save's result.
    const std::string photo = Write("photo.png", PngWithTexts({{"Title", "old"}}));
    const std::string original = ReadFileBytes(photo);
    // The file is named three times, once through a path with ./ in it, so comparing the arguments
    // as plain strings would not find all the repeats.
    const RunResult run =
        Run({"set", "--set", "Title=new", photo, dir_.File("./photo.png"), photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LoadedTexts(photo)[0], "new");
    EXPECT_EQ(ReadFileBytes(dir_.File("photo.pn_")), original);
}

TEST_F(quillet_cli, setLetTheLastValueOfAKeywordWin) {
    // The overridden value could not be stored: it must not fail the run.
    const std::string photo = Write("photo.png", PngWithTexts({{"Title", "old"}}));
    // The last value is given as --set= and the others as --set, so the two spellings must share
    // one order on the command line.
    const RunResult run =
        Run({"set", "--set", "Title=café", "--set", "Title=first", "--set=Title=last", photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LoadedTexts(photo)[0], "last");
}

TEST_F(quillet_cli, setKeepsABackupUnlessToldNot) {
    const std::string original = PngWithTexts({{"Title", "old"}});
    for (const bool noBackup : {false, true}) {
        SCOPED_TRACE(noBackup ? "--no-backup" : "default");
        // Each round needs a folder of its own. The default round comes first and leaves photo.pn_
        // behind, which in a shared folder would make the --no-backup round fail.
        TempDir dir;
        const std::string photo = dir.File("photo.png");
        WriteFileBytes(photo, original);
        std::vector<std::string> args{"set", "--set", "Title=new", photo};
        // The option goes in after the command name, which has to stay the first argument.
        if (noBackup) args.insert(args.begin() + 1, "--no-backup");
        EXPECT_EQ(Run(args).exitCode, 0);
        EXPECT_EQ(LoadedTexts(photo)[0], "new");
        if (noBackup) {
            // A missing file reads as an empty string, so this checks that there is no backup. The
            // same idiom is used in the other tests.
            EXPECT_EQ(ReadFileBytes(dir.File("photo.pn_")), "");
        } else {
            EXPECT_EQ(ReadFileBytes(dir.File("photo.pn_")), original);
        }
    }
}

TEST_F(quillet_cli, setMakesNoBackupOverAnotherFileOfTheRun) {
    // a.pn_ is the backup name of a.png; link.png is a second name of it, or of a.png itself.
    struct Case {
        std::vector<std::string> names;  // the run's files, in order
        std::string link;                // "": none; else "backup" or "self": what link.png is
        std::string refusedNaming;       // the other file a.png's refusal names
        bool linkSaved;                  // link.png, with a backup name of its own, is saved
    };
    // In the first four cases the backup of a.png would overwrite a file the same run also saves,
    // reached by its own name or through link.png. Both orders are tried, since the clash must be
    // found before either file is written. In the last case a.pn_ is a.png itself under a second
    // name.
    const Case cases[] = {
        {{"a.png", "a.pn_"}, "", "a.pn_", false},
        {{"a.pn_", "a.png"}, "", "a.pn_", false},
        {{"a.png", "link.png"}, "backup", "link.png", true},
        {{"link.png", "a.png"}, "backup", "link.png", true},
        {{"a.png"}, "self", "", false},
    };
    const std::string original = PngWithTexts({{"Title", "old"}});
    const std::string backupBytes = PngWithTexts({{"Title", "the older backup"}});
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& name : c.names) shown += " " + name;
        SCOPED_TRACE(shown + (c.link.empty() ? "" : ", link.png linked to " + c.link));
        TempDir dir;
        WriteFileBytes(dir.File("a.png"), original);
        // For "self" the backup name must stay free here, because the link to a.png is made under
        // that name a few lines below and would fail if it existed.
        if (c.link != "self") WriteFileBytes(dir.File("a.pn_"), backupBytes);
        if (c.link == "backup") {
            ASSERT_EQ(::link(dir.File("a.pn_").c_str(), dir.File("link.png").c_str()), 0);
        }
        if (c.link == "self") {
            ASSERT_EQ(::link(dir.File("a.png").c_str(), dir.File("a.pn_").c_str()), 0);
        }
        std::vector<std::string> args{"set", "--set", "Title=new"};
        for (const std::string& name : c.names) args.push_back(dir.File(name));
        const RunResult run = RunCli(args, dir_.Path());
        // One refused file makes the status 1 in every case, also where link.png is saved, and
        // a.png must keep its bytes each time.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(ReadFileBytes(dir.File("a.png")), original);
        if (c.link == "self") {
            EXPECT_TRUE(Contains(
                run.err, "making a backup whose name is the file itself: " + dir.File("a.pn_")))
                << run.err;
            // This case has a message of its own and no older backup, so none of the checks below
            // apply to it.
            continue;
        }
        const std::string refusal =
            dir.File("a.png") + ": " +
            "ファイルの入出力でエラーが起きました。 (IOError: the file could "
            "not be read or written; making a backup over another file "
            "saved in the same run: " +
            dir.File("a.pn_");
        EXPECT_TRUE(Contains(run.err, refusal)) << run.err;
        // Both sides are truth values. The addition about the same file must appear when the clash
        // goes through link.png, and must be missing when a.pn_ was itself named, as then the
        // refusal has named it already.
        EXPECT_EQ(Contains(run.err, "the same file as " + dir.File(c.refusedNaming)),
                  c.refusedNaming != "a.pn_")
            << run.err;
        // When link.png is saved, its own backup link.pn_ must hold the older content that both
        // names shared. Otherwise a.pn_ must be unchanged although the run names it: ending in an
        // underscore already, its backup name would be its own name.
        if (c.linkSaved) {
            EXPECT_EQ(LoadedTexts(dir.File("link.png"))[0], "new");
            EXPECT_EQ(ReadFileBytes(dir.File("link.pn_")), backupBytes);
        } else {
            EXPECT_EQ(ReadFileBytes(dir.File("a.pn_")), backupBytes);
        }
    }
}

// Each spelling goes in twice, by --set and as a key of the JSON form, so both ways in must accept
// the same keywords.
TEST_F(quillet_cli, keywordsAreTakenInAnyCaseAndCreationTimeWithoutItsSpace) {
    struct Case {
        std::string typed;
        int slot;
    };
    const Case cases[] = {{"title", 0},        {"TITLE", 0},        {"Creation Time", 3},
                          {"CreationTime", 3}, {"creationtime", 3}, {"creation time", 3},
                          {"description", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Written afresh for each spelling, so that a text from the round before cannot satisfy
        // the checks.
        const std::string photo = Write("photo.png", PngWithTexts({}));
        RunResult run = Run({"set", "--no-backup", "--set", c.typed + "=typed", photo});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(LoadedTexts(photo)[c.slot], "typed");
        // The chunk must carry the keyword as KeywordTable spells it and not as typed:
        // creationtime ends as Creation Time. Comparing the whole order also shows that no second
        // chunk was added.
        EXPECT_EQ(ChunkOrder(ReadFileBytes(photo)),
                  std::string("IHDR tEXt(") + KeywordTable[c.slot] + ") IDAT IEND");
        // The path is pasted into the JSON unescaped, which works as long as the scratch folder's
        // name has no quote or backslash in it.
        const std::string json = Write("texts.json", R"([{"file":")" + photo + R"(","texts":{")" +
                                                         c.typed + R"(":"from JSON"}}])");
        run = Run({"set", "--no-backup", "--json", json});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The file still held "typed" from the first run, so this value can only have come from
        // the JSON.
        EXPECT_EQ(LoadedTexts(photo)[c.slot], "from JSON");
    }
}

TEST_F(quillet_cli, keepTimeLeavesTheModificationTimeTheFileHad) {
    // Element 0 is the access time and element 1 the modification time, the order utimensat takes
    // them in. The second has a fraction of 123456789 nanoseconds, so a save that restored whole
    // seconds only would fail.
    const timespec old[2] = {{978307200, 0}, {978307200, 123456789}};  // 2001-01-01
    for (const bool keep : {false, true}) {
        // A file with one name and a file with two are saved in different ways, so the time has to
        // be kept on both paths.
        for (const bool linked : {false, true}) {  // a second name: rewritten in place
            SCOPED_TRACE(std::string(keep ? "--keep-time" : "default") +
                         (linked ? ", hard-linked" : ""));
            TempDir dir;
            const std::string photo = dir.File("photo.png");
            WriteFileBytes(photo, PngWithTexts({{"Title", "old"}}));
            if (linked) {
                ASSERT_EQ(::link(photo.c_str(), dir.File("other.png").c_str()), 0);
            }
            // This has to come after the file is written, as writing sets the modification time to
            // now.
            ASSERT_EQ(::utimensat(AT_FDCWD, photo.c_str(), old, 0), 0);
            std::vector<std::string> args{"set", "--set", "Title=new", photo};
            if (keep) args.insert(args.begin() + 1, "--keep-time");
            const RunResult run = RunCli(args, dir_.Path());
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(LoadedTexts(photo)[0], "new");
            struct stat info {};
            ASSERT_EQ(::stat(photo.c_str(), &info), 0);
            const bool kept =
                info.st_mtim.tv_sec == old[1].tv_sec && info.st_mtim.tv_nsec == old[1].tv_nsec;
            // Checks both directions: with --keep-time the time must match to the nanosecond, and
            // without it the save must have given the file a new one.
            EXPECT_EQ(kept, keep);
        }
    }
}

TEST_F(quillet_cli, anOptionGivenTwiceOrAFlagGivenAValueSaysSo) {
    const std::string good = Write("good.png", PngWithTexts({{"Title", "kept"}}));
    // The separate and the joined spelling of a value count as the same option. --json takes a
    // file with set but is a plain flag with show, which is why the same name appears under both
    // errors.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"set", "--from", good, "--from=" + good, good}, "--from given twice"},
        {{"set", "--json", good, "--json", good}, "--json given twice"},
        {{"show", "--json=x", good}, "option --json takes no value"},
        {{"set", "--no-backup=1", good}, "option --no-backup takes no value"},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(error);
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 2);
        // Only the first line is compared, because a usage error prints the usage text after it.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "quillet-cli: " + error);
    }
}

TEST_F(quillet_cli, aKeywordInSeveralTextChunksIsNotedWithTheOneASaveKeeps) {
    // Title stands three times with three different texts and another keyword between them, so the
    // repeats are not neighbours.
    const std::string photo = Write(
        "photo.png",
        PngWithTexts({{"Title", "first"}, {"Author", "me"}, {"Title", "second"}, {"Title", "3"}}));
    RunResult run = Run({"show", photo});
    EXPECT_EQ(run.exitCode, 0);
    // The first text, "first", is shown, and the note comes once although there are two surplus
    // chunks.
    EXPECT_EQ(run.out, photo +
                           ": 640x480 / 24 bits True Color / Interlace:None\n"
                           "  Title          first\n"
                           "  Author         me\n"
                           "  Note: Title stands in more than one tEXt chunk; the first is shown, "
                           "and a save keeps only it.\n");
    run = Run({"show", "--json", photo});
    EXPECT_TRUE(
        Contains(run.out, R"("otherTextChunks":[],"repeatedTextChunks":["Title"],"other":[]})"))
        << run.out;
    // The save says what it drops, whether the keyword is set or kept; a removal takes all.
    const std::string original = ReadFileBytes(photo);
    // Three saves of the same file. Setting Author leaves Title's first text and drops the other
    // two; setting Title rewrites the first and drops the rest; an empty Title removes all three.
    // The last has no note, as nothing was kept out of several.
    const struct {
        std::string assignment;
        std::string order;
        std::string title;
        std::string err;
    } saves[] = {
        {"Author=you", "IHDR tEXt(Title) tEXt(Author) IDAT IEND", "first",
         photo +
             ": Title: note: it stood in 3 tEXt chunks; the first is kept, the others removed\n"},
        {"Title=new", "IHDR tEXt(Title) tEXt(Author) IDAT IEND", "new",
         photo +
             ": Title: note: it stood in 3 chunks; the first is rewritten, the others removed\n"},
        {"Title=", "IHDR tEXt(Author) IDAT IEND", "", ""},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.assignment);
        // Each save merges the repeated chunks, so the original bytes are put back before the
        // next; otherwise there would be nothing left to merge.
        WriteFileBytes(photo, original);
        run = Run({"set", "--no-backup", "--set", save.assignment, photo});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, save.err);
        EXPECT_EQ(ChunkOrder(ReadFileBytes(photo)), save.order);
        EXPECT_EQ(LoadedTexts(photo)[0], save.title);
    }
}

TEST_F(quillet_cli, setRefusesACharacterCodePage932CannotStoreBeforeWritingAnything) {
    const std::string first = Write("first.png", PngWithTexts({{"Title", "old"}}));
    const std::string second = Write("second.png", PngWithTexts({{"Author", "me"}}));
    const std::string before = ReadFileBytes(first);
    // U+1F480, written in UTF-16 with the low surrogate U+DC80: valid UTF-8, not a byte.
    for (const std::string character : {"é", "😀", "💀"}) {
        SCOPED_TRACE(character);
        // Named: auto would write such a text whole in UTF-8 instead.
        const RunResult run = Run({"set", "--encoding", "shift_jis", "--set", "Author=fine",
                                   "--set", "Title=ab" + character + "cd", first, second});
        EXPECT_EQ(run.exitCode, 2);
        // The message quotes the one character that does not fit and not the whole value, so "ab"
        // and "cd" around it must not appear.
        EXPECT_EQ(run.err, "quillet-cli: Title: \"" + character +
                               "\" cannot be stored in a PNG text (code page 932)\n");
        // Author=fine stands first and could be stored, yet neither file may change and no backup
        // may exist: all values are checked before the first file is written.
        EXPECT_EQ(ReadFileBytes(first), before);
        EXPECT_EQ(LoadedTexts(second)[1], "me");
        EXPECT_EQ(ReadFileBytes(dir_.File("first.pn_")), "");
    }
}

TEST_F(quillet_cli, setRefusesAValueThatIsNotUtf8BeforeWritingAnything) {
    // Stored as they are, such bytes would show as other characters.
    struct Case {
        std::string value;
        std::string byte;  // the first byte that is not UTF-8, as named on stderr
    };
    // Each value breaks UTF-8 in its own way. ED B3 A9 would decode to U+DCE9, a surrogate; C0 AF
    // is a two-byte form of the slash, which has one byte. In the last, E6 97 A5 is a whole
    // character and the E6 after it has only one of its two trailing bytes, so the second E6 is
    // the one at fault.
    const Case cases[] = {
        {"caf\xE9", "\\xE9"},               // Latin-1
        {"\xED\xB3\xA9", "\\xED"},          // a surrogate, as some encoders write one
        {"a\xC0\xAF", "\\xC0"},             // overlong
        {"\xE6\x97\xA5\xE6\x9C", "\\xE6"},  // cut short at the end
    };
    const std::string photo = Write("photo.png", PngWithTexts({{"Title", "old"}}));
    const std::string before = ReadFileBytes(photo);
    for (const Case& c : cases) {
        // The first form puts a valid value before the bad one, to show that it is not written on
        // its own; the second uses the joined spelling.
        const std::vector<std::vector<std::string>> commandLines = {
            {"set", "--set", "Author=fine", "--set", "Title=" + c.value, photo},
            {"set", "--set=Title=" + c.value, photo},
        };
        for (const std::vector<std::string>& args : commandLines) {
            // The joined form has three arguments and the other six, which is how the trace tells
            // them apart.
            SCOPED_TRACE(c.byte + (args.size() == 3 ? " in --set=" : " in --set"));
            const RunResult run = Run(args);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.err, "quillet-cli: Title: byte " + c.byte + " is not valid UTF-8\n");
            EXPECT_EQ(ReadFileBytes(photo), before);
            EXPECT_EQ(ReadFileBytes(dir_.File("photo.pn_")), "");
        }
    }
    // Like any other value, one that a later --set of its keyword replaces is never used.
    const RunResult run = Run({"set", "--set", "Title=caf\xE9", "--set", "Title=cafe", photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LoadedTexts(photo)[0], "cafe");
}

TEST_F(quillet_cli, setReportsAFailedFileAndStillSavesTheOthers) {
    const std::string notPng = Write("note.png", "hello, this is not a picture at all");
    const std::string photo = Write("photo.png", PngWithTexts({{"Title", "old"}}));
    // The bad file comes first, so a run that stopped at it would leave the photo unsaved. This is
    // a failure of one file, with status 1, unlike a bad value, which gives status 2 and stops
    // everything.
    const RunResult run = Run({"set", "--set", "Title=new", notPng, photo});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, notPng + ": PNGファイルではありません。 (NotPNG: not a PNG file)\n");
    EXPECT_EQ(ReadFileBytes(notPng), "hello, this is not a picture at all");
    EXPECT_EQ(LoadedTexts(photo)[0], "new");
}

// --- file names ------------------------------------------------------------------------------

TEST_F(quillet_cli, fileNamesAreEscapedWhereverTheyArePrinted) {
    // An escape sequence that clears the screen, a CR that would overwrite the line, a byte
    // that is not UTF-8, a C1 control (CSI) that some terminals obey too, and the bidirectional
    // controls U+202E and U+2066 that would draw the name (and the rest of its line) reversed.
    // The byte 0xE9 and the four characters \xE9 must not show alike, nor CR and \r.
    const std::string raw =
        "a\x1B[2Jb\rc\xFF\xC2\x9B\xE2\x80\xAE"
        "evil\xE2\x81\xA6gnp\xE9\\xE9\\r.png";
    // The name as plain output shows it. A real CR becomes \x0D while the typed characters \r
    // stay, and the byte E9 becomes \xE9 while a typed \xE9 gets its backslash written as \x5C, so
    // no two different names look the same.
    const std::string shown = dir_.File(
        "a\\x1B[2Jb\\x0Dc\\xFF\\xC2\\x9B\\xE2\\x80\\xAEevil\\xE2\\x81\\xA6gnp\\xE9\\x5CxE9\\r.png");
    const std::string inJson =
        dir_.File("a\\u001b[2Jb\\rc\\\\xFF\\u009b\\u202eevil\\u2066gnp\\\\xE9\\\\x5CxE9\\\\r.png");
    const std::string png = PngWithTexts({{"Title", "old"}});
    struct Case {
        std::vector<std::string> args;  // NAME stands for the file
        std::string bytes;              // empty: the file does not exist
        bool onStdout;
        std::string expected;  // a line, or the start of one, on that stream
    };
    // The name is tried as a headline, a JSON member, part of an error on opening, a prefix to a
    // failed save and a prefix to a refused conversion, where 93 FA reads as a character Latin-1
    // does not have. The last case puts the same characters in an unknown option, since arguments
    // are printed too.
    const Case cases[] = {
        {{"show", "NAME"}, png, true, shown + ": 640x480 / 24 bits True Color"},
        {{"show", "--json", "NAME"}, png, true, "{\"file\":\"" + inJson + "\","},
        {{"show", "NAME"},
         "",
         false,
         shown +
             ": ファイルの入出力でエラーが起きました。 (IOError: the file could not be read "
             "or written; opening " +
             shown + ": No such file or directory)\n"},
        {{"set", "--set", "Title=x", "NAME"},
         "not a png",
         false,
         shown + ": PNGファイルではありません。 (NotPNG: not a PNG file)\n"},
        {{"set", "--recode", "--encoding", "latin-1", "--no-backup", "NAME"},
         PngWithTexts({{"Title", "\x93\xFA"}}),
         false,
         shown + ": Title: \"日\" cannot be stored in the encoding its text is written in"},
        {{"show", "--bogus" + raw}, png, false, "quillet-cli: unknown option '--bogusa\\x1B[2J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Clears the file the case before left, which the case that expects a missing file depends
        // on.
        std::remove(dir_.File(raw).c_str());
        if (!c.bytes.empty()) Write(raw, c.bytes);
        // A copy, as the cases are constant. An argument is replaced only when it is NAME as a
        // whole.
        std::vector<std::string> args = c.args;
        for (std::string& arg : args)
            if (arg == "NAME") arg = dir_.File(raw);
        const RunResult run = Run(args);
        const std::string& stream = c.onStdout ? run.out : run.err;
        EXPECT_TRUE(Contains(stream, c.expected)) << stream;
        // Both streams are searched whatever the case expects, so that a raw control cannot slip
        // out on the stream that was not being compared.
        for (const std::string* output : {&run.out, &run.err}) {
            for (const char* forbidden :
                 {"\x1B", "\r", "\xFF", "\xC2\x9B", "\xE2\x80\xAE", "\xE2\x81\xA6"})
                EXPECT_FALSE(Contains(*output, forbidden)) << *output;
        }
    }
}

// Right-to-left texts use the bidirectional controls, and a text's reach ends with its line:
// plain output keeps them; JSON writes them as \u escapes, which read back as the same text.
TEST_F(quillet_cli, aTextKeepsItsBidirectionalControls) {
    // The text begins with U+202B and ends with U+202C, with four Hebrew letters of two bytes each
    // between them.
    const std::string text =
        "\xE2\x80\xAB\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\xE2\x80\xAC";  // RLE שלום PDF
    const std::string file = Write("rtl.png", PngWithTexts({{"Title", text}}));
    // The encoding is named so that the result does not depend on how the program would judge
    // these bytes by itself.
    const RunResult plain = Run({"show", "--encoding", "utf-8", file});
    EXPECT_TRUE(Contains(plain.out, "  Title          " + text + "\n")) << plain.out;
    const RunResult json = Run({"show", "--json", "--encoding", "utf-8", file});
    EXPECT_TRUE(Contains(json.out, "\\u202b\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\\u202c")) << json.out;
}

// --- exit status -----------------------------------------------------------------------------

// A rewrite in place leaves its copy beside the name it was given. Seen through a name in
// another folder, the damaged file cannot point at the copy, but says where one would lie.
TEST_F(quillet_cli, aDamagedFileWithOtherNamesSaysWhereACopyOfItWouldLie) {
    const std::string whole = PngWithTexts({{"Title", "old"}});
    // The last 20 bytes are the IEND chunk of 12 and 8 more from the end of the IDAT chunk, so the
    // file breaks off inside a chunk as a rewrite cut short would leave it.
    const std::string torn = whole.substr(0, whole.size() - 20);
    ASSERT_EQ(::mkdir(dir_.File("d1").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir_.File("d2").c_str(), 0755), 0);
    const std::string rewritten = Write("d1/a.png", torn);
    const std::string otherName = dir_.File("d2/b.png");
    // A hard link: both names lead to the same torn content and the same inode, but only d1 will
    // hold the copy.
    ASSERT_EQ(::link(rewritten.c_str(), otherName.c_str()), 0);
    // The same damage in a file with only one name. It shares the folder d2 with the link, so the
    // difference in the message must come from the number of names and not from the place.
    const std::string single = Write("d2/single.png", torn);
    struct stat status {};
    ASSERT_EQ(::stat(rewritten.c_str(), &status), 0);
    const std::string inode = std::to_string(status.st_ino);
    // The inode number in the name ties the copy to its file. It is read from the torn file after
    // that was made, so the name must be put together here and cannot be fixed in advance.
    const std::string copy = Write("d1/.QLT999999-copy" + inode + "-Ab12Cd", whole);
    const std::string elsewhere =
        "the file has other names: if a save that rewrote it through one "
        "of them was cut short, its whole earlier content is in a "
        ".QLT…-copy" +
        inode + "-… file in that name's folder";
    // Three views of the same damage: beside the copy its path is given; through the other name
    // only the pattern with the inode can be given; a file with a single name gets no hint at all.
    const struct {
        std::string file;
        std::string said;  // empty: nothing of a copy
    } cases[] = {
        {rewritten, "its whole earlier content is in " + copy},
        {otherName, elsewhere},
        {single, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        const RunResult run = Run({"show", test.file});
        EXPECT_EQ(run.exitCode, 1);
        if (test.said.empty()) {
            EXPECT_FALSE(Contains(run.err, "earlier content")) << run.err;
        } else {
            EXPECT_TRUE(Contains(run.err, test.said)) << run.err;
        }
        // The path of the copy may be printed only for the name beside it. For the other two files
        // it would claim something the program cannot see from their folder.
        if (test.file != rewritten) {
            EXPECT_FALSE(Contains(run.err, copy)) << run.err;
        }
    }
}

TEST_F(quillet_cli, exitStatusTellsSuccessFailureAndUsageErrors) {
    struct Case {
        std::vector<std::string> args;  // GOOD and MISSING stand for file paths
        int exitCode;
        std::string outStart;  // what stdout begins with
    };
    // Status 0 is success, 1 means at least one file failed while the others were still handled,
    // and 2 is a wrong command line. Among the latter are an option before the command, a
    // shortened option such as --keep, options that exclude each other such as --template with
    // --from, and a save with no file named.
    const Case cases[] = {
        {{"show", "GOOD"}, 0, "GOOD: "},
        {{"show", "--", "GOOD"}, 0, "GOOD: "},
        {{"set", "--no-backup", "GOOD"}, 0, ""},  // no --set: rewritten as it is
        {{"--help"}, 0, "Usage: quillet-cli"},
        {{"-h"}, 0, "Usage: quillet-cli"},
        {{"show", "--help"}, 0, "Usage: quillet-cli"},
        {{"--version"}, 0, "quillet-cli 0.1.0\n"},
        {{"show", "GOOD", "MISSING"}, 1, "GOOD: "},
        {{"set", "--set", "Title=x", "MISSING"}, 1, ""},
        {{}, 2, ""},
        {{"list", "GOOD"}, 2, ""},
        {{"--json", "GOOD"}, 2, ""},
        {{"show"}, 2, ""},
        {{"show", "--bogus", "GOOD"}, 2, ""},
        {{"show", "--no-backup", "GOOD"}, 2, ""},
        {{"show", "--all", "GOOD"}, 0, "GOOD: "},
        {{"set", "--from", "GOOD", "--no-backup", "GOOD"}, 0, ""},
        {{"set", "--json"}, 2, ""},
        {{"set", "--json", "GOOD", "--set", "Title=x", "GOOD"}, 2, ""},
        {{"set", "--json=GOOD", "--set", "Title=x"}, 2, ""},
        {{"set", "--from", "GOOD", "--json", "GOOD"}, 2, ""},
        {{"set", "--from"}, 2, ""},
        {{"set", "--from=", "GOOD"}, 2, ""},
        {{"set", "--all", "GOOD"}, 2, ""},
        {{"show", "--from", "GOOD", "GOOD"}, 2, ""},
        {{"show", "--template", "GOOD"}, 2, ""},
        {{"set", "--template", "--from", "GOOD", "GOOD"}, 2, ""},
        {{"set", "--json", "GOOD", "--template"}, 2, ""},
        {{"set", "--template"}, 2, ""},
        {{"set", "--set"}, 2, ""},
        {{"set", "--set", "Title", "GOOD"}, 2, ""},
        {{"set", "--set=Title =x", "GOOD"}, 2, ""},
        {{"set", "--set", "Ti  tel=x", "GOOD"}, 2, ""},
        {{"set", "--keep", "Title", "GOOD"}, 2, ""},
        {{"set", "--from", "GOOD", "--from", "GOOD", "GOOD"}, 2, ""},
        {{"set", "--from=GOOD", "--from", "GOOD", "GOOD"}, 2, ""},
        {{"set", "--json", "GOOD", "--json=GOOD"}, 2, ""},
        {{"show", "--json=x", "GOOD"}, 2, ""},
        {{"show", "--all=", "GOOD"}, 2, ""},
        {{"set", "--keep-time=yes", "GOOD"}, 2, ""},
        {{"show", "--keep-time", "GOOD"}, 2, ""},
        {{"set", "--set", "Title=x"}, 2, ""},
    };
    const std::string good = Write("good.png", PngWithTexts({{"Title", "kept"}}));
    // Taken once, before the loop, although some cases save this file. It stays a valid reference
    // because those cases rewrite the file as it is or take the texts from itself; a case that
    // succeeds in changing it would break the later checks.
    const std::string goodBytes = ReadFileBytes(good);
    for (const Case& c : cases) {
        std::vector<std::string> args;
        std::string shown;
        for (const std::string& arg : c.args) {
            // Only a whole argument is replaced, so --json=GOOD goes out literally. That does no
            // harm where the command line is refused, but a case expected to succeed must give the
            // path as an argument of its own.
            args.push_back(arg == "GOOD"      ? good
                           : arg == "MISSING" ? dir_.File("missing.png")
                                              : arg);
            // The trace keeps the placeholders, so a failing case reads the same as its line in
            // the table.
            shown += " " + arg;
        }
        SCOPED_TRACE("quillet-cli" + shown);
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        std::string outStart = c.outStart;
        if (outStart.rfind("GOOD", 0) == 0) outStart.replace(0, 4, good);
        // Compares just the beginning. An empty outStart matches any output, so those cases make
        // no claim here; for status 2 the check below demands that nothing was printed.
        EXPECT_EQ(run.out.substr(0, outStart.size()), outStart);
        if (c.exitCode == 2) {
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(Contains(run.err, "Usage: quillet-cli")) << run.err;
            EXPECT_EQ(ReadFileBytes(good), goodBytes);
            // Relies on the successful saves in the table passing --no-backup. A new one without
            // it would leave good.pn_ behind and fail the usage errors listed after it.
            EXPECT_EQ(ReadFileBytes(dir_.File("good.pn_")), "");
        }
    }
}

}  // namespace
