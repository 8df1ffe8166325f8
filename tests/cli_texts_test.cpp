// End-to-end tests of quillet-cli's commands for all text chunks: show --all, set --from and
// set --json.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_scratch_test.h"
#include "editing/cquillet.h"
#include "generated_image.h"
#include "png_builder.h"

namespace {

using namespace std::string_literals;

// Builds a whole zTXt chunk: the keyword, the NUL that ends it, a compression method byte of 0,
// then the stream as given. The stream is not deflated here, so a test can pass one that is cut
// short, garbled or followed by extra bytes.
std::string Ztxt(const std::string& keyword, const std::string& stream) {
    // The s suffix keeps both NULs: as a plain literal the string would end at the first one and
    // add nothing.
    return ChunkBytes("zTXt", keyword + "\0\0"s + stream);
}

// Builds an iTXt chunk in the field order the PNG format lays down: keyword, compression flag,
// method 0, language, translated keyword, text. The text is given unpacked and deflated here when
// the flag is set, so flag and data agree; a chunk that is to be wrong is spelled out with
// ChunkBytes instead.
std::string Itxt(const std::string& keyword, bool compressed, const std::string& language,
                 const std::string& translated, const std::string& text) {
    // The flag is a string of one byte rather than a char so that both branches join the
    // concatenation alike; the s suffix is what keeps the "\0" from being empty.
    return ChunkBytes("iTXt", keyword + '\0' + (compressed ? "\1"s : "\0"s) + '\0' + language +
                                  '\0' + translated + '\0' + (compressed ? Deflated(text) : text));
}

// Serves two ends: it builds input, and it is the needle looked for in a saved file. A match there
// proves the keyword, the separator and the text byte for byte, not just that the text occurs
// somewhere.
std::string TextChunk(const std::string& keyword, const std::string& text) {
    return ChunkBytes("tEXt", keyword + '\0' + text);
}

// std::string::find compares by length, not up to a NUL, so the needle may be a binary chunk with
// NULs inside.
bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// A writer on its own end of a named pipe, started in a child process: `head`, then `filler`
// again and again until the reader goes (when `endless`), else `head` alone. Ended with the
// object, whatever it is doing then.
class PipeWriter {
  public:
    // Returns in the parent as soon as the child exists, before anything is written. Opening the
    // pipe for writing blocks until a reader opens it, so doing that in the test itself would hang
    // it before it could start the command that reads.
    PipeWriter(const std::string& fifo, const std::string& head, const std::string& filler,
               bool endless) {
        // From here two processes run this constructor. The parent leaves with the child's pid, or
        // with -1 if the fork failed; the child goes on and must end in _exit, or it would return
        // into the test and run the rest of it a second time, exit handlers and buffered output
        // included.
        pid_ = ::fork();
        if (pid_ != 0) return;
        ::signal(SIGPIPE, SIG_IGN);  // a write after the reader went fails instead
        // Waits here until the command opens the pipe. If it never does, the child stays in this
        // call until the destructor kills it.
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        // The test is >= 0 and not > 0 because the head may be empty, as in the case of endless
        // zeros: writing 0 bytes must still let the filler loop start.
        bool ok = fd >= 0 && ::write(fd, head.data(), head.size()) >= 0;
        while (ok && endless) ok = ::write(fd, filler.data(), filler.size()) >= 0;
        ::_exit(0);
    }
    // Kills first and waits second: an endless writer, or one still blocked in open, would not end
    // by itself and the wait would hang. The wait then reaps the child so that no zombie is left
    // behind.
    ~PipeWriter() {
        // Guards the kill below: after a failed fork pid_ is -1, and kill(-1, SIGKILL) would go to
        // every process the user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // A copy would hold the same pid, and its destructor would signal and wait for a child that is
    // already reaped, whose number the system may have given to another process.
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

  private:
    // The child's pid in the test process. Zero or less means there is nothing to end.
    pid_t pid_ = -1;
};

// Adds nothing to CliScratchTest; it gives these tests a suite name of their own.
class quillet_cli_texts : public CliScratchTest {};

// --- show --all ------------------------------------------------------------------------------

TEST_F(quillet_cli_texts, showAllListsEveryTextChunkInFileOrder) {
    // One chunk and what both layouts must print for it. Keeping the three together lets the loop
    // below build the file and the two expected outputs in the same order.
    struct Case {
        std::string chunk;
        std::string plain;  // its lines in the plain layout
        std::string json;   // its object in "chunks"
    };
    // A good stream, cut by 6 bytes in its case below. A zlib stream ends with a 4-byte checksum,
    // so the cut takes that and the last 2 bytes of the deflated data.
    const std::string truncated = Deflated("a text long enough to be cut short");
    const Case cases[] = {
        {TextChunk("Title", "\x93\xFA\x96\x7B\nline two\r"),  // the ten keywords: code page 932
         "  tEXt  Title\n        日本\n        line two\\r\n",
         R"({"kind":"tEXt","keyword":"Title","compressed":false,"status":"ok","text":"日本\nline two\r"})"},
        {TextChunk("parameters", "caf\xE9 \x85\x1B[2J C:\\x41"),  // others: Latin-1 without C1
         "  tEXt  parameters\n        café \\x85\\x1B[2J C:\\x5Cx41\n",
         R"({"kind":"tEXt","keyword":"parameters","compressed":false,"status":"ok","text":"café \\x85\u001b[2J C:\\x5Cx41"})"},
        {Ztxt("Comment", Deflated("compressed\nwords")),
         "  zTXt  Comment\n        compressed\n        words\n",
         R"({"kind":"zTXt","keyword":"Comment","compressed":true,"status":"ok","text":"compressed\nwords"})"},
        {Itxt("Description", false, "de", "Beschreibung", "Grüße\n"),
         "  iTXt  Description  (language de, translated keyword Beschreibung)\n        Grüße\n\n",
         R"({"kind":"iTXt","keyword":"Description","language":"de","translatedKeyword":"Beschreibung","compressed":false,"status":"ok","text":"Grüße\n"})"},
        {Itxt("XML:com.adobe.xmp", true, "", "", "<x:xmpmeta/>\xFF\xC2\x9B"),
         "  iTXt  XML:com.adobe.xmp  (compressed)\n        <x:xmpmeta/>\\xFF\\xC2\\x9B\n",
         R"({"kind":"iTXt","keyword":"XML:com.adobe.xmp","language":"","translatedKeyword":"","compressed":true,"status":"ok","text":"<x:xmpmeta/>\\xFF\u009b"})"},
        {Ztxt("Warning", "\x78\x9cgarbage"),
         "  zTXt  Warning  damaged: the compressed text is damaged (invalid block type)\n",
         R"j({"kind":"zTXt","keyword":"Warning","compressed":true,"status":"damaged","reason":"the compressed text is damaged (invalid block type)"})j"},
        {Ztxt("cut", truncated.substr(0, truncated.size() - 6)),
         "  zTXt  cut  damaged: the compressed text ends early\n",
         R"({"kind":"zTXt","keyword":"cut","compressed":true,"status":"damaged","reason":"the compressed text ends early"})"},
        {Ztxt("tail", Deflated("x") + "yz"),
         "  zTXt  tail  damaged: 2 bytes follow the end of the compressed text\n",
         R"({"kind":"zTXt","keyword":"tail","compressed":true,"status":"damaged","reason":"2 bytes follow the end of the compressed text"})"},
        {Ztxt("Source", Deflated(std::string(std::size_t{32} << 20, '\0'))),  // a zip bomb
         "  zTXt  Source  not shown: the text inflates to more than 16 MiB\n",
         R"({"kind":"zTXt","keyword":"Source","compressed":true,"status":"tooLarge","reason":"the text inflates to more than 16 MiB"})"},
        {ChunkBytes("zTXt", "method\0\1"s + Deflated("x")),
         "  zTXt  method  damaged: unknown compression method 1\n",
         R"({"kind":"zTXt","keyword":"method","compressed":true,"status":"damaged","reason":"unknown compression method 1"})"},
        {ChunkBytes("iTXt", "Software\0\0\0en\0no end"s),
         "  iTXt  Software  damaged: the translated keyword does not end inside the chunk\n",
         R"({"kind":"iTXt","keyword":"Software","compressed":false,"status":"damaged","reason":"the translated keyword does not end inside the chunk"})"},
        {PngBuilder().ChunkWithBadCRC("tEXt", "crc\0x"s).Bytes().substr(8),
         "  tEXt  crc  damaged: the chunk's CRC does not match\n",
         R"({"kind":"tEXt","keyword":"crc","compressed":false,"status":"damaged","reason":"the chunk's CRC does not match"})"},
        {ChunkBytes("tEXt", "no keyword end"),
         "  tEXt    damaged: the keyword does not end inside the chunk\n",
         R"({"kind":"tEXt","keyword":"","compressed":false,"status":"damaged","reason":"the keyword does not end inside the chunk"})"},
        {TextChunk("Author", ""), "  tEXt  Author\n",
         R"({"kind":"tEXt","keyword":"Author","compressed":false,"status":"ok","text":""})"},
    };
    // 8 bits a sample and colour type 2, three samples a pixel, give the "24 bits True Color" in
    // the heading expected below.
    PngBuilder png;
    png.IHDR(640, 480, 8, 2);
    std::string plain;
    std::string json;
    // Adds each row's chunk and its expected lines in one pass, so the expected order is the order
    // in the file, whatever the chunk's kind or keyword.
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        // Rows 0 to 2 end up before the image data and the others after it.
        if (index == 3) png.IDAT();  // text chunks on both sides of the image data
        png.Raw(cases[index].chunk);
        plain += cases[index].plain;
        // Puts the comma before all objects but the first, which leaves a valid JSON list without
        // a trailing comma.
        json += (index > 0 ? "," : "") + cases[index].json;
    }
    const std::string photo = Write("photo.png", png.IEND().Bytes());

    const RunResult run = Run({"show", "--all", photo});
    // Damaged and oversized text chunks are reported within the listing and do not make the run
    // fail: the image itself loads, so the exit code stays 0 and nothing goes to standard error.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, photo + ": 640x480 / 24 bits True Color / Interlace:None\n" + plain);

    const RunResult runJson = Run({"show", "--all", "--json", photo});
    EXPECT_EQ(runJson.exitCode, 0) << runJson.err;
    // The ten are read from every kind: Comment from its zTXt, Description from its iTXt.
    EXPECT_TRUE(Contains(
        runJson.out,
        R"(,"texts":{"Title":"日本\nline two\r","Comment":"compressed\nwords","Description":"Grüße\n"},)"))
        << runJson.out;
    // The chunk list, an empty metadata list and the brackets that close the entry and the outer
    // list. Comparing the end of the output proves the list is complete and that nothing follows
    // it.
    const std::string end = ",\"chunks\":[" + json + "],\"metadata\":[]}\n]\n";
    // Has to stop the test on failure: with a shorter output the subtraction in the next line
    // would wrap round to a huge offset and substr would throw.
    ASSERT_GE(runJson.out.size(), end.size());
    EXPECT_EQ(runJson.out.substr(runJson.out.size() - end.size()), end);
}

// Covers plain show, without --all, where a managed keyword has no readable copy at all. The note
// must give the reason and warn that a save which changes the keyword drops the chunk.
TEST_F(quillet_cli_texts, showSaysWhyAKeywordOnlyInUnreadableChunksShowsNothing) {
    // No tEXt stands beside these copies: a note that a tEXt is shown would be untrue.
    const std::string bomb(std::size_t{20} << 20, 'x');
    // The 20 MiB text is over the 16 MiB limit in both kinds of chunk. The last row holds two
    // unreadable copies of one keyword and expects a note for either, in file order, each with its
    // own reason.
    const struct {
        std::string chunks;
        std::string notes;
    } cases[] = {
        {Ztxt("Comment", Deflated(bomb)),
         "  Note: Comment's zTXt chunk is not shown: the text inflates to more than 16 MiB; a save "
         "that changes Comment drops it.\n"},
        {Itxt("Title", true, "", "", bomb),
         "  Note: Title's iTXt chunk is not shown: the text inflates to more than 16 MiB; a save "
         "that changes Title drops it.\n"},
        {Ztxt("Warning", "\x78\x9cgarbage") + ChunkBytes("iTXt", "Warning\0\0\0en\0no end"s),
         "  Note: Warning's zTXt chunk is damaged: the compressed text is damaged (invalid block "
         "type); a save that changes Warning drops it.\n"
         "  Note: Warning's iTXt chunk is damaged: the translated keyword does not end inside the "
         "chunk; a save that changes Warning drops it.\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.notes);
        const std::string photo = Write(
            "photo.png", PngBuilder().IHDR(8, 8, 8, 2).Raw(test.chunks).IDAT().IEND().Bytes());
        const RunResult run = Run({"show", photo});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The whole output is compared, so a note too many, or a line that shows the keyword with
        // an empty text, fails the test.
        EXPECT_EQ(run.out, photo + ": 8x8 / 24 bits True Color / Interlace:None\n" + test.notes);
    }
}

// The bad file is named first on purpose: if the command stopped at it, the good file's entry
// would be missing from the output.
TEST_F(quillet_cli_texts, showAllReportsAFileThatDoesNotLoadAndGoesOn) {
    const std::string notPng = Write("note.png", "hello, this is not a picture at all");
    const std::string photo =
        Write("photo.png", PngBuilder().IHDR().Text("Title", "t").IDAT().IEND().Bytes());
    const RunResult run = Run({"show", "--all", "--json", notPng, photo});
    // One file that fails to load sets the exit code for the run, even though the next one is read
    // and listed.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, notPng + ": PNGファイルではありません。 (NotPNG: not a PNG file)\n");
    // The file that failed still gets an entry, with its result and all its lists empty, so a
    // reader of the JSON finds an entry for it and the same fields as for a good file.
    EXPECT_TRUE(Contains(
        run.out,
        R"("result":"NotPNG","info":"","texts":{},"otherTextChunks":[],"repeatedTextChunks":[],"other":[],"chunks":[],"metadata":[]},)"))
        << run.out;
    EXPECT_TRUE(Contains(run.out, R"("chunks":[{"kind":"tEXt","keyword":"Title",)")) << run.out;
}

TEST_F(quillet_cli_texts, showAllListsWhatItCanFrameOfADamagedFile) {
    // A managed Title whose CRC does not match; bytes after IEND, a whole chunk and then 7 that
    // are no chunk. Neither loads, and each is still listed as far as it can be framed.
    const std::string badCrc = Write("crc.png", PngBuilder()
                                                    .IHDR()
                                                    .ChunkWithBadCRC("tEXt", "Title\0t"s)
                                                    .Text("Author", "a")
                                                    .IDAT()
                                                    .IEND()
                                                    .Bytes());
    // Comment is 12 bytes of data and 12 of chunk framing, 24 in all, so with the 7 loose bytes 31
    // follow IEND. The chunk runs from byte 86 to 110, which is where the loose bytes are said to
    // begin.
    const std::string stray = Write("stray.png", PngBuilder()
                                                     .IHDR()
                                                     .Text("Title", "t")
                                                     .IDAT()
                                                     .IEND()
                                                     .Text("Comment", "late")
                                                     .Raw("1234567")
                                                     .Bytes());
    const RunResult plain = Run({"show", "--all", badCrc, stray});
    // The texts are listed, but the files did not load, and the exit code tells that apart from a
    // good run.
    EXPECT_EQ(plain.exitCode, 1);
    // One line of error for each of the two files: the damage is told once, not again for each
    // chunk.
    EXPECT_EQ(std::count(plain.err.begin(), plain.err.end(), '\n'), 2) << plain.err;
    // Byte 33 is where the first chunk after IHDR starts: 8 bytes of signature and 25 of IHDR,
    // which are 13 of data and 12 of framing. The readable Author is listed although the chunk
    // before it is damaged.
    EXPECT_EQ(plain.out,
              badCrc +
                  ": damaged: a CRC does not match: the file may be damaged; the tEXt \"Title\" "
                  "chunk at byte 33\n"
                  "  tEXt  Title  damaged: the chunk's CRC does not match\n"
                  "  tEXt  Author\n"
                  "        a\n" +
                  stray +
                  ": damaged: the chunks do not fill the file exactly; 7 bytes from byte 110 on, "
                  "after the end of the image (the IEND chunk), are no chunk\n"
                  "  tEXt  Title\n"
                  "        t\n"
                  "  tEXt  Comment\n"
                  "        late\n"
                  "  after IEND: 31 bytes: 1 whole chunk (tEXt); 7 bytes from byte 110 on, after "
                  "the end of the image (the IEND chunk), are no chunk\n");
    // The run lists the texts itself: it sends nobody to the command just run.
    EXPECT_EQ(plain.err.find("show --all"), std::string::npos) << plain.err;
    // The sentence that takes the place of that hint; it says that the texts which could be read
    // are being listed.
    EXPECT_NE(plain.err.find("読み取れたテキストを一覧しています。"), std::string::npos)
        << plain.err;
    const RunResult json = Run({"show", "--all", "--json", badCrc, stray});
    EXPECT_EQ(json.exitCode, 1);
    // The fields for managed texts stay empty because the file did not load, even for the readable
    // Author. The chunk list is filled on its own, so both texts still appear there.
    EXPECT_TRUE(Contains(
        json.out,
        R"("result":"BadCRC","info":"","texts":{},"otherTextChunks":[],"repeatedTextChunks":[],)"
        R"("other":[],)"
        R"("chunks":[{"kind":"tEXt","keyword":"Title","compressed":false,"status":"damaged",)"
        R"("reason":"the chunk's CRC does not match"},{"kind":"tEXt","keyword":"Author",)"
        R"("compressed":false,"status":"ok","text":"a"}],"metadata":[]})"))
        << json.out;
    // The late Comment is found twice: in the chunk list with its text, and by its type in
    // afterIEND. The 7 bytes that form no chunk are counted in the 31 bytes and described in the
    // framing field.
    EXPECT_TRUE(Contains(
        json.out, R"({"kind":"tEXt","keyword":"Comment","compressed":false,"status":"ok",)"
                  R"("text":"late"}],"metadata":[],"afterIEND":{"bytes":31,"chunks":["tEXt"]},)"
                  R"("framing":"7 bytes from byte 110 on, after the end of the image (the IEND )"
                  R"(chunk), are no chunk"})"
                  "\n]"))
        << json.out;
}

TEST_F(quillet_cli_texts, showAllReadsEveryPngSuiteImageAsShowDoes) {
    // Real files from other encoders: zTXt, iTXt in Japanese and others, all well formed.
    std::vector<std::string> args{"show", "--all"};
    // The directory is read in no particular order, so the paths are sorted before use.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUILLET_TEST_DATA) + "/pngsuite"))
        args.push_back(entry.path().string());
    // Starts at the third element: the command and its option must stay in front of the file
    // names.
    std::sort(args.begin() + 2, args.end());
    const RunResult all = Run(args);
    // Removes --all and leaves the same files in the same order, so that the two runs can be
    // compared line by line.
    args.erase(args.begin() + 1);
    const RunResult plain = Run(args);
    EXPECT_EQ(all.exitCode, plain.exitCode);
    // The same files fail to load, with the same reasons; --all lists a damaged one's texts.
    std::string expectedErr = plain.err;
    // The hint that plain show gives for a damaged file, sending the reader to show --all.
    const std::string sent =
        "読み取れるテキストは「quillet-cli show --all ファイル名」で一覧できます。";
    // Swaps the hint wherever it occurs, as there may be several damaged files. The search goes on
    // from the same place, which ends because the new text does not contain the hint.
    for (std::size_t at = expectedErr.find(sent); at != std::string::npos;
         at = expectedErr.find(sent, at))
        expectedErr.replace(at, sent.size(),
                            "読み取れたテキストを一覧しています。"
                            "壊れている間は、保存してもこのファイルには書き込みません。");
    EXPECT_EQ(all.err, expectedErr);
    // Two spaces stand before the word on a chunk's line, while a file's own line has a colon and
    // one space, so files that are damaged as a whole do not match here.
    EXPECT_FALSE(Contains(all.out, "  damaged:")) << all.out;  // no chunk: only files that fail
    EXPECT_FALSE(Contains(all.out, "not shown")) << all.out;
    EXPECT_TRUE(Contains(all.out,
                         "  iTXt  Copyright  (language ja, translated keyword 本文へ)\n"
                         "        著作権ウィレムヴァンシャイク、カナダ2011\n"))
        << all.out;
    EXPECT_TRUE(Contains(all.out,
                         "  zTXt  Software\n"
                         "        Created on a NeXTstation color using \"pnmtopng\".\n"))
        << all.out;
}

// --- set --from ------------------------------------------------------------------------------

TEST_F(quillet_cli_texts, setFromGivesEachFileTheSourceTextsByteForByte) {
    const std::string odd = "a\r\nb\rc\x80\xFF\n";  // a CR LF, a lone CR, bytes that do not decode
    // Each text has a part to play: Title and Author can be replaced or dropped, Foo is not a
    // managed keyword and has to survive, and Comment stands after IDAT, so a rewrite shows in the
    // chunk order.
    const std::string target = PngBuilder()
                                   .IHDR()
                                   .Text("Title", "old")
                                   .Text("Author", "someone")
                                   .Text("Foo", "unmanaged")
                                   .IDAT()
                                   .Text("Comment", "old comment")
                                   .IEND()
                                   .Bytes();
    // What one source and its options must make of the target. An empty order stands for a target
    // that is not written, and the chunks are then not looked at.
    struct Case {
        const char* name;
        std::string source;
        std::vector<std::string> options;
        std::string order;                // the target's chunks after; empty: unchanged
        std::vector<std::string> chunks;  // text chunks the target then holds
    };
    // The source's managed texts replace the target's as a set. In the first row the source has
    // just a Title, so Author and Comment go and Foo stays. In the second, --set overrides the
    // source's Author and adds a Source that neither file had. In the last, the texts are equal
    // and only their order differs, which is no change: Comment stays behind IDAT.
    const Case cases[] = {
        {"a source with fewer keywords",
         PngBuilder().IHDR().Text("Title", "new").IEND().Bytes(),
         {},
         "IHDR tEXt(Title) tEXt(Foo) IDAT IEND",
         {TextChunk("Title", "new")}},
        {"--set wins for its keyword",
         PngBuilder().IHDR().Text("Title", "new").Text("Author", "source").IEND().Bytes(),
         {"--set", "Author=me", "--set", "Source=typed"},
         "IHDR tEXt(Title) tEXt(Author) tEXt(Source) tEXt(Foo) IDAT IEND",
         {TextChunk("Title", "new"), TextChunk("Author", "me"), TextChunk("Source", "typed")}},
        {"undecodable bytes and line ends",
         PngBuilder().IHDR().Text("Comment", odd).IEND().Bytes(),
         {},
         "IHDR tEXt(Comment) tEXt(Foo) IDAT IEND",
         {TextChunk("Comment", odd)}},
        {"a source that already matches, in another order",
         PngBuilder()
             .IHDR()
             .Text("Comment", "old comment")
             .Text("Author", "someone")
             .Text("Title", "old")
             .IEND()
             .Bytes(),
         {},
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that a backup from an earlier one cannot satisfy or
        // upset the checks on photo.pn_.
        TempDir dir;
        const std::string source = dir.File("source.png");
        const std::string photo = dir.File("photo.png");
        WriteFileBytes(source, c.source);
        WriteFileBytes(photo, target);
        std::vector<std::string> args{"set", "--from", source};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(photo);
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::string after = ReadFileBytes(photo);
        if (c.order.empty()) {
            EXPECT_EQ(after, target);
            EXPECT_EQ(ReadFileBytes(dir.File("photo.pn_")), "");  // not written at all
            continue;
        }
        // The managed texts come out together in front of IDAT and ahead of Foo, also when the old
        // one stood after the image data.
        EXPECT_EQ(ChunkOrder(after), c.order);
        for (const std::string& chunk : c.chunks) EXPECT_TRUE(Contains(after, chunk));
        // The backup has to hold the target as it was before the save, byte for byte.
        EXPECT_EQ(ReadFileBytes(dir.File("photo.pn_")), target);
        // The source is read and not written, whatever happens to the target.
        EXPECT_EQ(ReadFileBytes(source), c.source);
    }
}

// The source is needed for all targets, so a failure there ends the run before the first of them.
// The --set option alone would have changed both files and must not be carried out either.
TEST_F(quillet_cli_texts, setFromASourceThatDoesNotLoadWritesNothing) {
    const std::string first =
        Write("first.png", PngBuilder().IHDR().Text("Title", "1").IEND().Bytes());
    const std::string second = Write("second.png", MinimalPng());
    const std::string notPng = Write("note.png", "hello, this is not a picture at all");
    const RunResult run = Run({"set", "--from", notPng, "--set", "Title=x", first, second});
    // 2 stands for a run refused as a whole, as against the 1 that show gives when one of its
    // files fails.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, notPng +
                           ": PNGファイルではありません。 (NotPNG: not a PNG file)\n"
                           "quillet-cli: --from " +
                           notPng + ": the texts to copy could not be read; no file was changed\n");
    EXPECT_EQ(ReadFileBytes(first), PngBuilder().IHDR().Text("Title", "1").IEND().Bytes());
    EXPECT_EQ(ReadFileBytes(second), MinimalPng());
    EXPECT_FALSE(HasBackup(first));
    EXPECT_FALSE(HasBackup(second));
}

// --- set --json ------------------------------------------------------------------------------

TEST_F(quillet_cli_texts, setJsonOfWhatShowJsonPrintedChangesNoByte) {
    // Texts out of slot order and after IDAT (a rewrite would move them), line ends of every
    // kind, bytes that do not decode, a literal \x41, an empty text, compressed chunks, and a
    // name with a byte that is not UTF-8 and a backslash of its own.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"photo.png", PngBuilder()
                          .IHDR(640, 480, 8, 2)
                          .IDAT()
                          .Text("Comment", "a\r\nb\nc\rd\x80\xFF e\\x41 f\\x5C g\\")
                          .Text("Title", "\x93\xFA\x96\x7B")
                          .Text("Author", "")
                          .Chunk("zTXt", "Title\0\0"s + Deflated("z"))
                          .IEND()
                          .Bytes()},
        {"odd\xFF\\x41.png", PngBuilder().IHDR().Text("Source", "s").IDAT().IEND().Bytes()},
        {"bare.png", MinimalPng()},
    };
    std::vector<std::string> args{"show", "--json"};
    for (const auto& [name, bytes] : files) args.push_back(Write(name, bytes));
    const RunResult shown = Run(args);
    // Stops here on failure, since what follows uses the printed JSON as its input.
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const std::string json = Write("texts.json", shown.out);
    // Both passes work on the same files. That is sound because the first must leave them
    // untouched, which is checked before the second starts.
    for (const bool fromStdin : {false, true}) {
        SCOPED_TRACE(fromStdin ? "standard input" : "file");
        // With "-" the JSON comes from standard input; the second argument of Run is the path of
        // the file to feed it from.
        const RunResult run =
            fromStdin ? Run({"set", "--json", "-"}, json) : Run({"set", "--json", json});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        for (const auto& [name, bytes] : files) {
            EXPECT_EQ(ReadFileBytes(dir_.File(name)), bytes) << name;
            // Equal bytes alone would also pass if the file had been written again with the same
            // content. The missing backup shows that it was not saved.
            EXPECT_FALSE(HasBackup(dir_.File(name))) << name;
        }
    }
}

