// quillet-cli and the kinds of text chunk: what `show` reads from where and in which encoding,
// what --itxt and --recode write, judged by other programs (Pillow, pngcheck), and the JSON
// round trip over every kind.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_scratch_test.h"
#include "generated_image.h"
#include "png_builder.h"

namespace {

using namespace std::string_literals;

const std::string kSunsetSjis = "\x97\x5B\x8F\xC4\x82\xAF";  // 夕焼け in code page 932

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// What a program printed on its standard output and how it ended.
struct Peer {
    int status = -1;
    std::string out;
};

Peer RunPeer(const std::string& command) {
    Peer peer;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return peer;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) peer.out.append(buffer, n);
    peer.status = ::pclose(pipe);
    return peer;
}

// The texts as Pillow reads them, one "keyword=text" a line, the text as JSON.
std::string PillowTexts(const std::string& path) {
    const Peer peer = RunPeer(
        "/usr/bin/python3 -c 'import json,sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]); im.load()\n"
        "for k, v in sorted(im.text.items()): print(k + \"=\" + json.dumps(str(v), "
        "ensure_ascii=False))' '" +
        path + "' 2>&1");
    EXPECT_EQ(peer.status, 0) << peer.out;
    return peer.out;
}

void ExpectPngcheckPasses(const std::string& path) {
    const Peer peer = RunPeer("pngcheck -t '" + path + "' 2>&1");
    EXPECT_EQ(peer.status, 0) << peer.out;
    EXPECT_FALSE(Contains(peer.out, "ERROR")) << peer.out;
}

class quillet_cli_kinds : public CliScratchTest {
  protected:
    // A Title of old code page 932, a UTF-8 Description, a Latin-1 Author, a Source only in a
    // zTXt and a Comment only in an iTXt: what two or three programs leave in one file.
    std::string MixedFile(bool utf8Description = true) {
        PngBuilder png;
        png.IHDR().Text("Title", kSunsetSjis);
        if (utf8Description) png.Text("Description", "Grüße");
        return png.Text("Author", "J\xF6rg")
            .Chunk("zTXt", "Source\0\0"s + Deflated("scanner"))
            .Chunk("iTXt", "Comment\0\0\0\0\0夕焼け"s)
            .IDAT()
            .IEND()
            .Bytes();
    }
};

TEST_F(quillet_cli_kinds, autoReadsEachTextInItsOwnEncodingFromEveryKind) {
    const std::string photo = Write("photo.png", MixedFile());
    const RunResult show = Run({"show", photo});  // auto is the default
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_EQ(show.out, photo +
                            ": 1x1 / 8 bits Gray Scale / Interlace:None\n"
                            "  Title          夕焼け\n"
                            "  Author         Jörg\n"
                            "  Source         scanner\n"
                            "  Comment        夕焼け\n"
                            "  Description    Grüße\n"
                            "  Note: Author is read from its tEXt chunk as Latin-1.\n"
                            "  Note: Source is read from its zTXt chunk as Shift_JIS.\n"
                            "  Note: Comment is read from its iTXt chunk as UTF-8.\n"
                            "  Note: Description is read from its tEXt chunk as UTF-8.\n");
    const RunResult json = Run({"show", "--json", photo});
    EXPECT_TRUE(Contains(json.out, R"("readFrom":{"Source":"zTXt","Comment":"iTXt"},)"
                                   R"("encodings":{"Author":"Latin-1","Comment":"UTF-8",)"
                                   R"("Description":"UTF-8"})"))
        << json.out;

    // Named, every tEXt and zTXt is read in that one encoding, as before.
    const RunResult named = Run({"show", "--encoding", "shift_jis", photo});
    EXPECT_TRUE(Contains(named.out, "  Title          夕焼け\n")) << named.out;
    EXPECT_TRUE(Contains(named.out, "  Comment        夕焼け\n")) << named.out;
    EXPECT_TRUE(Contains(named.out, "Description looks like UTF-8")) << named.out;
}

