// quillet-cli's parts called in-process: the argument parser, the JSON reader of set --json
// and the \xNN escapes. The end-to-end tests run the program; these tables show a fault in the
// part that has it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/byte_escapes.h"
#include "cli/chunk_format.h"
#include "cli/json_input.h"
#include "cli/show_command.h"
#include "loading/mapped_read.h"
#include "platform/file_faults.h"
#include "png_builder.h"

namespace {

using cli::Command;
using cli::ParseArguments;

// --- the argument parser -----------------------------------------------------------------------

std::string Joined(const std::vector<std::string>& args) {
    std::string joined = "quillet-cli";
    for (const std::string& arg : args) joined += " " + arg;
    return joined;
}

// Each row is one refused command line, without the program name. Some rows break two rules and so
// fix which one is reported: set --from lacks both a value and a FILE, and the value is what the
// message names.
TEST(ParseArguments, refusesWhatIsNoCommandLineSayingWhy) {
    const std::string kKeywordRule =
        "(a keyword is 1 to 79 printable Latin-1 characters, with no space at either end and "
        "none doubled)";
    // Options with a value appear both as two words and with an equals sign, because both
    // spellings must reach the same checks. In the --keep and --remove rows, Café comes once as
    // UTF-8 (C3 A9) and once as the single Latin-1 byte E9; the two still count as one keyword,
    // and the message quotes the bytes given to --keep.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "missing command"},
        {{"list", "a.png"}, "unknown command 'list'"},
        {{"--json", "a.png"}, "unknown option '--json'"},
        {{"show"}, "missing FILE"},
        {{"show", "--bogus", "a.png"}, "unknown option '--bogus'"},
        {{"show", "--no-backup", "a.png"}, "option --no-backup does not apply to show"},
        {{"show", "--from", "a.png", "b.png"}, "option --from does not apply to show"},
        {{"show", "--template", "a.png"}, "option --template does not apply to show"},
        {{"show", "--keep-time", "a.png"}, "option --keep-time does not apply to show"},
        {{"set", "--all", "a.png"}, "option --all does not apply to set"},
        {{"set", "--from", "a.png", "--from=a.png", "a.png"}, "--from given twice"},
        {{"set", "--from=a.png", "--from", "a.png", "a.png"}, "--from given twice"},
        {{"set", "--json", "a.png", "--json", "a.png"}, "--json given twice"},
        {{"set", "--json", "a.png", "--json=a.png"}, "--json given twice"},
        {{"show", "--json=x", "a.png"}, "option --json takes no value"},
        {{"show", "--all=", "a.png"}, "option --all takes no value"},
        {{"set", "--no-backup=1", "a.png"}, "option --no-backup takes no value"},
        {{"set", "--keep-time=yes", "a.png"}, "option --keep-time takes no value"},
        {{"set", "--json"}, "--json needs TEXTS.json (- for standard input)"},
        {{"set", "--from"}, "--from needs SOURCE.png"},
        {{"set", "--from=", "a.png"}, "--from needs SOURCE.png"},
        {{"set", "--json=a.json", "--set", "Title=x"},
         "--json cannot be combined with --set, --from, --from-all or --template"},
        {{"set", "--from", "a.png", "--json", "a.json"},
         "--json cannot be combined with --set, --from, --from-all or --template"},
        {{"set", "--json", "a.json", "--template"},
         "--json cannot be combined with --set, --from, --from-all or --template"},
        {{"set", "--template", "--from", "a.png", "a.png"},
         "--template cannot be combined with --from"},
        {{"set", "--template"}, "missing FILE"},
        {{"set", "--set"}, "--set needs KEYWORD=TEXT"},
        {{"set", "--set", "Title", "a.png"}, "--set 'Title' is not of the form KEYWORD=TEXT"},
        {{"set", "--set= Title=x", "a.png"},
         "--set ' Title=x': the keyword starts with a space " + kKeywordRule},
        {{"set", "--set", "Ti  tle=x", "a.png"},
         "--set 'Ti  tle=x': the keyword holds two spaces side by side " + kKeywordRule},
        {{"set", "--set", "=x", "a.png"}, "--set '=x': the keyword is empty " + kKeywordRule},
        {{"set", "--keep", "Title", "a.png"}, "--keep needs --strip"},
        {{"set", "--strip", "--keep", "Memo", "--remove", "Memo", "a.png"},
         "--keep Memo cannot be combined with --remove of the same keyword"},
        {{"set", "--strip", "--keep=Caf\xC3\xA9", "--remove", "Caf\xE9", "a.png"},
         "--keep Caf\xC3\xA9 cannot be combined with --remove of the same keyword"},
        {{"set", "--from-all", "b.png", "--from", "b.png", "a.png"},
         "--from-all cannot be combined with --from or --template"},
        {{"set", "--from-all", "b.png", "--strip", "--keep", "Title", "a.png"},
         "--from-all cannot be combined with --remove or --keep (--set KEYWORD= leaves a keyword "
         "out)"},
        {{"set", "--from-all", "b.png", "--itxt", "a.png"},
         "--from-all cannot be combined with --recode or --itxt"},
        {{"set", "--set", "Title=x"}, "missing FILE"},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(Joined(args));
        // The whole message is compared, so a change of wording in the parser has to be made here
        // too.
        EXPECT_EQ(ParseArguments(args).error, error);
    }
}

