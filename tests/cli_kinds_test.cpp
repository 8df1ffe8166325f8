// quillet-cli and the kinds of text chunk: what `show` reads from where and in which encoding,
// what --itxt and --recode write, judged by other programs (Pillow, exiftool, pngcheck), and the
// JSON round trip over every kind.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli_scratch_test.h"
#include "generated_image.h"
#include "peer_programs.h"
#include "png_builder.h"

namespace {

using namespace std::string_literals;

const std::string kSunsetSjis = "\x97\x5B\x8F\xC4\x82\xAF";  // 夕焼け in code page 932

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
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
    const std::string read =
        "Author=\"Jörg\"\n"
        "Comment=\"夕焼け\"\n"
        "Description=\"Grüße\"\n"
        "Software=\"Quillet\"\n"
        "Source=\"scanner\"\n"
        "Title=\"夕焼け (Sunset)\"\n";
    EXPECT_EQ(PillowTextsOf(photo), read);
    EXPECT_EQ(ExiftoolTextsOf(photo), read);
    PngcheckPasses(photo);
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
    const std::string read =
        "Author=\"Jörg\"\n"
        "Description=\"line one\\nGrüße\"\n"
        "Title=\"夕焼け (Sunset)\"\n";
    EXPECT_EQ(PillowTextsOf(old), read);
    EXPECT_EQ(ExiftoolTextsOf(old), read);
    PngcheckPasses(old);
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
    // Other programs read its ASCII texts as typed; the code page 932 Title is no Latin-1, so
    // they read it as Latin-1 bytes and it is not judged.
    const std::string exiftool = ExiftoolTextsOf(old);
    EXPECT_TRUE(Contains(exiftool, "Author=\"J\"\nDescription=\"line one\"\n")) << exiftool;
}