TEST_F(quillet_cli_kinds, itxtWritesWhatOtherProgramsReadAsTyped) {
    // Without the UTF-8 tEXt, which pngcheck rightly finds fault with until a recode.
    const std::string photo = Write("photo.png", MixedFile(false));
    const RunResult run =
        Run({"set", "--itxt", "--set", "Title=夕焼け (Sunset)", "--set", "Author=Jörg", "--set",
             "Software=Quillet", "--set", "Description=Grüße", photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string saved = ReadFileBytes(photo);
    EXPECT_TRUE(Contains(saved, "iTXtTitle\0\0\0\0\0夕焼け (Sunset)"s));
    EXPECT_TRUE(Contains(saved, "tEXtAuthor\0J\xF6rg"s));  // Latin-1 holds it
    EXPECT_TRUE(Contains(saved, "tEXtSoftware\0Quillet"s));
    EXPECT_EQ(PillowTexts(photo),
              "Author=\"Jörg\"\n"
              "Comment=\"夕焼け\"\n"
              "Description=\"Grüße\"\n"
              "Software=\"Quillet\"\n"
              "Source=\"scanner\"\n"
              "Title=\"夕焼け (Sunset)\"\n");
    ExpectPngcheckPasses(photo);
}

TEST_F(quillet_cli_kinds, recodeConvertsOldFilesOnceForEveryProgram) {
    const std::string old = Write("old.png", PngBuilder()
                                                 .IHDR()
                                                 .Text("Title", kSunsetSjis + " (Sunset)")
                                                 .Text("Author", "J\xF6rg")
                                                 .Text("Description", "line one\nGrüße")
                                                 .IDAT()
                                                 .IEND()
                                                 .Bytes());
    const std::string done = Write("done.png", PngBuilder()
                                                   .IHDR()
                                                   .Text("Author", "plain")
                                                   .Chunk("iTXt", "Title\0\0\0\0\0夕焼け"s)
                                                   .IDAT()
                                                   .IEND()
                                                   .Bytes());
    const std::string doneBytes = ReadFileBytes(done);
    const RunResult run = Run({"set", "--recode", "--itxt", old, done});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PillowTexts(old),
              "Author=\"Jörg\"\n"
              "Description=\"line one\\nGrüße\"\n"
              "Title=\"夕焼け (Sunset)\"\n");
    ExpectPngcheckPasses(old);
    EXPECT_EQ(ReadFileBytes(done), doneBytes);  // already so: not written, not backed up
    EXPECT_FALSE(HasBackup(done));

    const std::string once = ReadFileBytes(old);
    const RunResult again = Run({"set", "--recode", "--itxt", "--no-backup", old});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadFileBytes(old), once);

    // Back to code page 932 tEXt for programs that read only that: refused whole where one
    // text cannot be held so (the ö of Jörg), written once it can.
    const RunResult refused = Run({"set", "--recode", "--encoding", "shift_jis", old});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, old +
                               ": Author: \"ö\" cannot be stored in the encoding its text is "
                               "written in (code page 932); the file was not changed\n");
    EXPECT_EQ(ReadFileBytes(old), once);
    const RunResult back = Run({"set", "--recode", "--encoding", "shift_jis", "--no-backup",
                                "--set", "Author=J", "--set", "Description=line one", old});
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_TRUE(Contains(ReadFileBytes(old), "tEXtTitle\0"s + kSunsetSjis + " (Sunset)"));
    EXPECT_FALSE(Contains(ReadFileBytes(old), "iTXt"));
}

TEST_F(quillet_cli_kinds, recodeNeedsAForm) {
    const std::string photo = Write("photo.png", MixedFile());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"set", "--recode", photo},
          std::vector<std::string>{"set", "--recode", "--encoding", "auto", photo}}) {
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(Contains(run.err, "--recode needs --itxt or --encoding NAME")) << run.err;
    }
}

TEST_F(quillet_cli_kinds, theJsonRoundTripChangesNoByteWhateverKindsHoldTheTexts) {
    const std::string copies = PngBuilder()
                                   .IHDR()
                                   .Text("Title", "old")
                                   .Chunk("iTXt", "Title\0\1\0en\0\0"s + Deflated("new"))
                                   .Chunk("zTXt", "Title\0\0"s + Deflated("older"))
                                   .IDAT()
                                   .IEND()
                                   .Bytes();
    // A text an older writer left with a NUL in it goes back as it is, in every encoding.
    const std::string nul =
        PngBuilder().IHDR().Text("Title", kSunsetSjis + "\0end"s).IDAT().IEND().Bytes();
    const std::vector<std::string> files = {MixedFile(), copies, nul};
    for (const char* encoding : {"auto", "shift_jis", "latin-1"}) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(std::string(encoding) + " " + std::to_string(i));
            const std::string photo = Write("photo.png", files[i]);
            const RunResult shown = Run({"show", "--json", "--encoding", encoding, photo});
            ASSERT_EQ(shown.exitCode, 0) << shown.err;
            const std::string json = Write("texts.json", shown.out);
            const RunResult set = Run({"set", "--json", "-", "--encoding", encoding}, json);
            EXPECT_EQ(set.exitCode, 0) << set.err;
            EXPECT_EQ(ReadFileBytes(photo), files[i]);
            EXPECT_FALSE(HasBackup(photo));
        }
    }
}

}  // namespace