TEST(ParseArguments, describesTheWorkOfAGoodCommandLine) {
    struct Case {
        std::vector<std::string> args;
        Command command;
        std::vector<std::string> files;
    };
    // --help wins over the command before it and drops the file after it. A lone - is kept as a
    // file name, after -- the word --all is a file and no option, and set --json needs no FILE.
    const Case cases[] = {
        {{"--help"}, Command::Help, {}},
        {{"-h"}, Command::Help, {}},
        {{"show", "--help", "a.png"}, Command::Help, {}},
        {{"--version"}, Command::Version, {}},
        {{"show", "a.png", "-"}, Command::Show, {"a.png", "-"}},
        {{"show", "--", "--all"}, Command::Show, {"--all"}},
        {{"set", "--no-backup", "a.png"}, Command::Set, {"a.png"}},
        {{"set", "--json", "-"}, Command::Set, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const cli::ParseResult parsed = ParseArguments(c.args);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.arguments.command, c.command);
        EXPECT_EQ(parsed.arguments.files, c.files);
    }
    // The assignments test where the words are cut. creationtime=a=b splits at its first equals
    // sign and leaves a=b as the text; --set=TITLE= is cut after --set and again after TITLE,
    // which leaves an empty text and is no error.
    const cli::Arguments set =
        ParseArguments({"set", "--keep-time", "--no-backup", "--from", "-", "--set",
                        "creationtime=a=b", "--set=TITLE=", "x.png"})
            .arguments;
    EXPECT_TRUE(set.keepTime);
    EXPECT_FALSE(set.backup);
    EXPECT_EQ(set.from, "-");
    ASSERT_EQ(set.assignments.size(), 2u);
    // The slot is found without regard to case: creationtime gives 3 and TITLE gives 0, the same
    // index at which the JSON test below finds title.
    EXPECT_EQ(set.assignments[0].slot, 3);
    EXPECT_EQ(set.assignments[0].text, "a=b");
    EXPECT_EQ(set.assignments[1].slot, 0);
    EXPECT_EQ(set.assignments[1].text, "");
    const cli::Arguments show = ParseArguments({"show", "--all", "--json", "a.png"}).arguments;
    EXPECT_TRUE(show.all);
    EXPECT_TRUE(show.json);
}

// --- the \xNN escapes --------------------------------------------------------------------------