TEST_F(quillet_cli_kinds, everyFormWritesTheTenSoThatOtherProgramsReadWhatPngAllows) {
    // Typed into every keyword of a file that holds them in each kind of chunk. Other programs
    // read a tEXt as Latin-1, as PNG defines it, so of a tEXt in code page 932 or UTF-8 (auto
    // keeps the file's code page 932) only an ASCII text is judged. exiftool turns a Creation
    // Time in RFC 1123 form into its own date form; one in ISO 8601 form it reads as is.
    using Texts = std::vector<std::pair<std::string, std::string>>;
    const Texts ascii = {
        {"Title", "Sunset over the bay"},
        {"Author", "Jorg"},
        {"Description", "a bay"},
        {"Copyright", "(c) 2027 Jorg"},
        {"Creation Time", "2027-01-02T10:00:00+09:00"},
        {"Software", "2.10"},  // exiftool prints it as a JSON number
        {"Disclaimer", "\"as is\", no warranty"},
        {"Warning", " spaced  out "},
        {"Source", "flatbed scanner"},
        {"Comment", "line one\nline two"},
    };
    Texts latin1 = ascii;
    latin1[1].second = "Jörg Müller";
    latin1[2].second = "café crème, ½ × ¾";
    latin1[3].second = "© 2027 Jörg";
    Texts japanese = latin1;  // with a Japanese Title
    japanese[0].second = "夕焼け (Sunset)";
    Texts local = ascii;  // what code page 932 holds
    local[0].second = "夕焼け (Sunset)";
    local[2].second = "夕焼けの海";
    const struct {
        const char* name;
        std::vector<std::string> form;
        const Texts& texts;
        bool latin1Read;  // whether every text is written as other programs read it
    } cases[] = {
        {"Latin-1 tEXt", {"--encoding", "latin-1"}, latin1, true},
        {"tEXt or iTXt", {"--itxt"}, japanese, true},
        {"code page 932 tEXt", {"--encoding", "shift_jis"}, local, false},
        {"UTF-8 tEXt", {"--encoding", "utf-8"}, local, false},
        {"each in its file's encoding (auto)", {}, local, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string photo = Write("photo.png", MixedFile(false));
        std::vector<std::string> args = {"set", "--no-backup"};
        args.insert(args.end(), c.form.begin(), c.form.end());
        std::vector<std::string> judged;
        std::string expected;
        for (const auto& [keyword, text] : c.texts) {
            args.insert(args.end(), {"--set", keyword + "=" + text});
            const bool inAscii =
                std::all_of(text.begin(), text.end(), [](char ch) { return (ch & 0x80) == 0; });
            if (!c.latin1Read && !inAscii) continue;
            judged.push_back(keyword);
            expected += PeerTextLine(keyword, text);
        }
        args.push_back(photo);
        const RunResult run = Run(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string exiftool = ExiftoolTextsOf(photo);
        std::string read;  // exiftool's lines of the judged keywords, in the order of the texts
        for (const std::string& keyword : judged) read += LinesOfKeyword(exiftool, keyword);
        EXPECT_EQ(read, expected);
        if (c.latin1Read) {
            EXPECT_EQ(PillowTextsOf(photo), SortedByKeyword(expected));
            PngcheckPasses(photo);
        }
    }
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

// A text of the ten after IEND is read by no decoder: it is not the file's text, and a save
// keeps it where it lies rather than move it into the image.
TEST_F(quillet_cli_kinds, aTextOfTheTenAfterIendIsNotTheFilesAndStaysThere) {
    const std::string png =
        PngBuilder().IHDR().IDAT().IEND().Text("Comment", "hidden note").Bytes();
    const std::string path = Write("after.png", png);
    const RunResult shown = Run({"show", path});
    EXPECT_FALSE(Contains(shown.out, "hidden note")) << shown.out;
    const RunResult set = Run({"set", "--no-backup", "--set", "Author=me", path});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(ChunkOrder(saved), "IHDR tEXt(Author) IDAT IEND tEXt(Comment)");
    const std::size_t end = png.find("IEND") + 8;
    EXPECT_EQ(saved.substr(saved.find("IEND") + 8), png.substr(end));
    EXPECT_EQ(PillowTextsOf(path), "Author=\"me\"\n");
    const RunResult stripped = Run({"set", "--no-backup", "--strip", path});
    EXPECT_EQ(stripped.exitCode, 0) << stripped.err;
    EXPECT_EQ(ChunkOrder(ReadFileBytes(path)), "IHDR IDAT IEND");
}

// A PNG as Pillow saves it with the texts `calls` (statements on `info`, its PngInfo) add.
std::string PillowSaved(const std::string& path, const std::string& calls) {
    const PeerRun peer =
        RunPeer({"/usr/bin/python3", "-c",
                 "import sys\n"
                 "from PIL import Image, PngImagePlugin\n"
                 "info = PngImagePlugin.PngInfo()\n" +
                     calls + "\nImage.new('L', (1, 1)).save(sys.argv[1], pnginfo=info)",
                 path});
    EXPECT_EQ(peer.status, 0) << peer.out << peer.err;
    return path;
}

TEST_F(quillet_cli_kinds, autoReadsPillowsLatin1AndReadsBackEveryTextItWrites) {
    const std::string photo =
        PillowSaved(dir_.File("photo.png"), "info.add_text('Title', 'Crème brûlée')");
    const RunResult show = Run({"show", photo});
    EXPECT_TRUE(Contains(show.out, "  Title          Crème brûlée\n")) << show.out;
    const RunResult recode = Run({"set", "--recode", "--itxt", "--no-backup", photo});
    EXPECT_EQ(recode.exitCode, 0) << recode.err;
    EXPECT_EQ(PillowTextsOf(photo), "Title=\"Crème brûlée\"\n");

    // Texts whose bytes in the encoding they would take read as another one.
    const struct {
        const char* text;
        bool overLatin1;  // set where a Latin-1 Title stands, else in an empty file
    } cases[] = {{"凜三", false},
                 {"ﾃｽ", false},
                 {"Aｱ", false},
                 {"ÝÞ", true},
                 {"£5 〜 −3", false}};  // JIS forms code page 932 writes as Windows ones
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string file =
            c.overLatin1 ? photo : Write("new.png", PngBuilder().IHDR().IDAT().IEND().Bytes());
        const RunResult set = Run({"set", "--no-backup", "--set", "Title="s + c.text, file});
        EXPECT_EQ(set.exitCode, 0) << set.err;
        const RunResult again = Run({"show", file});
        EXPECT_TRUE(Contains(again.out, "  Title          "s + c.text + "\n")) << again.out;
    }
}

// An iTXt holds UTF-8: bytes no encoding reads, set over one, go in a tEXt as they are (which
// pngcheck rightly finds fault with: they are what was asked for).
TEST_F(quillet_cli_kinds, bytesThatAreNotUtf8SetOverAnITxtBecomeATExt) {
    const std::string source =
        Write("source.png", PngBuilder().IHDR().Text("Title", "\x80 bad").IDAT().IEND().Bytes());
    const struct {
        const char* name;
        bool fromJson;  // else from `source`
        std::string bytes;
        std::string pillow;
    } cases[] = {
        {"from JSON", true, "\x93\xFA", "\u0093\u00FA"},
        {"from another file", false, "\x80 bad", "\u0080 bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string photo =
            PillowSaved(dir_.File("it.png"),
                        "info.add_itxt('Title', 'Sonnenuntergang', lang='de', tkey='Titel')");
        const std::string json =
            Write("texts.json", R"([{"file":")" + photo + R"(","texts":{"Title":"\\x93\\xFA"}}])");
        const RunResult set = c.fromJson ? Run({"set", "--no-backup", "--json", "-"}, json)
                                         : Run({"set", "--no-backup", "--from", source, photo});
        EXPECT_EQ(set.exitCode, 0) << set.err;
        const std::string saved = ReadFileBytes(photo);
        EXPECT_TRUE(Contains(saved, "tEXtTitle\0"s + c.bytes)) << saved;
        EXPECT_FALSE(Contains(saved, "iTXtTitle"));
        EXPECT_EQ(PillowTextsOf(photo), "Title=\"" + c.pillow + "\"\n");
    }
}

// The Title iTXt as Pillow reads it: its text, language tag and translated keyword.
std::string PillowTitleItxt(const std::string& path) {
    const PeerRun peer = RunPeer({"/usr/bin/python3", "-c",
                                  "import sys\n"
                                  "from PIL import Image\n"
                                  "im = Image.open(sys.argv[1]); im.load()\n"
                                  "t = im.text['Title']\n"
                                  "print(str(t) + '|' + str(t.lang) + '|' + str(t.tkey))",
                                  path});
    EXPECT_EQ(peer.status, 0) << peer.out << peer.err;
    return peer.out;
}

// A text of the ten edited where an iTXt stood keeps that iTXt's language tag and translated
// keyword, in both forms; a text moved to a slot that had none gets none.
TEST_F(quillet_cli_kinds, anEditedITxtKeepsItsLanguageTagAndTranslatedKeyword) {
    for (const bool itxt : {false, true}) {
        SCOPED_TRACE(itxt);
        const std::string photo =
            PillowSaved(dir_.File("it.png"),
                        "info.add_itxt('Title', 'Sonnenuntergang', lang='de', tkey='Titel')");
        std::vector<std::string> args = {"set", "--no-backup", "--set", "Title=夕焼け am Meer"};
        if (itxt) args.push_back("--itxt");
        args.push_back(photo);
        const RunResult set = Run(args);
        EXPECT_EQ(set.exitCode, 0) << set.err;
        EXPECT_EQ(PillowTitleItxt(photo), "夕焼け am Meer|de|Titel\n");
        PngcheckPasses(photo);
    }
}

// An iTXt that is not UTF-8 is passed over for the tEXt, as readers that prefer iTXt do.
TEST_F(quillet_cli_kinds, anITxtThatIsNotUtf8GivesWayToTheTExt) {
    const std::string photo = Write("photo.png", PngBuilder()
                                                     .IHDR()
                                                     .Chunk("iTXt", "Title\0\0\0\0\0\xFF\xFE bad"s)
                                                     .Text("Title", "fallback")
                                                     .IDAT()
                                                     .IEND()
                                                     .Bytes());
    const RunResult show = Run({"show", photo});
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_TRUE(Contains(show.out, "  Title          fallback\n")) << show.out;
    EXPECT_TRUE(Contains(show.out, "Title also stands in another chunk with another text"))
        << show.out;
    EXPECT_FALSE(Contains(show.out, "bad")) << show.out;
}

}  // namespace