// Covers the ways an entry can treat a keyword: a text sets it, null and an empty text both remove
// it, and a keyword left out stays as it is, as Source does here.
TEST_F(quillet_cli_texts, setJsonSetsRemovesAndKeepsAsTheJsonSays) {
    const std::string photo = Write("photo.png", PngBuilder()
                                                     .IHDR()
                                                     .Text("Title", "old")
                                                     .Text("Author", "someone")
                                                     .Text("Comment", "old comment")
                                                     .Text("Source", "kept")
                                                     .IDAT()
                                                     .IEND()
                                                     .Bytes());
    // The chunks are out of their usual order and IEND is missing, so a rewrite that put them
    // right would show in the bytes. The JSON gives the Title it already has and removes an Author
    // it does not have, which comes to no change.
    const std::string same =
        Write("same.png", PngBuilder().IDAT().Text("Title", "t").IHDR().Bytes());
    const std::string json = Write("texts.json", R"([
        {"file":")" + photo + R"(","texts":{
            "Title":"new\r\nline\nthree",
            "Author":null,
            "Comment":"",
            "Copyright":"\\x93\\xFA x \\x5Cx41 \\x41 \\X41 \\"
        }},
        {"file":")" + same + R"(","texts":{"Title":"t","Author":null}}
    ])");
    const RunResult run = Run({"set", "--json", json});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string after = ReadFileBytes(photo);
    EXPECT_EQ(ChunkOrder(after), "IHDR tEXt(Title) tEXt(Copyright) tEXt(Source) IDAT IEND");
    EXPECT_TRUE(Contains(after, TextChunk("Title", "new\r\nline\nthree")));  // line ends as given
    EXPECT_TRUE(Contains(after, TextChunk("Copyright", "\x93\xFA x \\x41 A \\X41 \\")));
    EXPECT_TRUE(HasBackup(photo));
    EXPECT_EQ(ReadFileBytes(same), PngBuilder().IDAT().Text("Title", "t").IHDR().Bytes());
    EXPECT_FALSE(HasBackup(same));
}