TEST(ByteEscapes, readBackWhatIsWrittenAndTakeEveryOtherBackslashAsItself) {
    struct Case {
        std::string utf8;   // as read from JSON
        std::string bytes;  // the file name it gives
    };
    // Hex digits count in either case. The result of an escape is not read again: \x5Cx41 gives a
    // backslash followed by x41, not the letter A. Too few digits, a G among them or a backslash
    // at the end leave the characters as they are, so a path such as C:\x passes unchanged.
    const Case cases[] = {
        {"plain.png", "plain.png"}, {R"(\x93\xFA.png)", "\x93\xFA.png"},
        {R"(\x5a\x5A)", "ZZ"},      {R"(\x5Cx41)", R"(\x41)"},
        {R"(C:\x)", R"(C:\x)"},     {R"(\x4)", R"(\x4)"},
        {R"(\xG1)", R"(\xG1)"},     {R"(a\)", R"(a\)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cli::UnescapedBytes(c.utf8), c.bytes);
    }
    // The text is C:\x41 \y: the backslash at index 2 is followed by x and two hex digits, the one
    // at 7 by a plain y.
    const std::u16string units = u"C:\\x41 \\y";
    EXPECT_TRUE(cli::StartsEscape(units, 2));
    EXPECT_FALSE(cli::StartsEscape(units, 7));
    // Only a backslash that would read back as an escape is written as \x5C, so the one before y
    // stays. The next line undoes this and turns a \x41 that was not protected into A.
    EXPECT_EQ(cli::EscapedUtf8(units), "C:\\x5Cx41 \\y");
    EXPECT_EQ(cli::UnescapedUtf16(u"C:\\x5Cx41 \\x41"), u"C:\\x41 A");
}

// --- the JSON of set --json --------------------------------------------------------------------

class JsonInput : public ::testing::Test {
  protected:
    // The reader takes a path, so the JSON goes through a real file. It returns true for JSON it
    // refuses as well, as the number test relies on; the refusal is in the error of the edits,
    // which the caller has to check.
    cli::JsonEdits Read(const std::string& json) {
        const std::string path = dir_.File("texts.json");
        WriteFileBytes(path, json);
        cli::JsonEdits edits;
        EXPECT_TRUE(cli::ReadJsonEdits(path, edits, TextEncoding::ShiftJis));
        return edits;
    }
    TempDir dir_;
};

TEST_F(JsonInput, takesFilesAndTheChangeOfEachKeyword) {
    // The file name is escaped twice: the JSON string a\\x93.png parses to a\x93.png, whose escape
    // then becomes the single byte 93 hex. The fields result and other are ignored.
    const cli::JsonEdits read =
        Read(R"([{"file":"a\\x93.png","texts":{"title":"new\r\nline","Author":null,"Comment":"",)"
             R"("parameters":"p\r\n","prompt":null},"result":"ok","other":["x"]},)"
             R"({"file":"b.png","texts":{}}])");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.edits.size(), 2u);
    const cli::JsonEdit& a = read.edits[0];
    EXPECT_EQ(a.file, "a\x93.png");
    EXPECT_EQ(a.changes[0].action, SlotAction::Set);
    EXPECT_EQ(a.changes[0].bytes, "new\r\r\nline");  // held as loaded: a CR before each LF
    EXPECT_EQ(a.keys[0], "title");
    // Three cases are kept apart: null removes a keyword, an empty string sets an empty text, and
    // a keyword that is not mentioned, as in slot 2, is kept.
    EXPECT_EQ(a.changes[1].action, SlotAction::Remove);
    EXPECT_EQ(a.changes[8].action, SlotAction::Set);
    EXPECT_EQ(a.changes[8].bytes, "");
    EXPECT_EQ(a.changes[2].action, SlotAction::Keep);
    // Other keywords, exactly as given: an empty text removes one.
    ASSERT_EQ(a.others.size(), 2u);
    // Other keywords skip the line end conversion seen above, so p\r\n stays as it is, and a null
    // arrives as an empty text.
    EXPECT_EQ(a.others[0].keyword, u"parameters");
    EXPECT_EQ(a.others[0].text, u"p\r\n");
    EXPECT_EQ(a.others[1].keyword, u"prompt");
    EXPECT_EQ(a.others[1].text, u"");
    EXPECT_EQ(read.edits[1].file, "b.png");
}

TEST_F(JsonInput, refusesANumberPastWhatADoubleHoldsWithItsPlace) {
    // Any field may hold a number, also one that is ignored.
    const cli::JsonEdits read = Read(R"([{"file":"a.png","texts":{},"size":1e999}])");
    // Column 40 is the last digit of 1e999, with the opening bracket as column 1.
    EXPECT_EQ(read.error,
              "not valid JSON: parse error at line 1, column 40: number overflow parsing '1e999'");
    // The file and texts of the entry stand before the bad number, yet no edit is handed on: JSON
    // with an error gives no partial result.
    EXPECT_TRUE(read.edits.empty());
}