// Files named after the JSON restrict it to them: the other entries are left alone, and a
// named file the JSON does not name is said and left as it is.
TEST_F(quillet_cli_texts, setJsonWithFilesWritesOnlyThose) {
    const std::string png = PngBuilder().IHDR().Text("Title", "old").IEND().Bytes();
    const std::string a = Write("a.png", png);
    const std::string b = Write("b.png", png);
    const std::string c = Write("c.png", png);
    const std::string json =
        Write("texts.json", R"([{"file":")" + a + R"(","texts":{"Title":"new"}},{"file":")" + b +
                                R"(","texts":{"Title":"new"}}])");
    // Names the first file in another spelling than the JSON does, so the two must be matched as
    // files and not as strings.
    const RunResult run = Run({"set", "--json", json, dir_.File("./a.png"), c});
    // A named file that the JSON lacks is worth a warning, not a failure.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, c + ": warning: not named in " + json + "; left as it is\n");
    EXPECT_TRUE(Contains(ReadFileBytes(a), TextChunk("Title", "new")));
    // This one is in the JSON with a new Title but was not named on the command line, so it keeps
    // its old bytes.
    EXPECT_EQ(ReadFileBytes(b), png);
    EXPECT_EQ(ReadFileBytes(c), png);
}

// The faults sit in the second entry while the first is good and would change a real file. An
// unchanged photo.png therefore shows that the whole JSON is checked before any file is written.
TEST_F(quillet_cli_texts, setJsonRefusesAFaultAnywhereWithItsPlaceAndWritesNothing) {
    const std::string photo =
        Write("photo.png", PngBuilder().IHDR().Text("Title", "old").IEND().Bytes());
    const std::string before = ReadFileBytes(photo);
    // Ends with a comma, ready for the faulty entry. Followed by nothing but the closing bracket
    // it makes a fault of its own, used near the end of the table.
    const std::string first = R"([{"file":")" + photo + R"(","texts":{"Title":"new"}},)";
    struct Case {
        std::string json;
        std::string error;  // after "quillet-cli: JSON: "
    };
    // Places count from 0, so .[1] is the entry after the good one. Author and author clash
    // because keywords are compared without regard to case. In the row on depth, the list, its
    // object, the chunks list and its object are the 4 levels allowed, and the first bracket
    // inside "kind" is the fifth. The file x.png is not created here, yet the fault in the JSON is
    // what gets reported.
    const Case cases[] = {
        {first + R"({"file":"x.png","texts":{"Titles ":"x"}}])",
         R"(.[1].texts["Titles "]: the keyword ends with a space (a keyword is 1 to 79 printable )"
         "Latin-1 characters, with no space at either end and none doubled)"},
        {first + R"({"file":"x.png","texts":{"Title\u0000":"x"}}])",
         R"(.[1].texts["Title\u0000"]: the keyword holds a character that is not printable )"
         "Latin-1 (a keyword is 1 to 79 printable Latin-1 characters, with no space at either end "
         "and none doubled)"},
        {first + R"({"file":"x.png","texts":{},"chunks":[]}])",
         R"(.[1].chunks: set --json does not read what show --json --all lists; give each text )"
         R"(in "texts" under its keyword)"},
        {first + R"({"file":"x.png","texts":{"Author":"café"}}])",
         R"(.[1].texts["Author"]: "é" cannot be stored in a PNG text (code page 932))"},
        {first + R"({"file":"x.png","texts":{"Author":1}}])",
         R"(.[1].texts["Author"]: a text must be a string, or null to remove the keyword)"},
        {first + R"({"file":"x.png","texts":{"Author":"a","Author":"b"}}])",
         R"(.[1].texts["Author"]: given twice in one object)"},
        {first + R"({"file":"x.png","texts":{},"file":"y.png"}])",
         R"(.[1].file: given twice in one object)"},
        {first + R"({"file":"x.png","texts":{"Author":"a","author":"b"}}])",
         R"(.[1].texts["author"]: names the same keyword as .[1].texts["Author"])"},
        {first + R"({"file":"x.png","texts":{},"chunks":[{"kind":"a"},{"kind":"b","kind":"c"}]}])",
         R"(.[1].chunks[1]["kind"]: given twice in one object)"},
        {first + R"({"file":"x.png","texts":{},"chunks":[{"kind":[[]]}]}])",
         R"(.[1].chunks[0]["kind"]: nested deeper than the 4 levels show --json writes)"},
        {first + R"({"file":"x.png","texts":{"Title":"x", "Title" :"y"}}])",
         R"(.[1].texts["Title"]: given twice in one object)"},
        {first + R"({"file":"x.png","texts":{"Author":"a\u0000b"}}])",
         R"(.[1].texts["Author"]: a PNG text cannot hold the character U+0000)"},
        {first + R"({"file":"x.png","texts":{"Author":"a\\x00b"}}])",
         R"(.[1].texts["Author"]: a PNG text cannot hold the character U+0000)"},
        {first + R"({"texts":{}}])", ".[1].file: missing, or not a string"},
        {first + R"({"file":"","texts":{}}])", ".[1].file: empty"},
        {first + R"({"file":"x.png"}])", ".[1].texts: missing, or not an object"},
        {first + R"({"file":"x.png","texts":[]}])", ".[1].texts: missing, or not an object"},
        {first + R"("x.png"])", R"(.[1]: not an object with "file" and "texts")"},
        {first + R"({"file":")" + dir_.File("./photo.png") + R"(","texts":{}}])",
         ".[1].file: names the same file as .[0].file"},
        {R"({"file":"x.png","texts":{}})",
         R"(not a list of objects with "file" and "texts", as show --json prints)"},
        {first + "]", "not valid JSON: parse error at line 1, column "},
        {first + "{\"file\":\"caf\xE9\",\"texts\":{}}]",
         "not valid JSON: parse error at line 1, column "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string json = Write("texts.json", c.json);
        // Named, so that a text code page 932 cannot hold is refused before anything is read.
        const RunResult run = Run({"set", "--encoding", "shift_jis", "--json", json});
        EXPECT_EQ(run.exitCode, 2);
        const std::string expected = "quillet-cli: " + json + ": " + c.error;
        // Compares the beginning only: for JSON that does not parse, the row leaves out the column
        // and the parser's own words that follow.
        EXPECT_EQ(run.err.substr(0, expected.size()), expected);
        EXPECT_EQ(run.err.back(), '\n');
        // One fault is reported on one line, even where the message quotes part of the input.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(ReadFileBytes(photo), before);
        EXPECT_FALSE(HasBackup(photo));
    }
    const RunResult missing = Run({"set", "--json", dir_.File("missing.json")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(Contains(missing.err, "missing.json: No such file or directory)\n")) << missing.err;
}

}  // namespace

namespace {

// A text that older writers end with a NUL, and one with a NUL inside.
const std::string kNulPng = PngBuilder()
                                .IHDR()
                                .Text("Title", "t\0itle"s)
                                .Text("Software", "OldWriter 1.0\0"s)
                                .IDAT()
                                .IEND()
                                .Bytes();

// Changes the first match and returns the text as it was if there is none. The calls below use it
// to edit one value in printed JSON and leave the rest exactly as show wrote it.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A NUL may stay where a file already has it, so that show --json and set --json can be used on
// such files, but it may not enter a text by way of the JSON.
TEST_F(quillet_cli_texts, aNulTheFileHoldsSurvivesTheRoundTripButNoneIsBroughtIn) {
    const std::string photo = Write("photo.png", kNulPng);
    const std::string plain = Write("plain.png", MinimalPng());
    RunResult shown = Run({"show", "--json", photo, plain});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    ASSERT_TRUE(Contains(shown.out, R"("Software":"OldWriter 1.0\u0000")")) << shown.out;

    // Unedited: no byte changes, no backup.
    const std::string json = Write("texts.json", shown.out);
    RunResult run = Run({"set", "--json", json});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(photo), kNulPng);
    EXPECT_FALSE(HasBackup(photo));

    // Another text edited: the texts that hold their loaded bytes are taken as they are.
    Write("texts.json", Replaced(shown.out, R"("Title":"t\u0000itle")", R"("Title":"new")"));
    // The edited JSON was written under the same name, so the path from before still leads to it.
    run = Run({"set", "--json", json});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ChunkOrder(ReadFileBytes(photo)), "IHDR tEXt(Title) tEXt(Software) IDAT IEND");
    // Saving the new Title rewrites the file, and Software has to come through with its NUL
    // although a text given anew could not have one.
    EXPECT_TRUE(Contains(ReadFileBytes(photo), TextChunk("Software", "OldWriter 1.0\0"s)));
    EXPECT_TRUE(Contains(ReadFileBytes(photo), TextChunk("Title", "new")));

    // A NUL given to a text that does not hold it, here or in another file: refused whole.
    const std::string saved = ReadFileBytes(photo);
    // Shown again because the save above changed the Title; the edits below have to start from
    // what the file holds now.
    shown = Run({"show", "--json", photo, plain});
    // In the first edit the NUL stays but the version goes from 1.0 to 2.0, so the text is no
    // longer the one in the file and loses its exemption. In the second, the first empty "texts"
    // belongs to plain.png, as photo.png has texts, so the fault lies in entry 1.
    const std::pair<std::string, std::string> refused[] = {
        {Replaced(shown.out, R"(1.0\u0000")", R"(2.0\u0000")"), R"(.[0].texts["Software"])"},
        {Replaced(shown.out, R"("texts":{})", R"("texts":{"Author":"\u0000"})"),
         R"(.[1].texts["Author"])"},
    };
    for (const auto& [edited, place] : refused) {
        SCOPED_TRACE(place);
        Write("texts.json", edited);
        run = Run({"set", "--json", json});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "quillet-cli: " + json + ": " + place +
                               ": a PNG text cannot hold the character U+0000 (only a text the "
                               "file holds already may keep one)\n");
        EXPECT_EQ(ReadFileBytes(photo), saved);
        // Neither file may change, whichever of the two entries holds the fault.
        EXPECT_EQ(ReadFileBytes(plain), MinimalPng());
    }
}

// Unlike the JSON round trip, copying brings the NUL into a file that did not have it, so it is
// refused. Once --set replaces both texts that hold one, nothing with a NUL is left to copy and
// the run succeeds.
TEST_F(quillet_cli_texts, setFromDoesNotCopyANulUnlessSetGivesThatKeywordAnotherText) {
    const std::string source = Write("source.png", kNulPng);
    const std::string photo = Write("photo.png", MinimalPng());
    RunResult run = Run({"set", "--from", source, photo});
    EXPECT_EQ(run.exitCode, 2);
    // Software holds a NUL too, but the message stops at Title, the first of them, and names the
    // option that gets past it.
    EXPECT_EQ(run.err, "quillet-cli: --from " + source +
                           ": Title: the text holds the character U+0000, which a PNG text cannot "
                           "hold; set Title with --set; no file was changed\n");
    EXPECT_EQ(ReadFileBytes(photo), MinimalPng());
    run = Run({"set", "--from", source, "--set", "Title=T", "--set", "Software=New", photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ChunkOrder(ReadFileBytes(photo)), "IHDR tEXt(Title) tEXt(Software) IDAT IEND");
}

// The input has no end in these cases, so a command that read all of it before parsing would never
// return. Getting an exit code at all is part of what is tested.
TEST_F(quillet_cli_texts, setJsonReadsAnyStreamAndStopsAtItsFirstBadByte) {
    const std::string photo = Write("photo.png", kNulPng);
    const std::string fifo = dir_.File("texts.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The very first byte is already the fault, hence byte 1.
    const std::string nul = "parse error at byte 1: a NUL byte, which JSON text never holds";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // The path to open as standard input; it is set in the one row whose argument is "-".
        std::string stdinPath;
        std::string head;  // written into the named pipe, then `filler` without end
        std::string filler;
        std::string error;  // after "quillet-cli: INPUT: not valid JSON: "
    };
    // In the last row the head puts the stray x at column 10: [ and { take 1 and 2, "file" with
    // its quotes 3 to 8, and the colon 9. The error has to come from there, however many more x
    // follow.
    const Case cases[] = {
        {"zeros on standard input", {"set", "--json", "-"}, "/dev/zero", "", "", nul},
        {"zeros from a device", {"set", "--json", "/dev/zero"}, "", "", "", nul},
        {"endless zeros through a named pipe", {"set", "--json", fifo}, "", "", "\0\0\0\0"s, nul},
        {"endless text that is no JSON",
         {"set", "--json", fifo},
         "",
         "[{\"file\":x",
         "xxxx",
         "parse error at line 1, column 10: syntax error while parsing value - invalid literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the if so that the writer lives through the run below. It is ended with
        // each pass, which leaves the pipe without an old writer when the next case uses it.
        std::unique_ptr<PipeWriter> writer;
        // Started for the cases that read the pipe; in the others nobody would open it and the
        // child would just wait.
        if (c.args.back() == fifo)
            writer = std::make_unique<PipeWriter>(fifo, c.head, c.filler, true);
        const RunResult run = Run(c.args, c.stdinPath);
        // Messages name the input by its path, save for "-", which is spelled out.
        const std::string input = c.args.back() == "-" ? "standard input" : c.args.back();
        EXPECT_EQ(run.exitCode, 2);
        const std::string expected = "quillet-cli: " + input + ": not valid JSON: " + c.error;
        EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run.err;
        EXPECT_EQ(ReadFileBytes(photo), kNulPng);
    }
    // The texts from a named pipe, as `set --json <(jq ...)` gives them.
    {
        // Not endless: the child exits after this one write, which closes the pipe and gives the
        // reader the end of file that completes the JSON.
        PipeWriter writer(fifo, R"([{"file":")" + photo + R"(","texts":{"Author":"piped"}}])", "",
                          false);
        const RunResult run = Run({"set", "--json", fifo});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // photo.png still holds texts with a NUL here. They are not named in the JSON and do not
        // stand in the way of adding Author.
        EXPECT_TRUE(Contains(ReadFileBytes(photo), TextChunk("Author", "piped")));
    }
}

// Neither file can be read as usual: nobody writes to this pipe, so an open that waits for a
// writer would hang, and /dev/zero has no end. Both commands have to say what is wrong and return.
TEST_F(quillet_cli_texts, aFileThatIsNotARegularFileIsSaidToBeOne) {
    const std::string fifo = dir_.File("photo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {fifo, std::string("/dev/zero")}) {
        // Reading and saving are both tried, since set has to load the file before it can change
        // it.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"show", file},
              std::vector<std::string>{"set", "--set", "Title=x", file}}) {
            SCOPED_TRACE(args.front() + " " + file);
            const RunResult run = Run(args);
            EXPECT_EQ(run.exitCode, 1);
            // Matches the end of the message, where the reason stands, and leaves the words before
            // it open.
            EXPECT_TRUE(Contains(run.err, "; opening " + file + " (not a regular file))\n"))
                << run.err;
        }
    }
}

}  // namespace