// A compressed text past the file's budget is named as such, with the size it is stored in.
TEST(FormatChunk, aTextPastTheFilesBudgetSaysSoAndItsStoredSize) {
    TextChunk chunk;
    chunk.kind = TextKind::zTXt;
    chunk.keyword = "Bomb";
    chunk.compressed = true;
    chunk.status = TextChunk::Status::TooLarge;
    chunk.pastFileBudget = true;
    chunk.storedSize = 16321;
    const std::string words =
        "the file's compressed texts inflate to more than 64 MiB in all (this one from 16321 "
        "compressed bytes)";
    EXPECT_EQ(cli::FormatChunkPlain(chunk, TextEncoding::Utf8),
              "  zTXt  Bomb  not shown: " + words + "\n");
    EXPECT_NE(cli::FormatChunkJson(chunk, TextEncoding::Utf8).find("\"reason\":\"" + words + "\""),
              std::string::npos);
}

// --- show --all of a damaged file ------------------------------------------------------------

std::string ShowOutput(const std::vector<std::string>& args) {
    const cli::ParseResult parsed = ParseArguments(args);
    EXPECT_EQ(parsed.error, "");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = cli::RunShow(parsed.arguments);
    std::fflush(stdout);
    // The captured errors are dropped, but the call is needed to end the capture. The status is
    // checked after both captures have ended, because a failure printed during one would be caught
    // with the output.
    testing::internal::GetCapturedStderr();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1) << output;  // a damaged file fails the run
    return output;
}

// A damaged file is listed from what its load read (a mapped file's list of its chunks, or the
// bytes read), which gives what a fresh read of it would; it is never opened a second time.
TEST(ShowDamaged, listsTheFileFromWhatItsLoadReadWithoutReadingItAgain) {
    // Bytes begins with the 8 byte PNG signature. Without it the tail is bare chunks that can
    // follow head, so the joined file has one signature.
    const std::string tail = PngBuilder().IDAT().IEND().Bytes().substr(8);
    const std::string head = PngBuilder().IHDR().Text("Title", "kept").Bytes();
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cut falls 10 bytes past head, after the 8 bytes of the IDAT's length and type and 2
    // more, so the chunk announces more than the file holds. The count of 8 given with Author
    // keeps the NUL between keyword and text, where a plain literal would end.
    const Case cases[] = {
        {"a text chunk's CRC",
         head +
             PngBuilder().ChunkWithBadCRC("tEXt", std::string("Author\0x", 8)).Bytes().substr(8) +
             tail},
        {"cut in a chunk", (head + tail).substr(0, head.size() + 10)},
        {"stray bytes after IEND", head + tail + "xyz"},
    };
    TempDir dir;
    const std::string path = dir.File("damaged.png");
    // The load way is a setting of the whole process. It is saved here and put back after each
    // case, or later tests would run with whichever way was set last.
    const LoadWay way = CurrentLoadWay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, c.bytes);
        std::string outputs[2][2];  // [read, mapped][plain, JSON]
        for (int mapped = 0; mapped < 2; ++mapped) {
            SetLoadWay(mapped != 0 ? LoadWay::Map : LoadWay::ReadAll);
            int opens = 0;
            // The hook counts opens for reading and returns 0 to let the operation go on. It holds
            // a reference to opens, so it has to be taken out before that variable goes out of
            // scope.
            platform::SetFaultHook([&](platform::FileOp op, const std::string&) {
                opens += op == platform::FileOp::OpenRead ? 1 : 0;
                return 0;
            });
            outputs[mapped][0] = ShowOutput({"show", "--all", path});
            outputs[mapped][1] = ShowOutput({"show", "--all", "--json", path});
            platform::SetFaultHook(nullptr);
            EXPECT_EQ(opens, 2) << "once for each of the two runs";
        }
        SetLoadWay(way);
        EXPECT_NE(outputs[0][0].find("damaged"), std::string::npos) << outputs[0][0];
        EXPECT_NE(outputs[0][0].find("kept"), std::string::npos) << outputs[0][0];
        EXPECT_EQ(outputs[1][0], outputs[0][0]);
        EXPECT_EQ(outputs[1][1], outputs[0][1]);
    }
}

}  // namespace
