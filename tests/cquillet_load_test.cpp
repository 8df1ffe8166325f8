/*
 * Most tests here write PNG bytes to one temporary path, load them into a document that lives as
 * long as the test, and check the result code, the texts and the summary. Since the document
 * outlives a single load, a failed load can be compared with what a good one left behind. The
 * BuildInfo table parses from memory instead. The last two tests reuse one FileBytes from load to
 * load.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>

#include "editing/cquillet.h"
#include "loading/mapped_read.h"
#include "platform/file_faults.h"
#include "platform/file_status.h"
#include "png_builder.h"

namespace {

class LoadPNG : public testing::Test {
  protected:
    // Each call overwrites the same file but keeps document_, so a second Load in a test starts
    // from the state the first one left.
    int Load(const std::string& bytes) {
        WriteFileBytes(path_, bytes);
        return document_.LoadPNG(path_);
    }
    // A hook may capture a test's locals by reference, as the one that counts reads does, so it
    // must not outlive the test.
    void TearDown() override { platform::SetFaultHook(nullptr); }

    TempDir dir_;
    // Must stay below dir_: members are initialised in declaration order, and this one calls
    // dir_.File.
    std::string path_ = dir_.File("image.png");
    CQuillet document_;
};

TEST_F(LoadPNG, copiesTextsWithCRLFAndBuildsTheSummary) {
    ASSERT_EQ(Load(PngBuilder()
                       .IHDR(640, 480, 8, 2, 0)
                       .Text("Title", "Sunset")
                       .Text("Description", "line 1\nline 2")
                       .IDAT()
                       .IEND()
                       .Bytes()),
              rcOK);
    EXPECT_EQ(document_.Texts[0], "Sunset");
    EXPECT_EQ(document_.Texts[9], "line 1\r\nline 2");
    EXPECT_EQ(document_.Texts[8], "");
    // 24 bits is depth 8 times the three samples of colour type 2.
    EXPECT_EQ(document_.Info, "640x480 / 24 bits True Color / Interlace:None");
    std::string text = "stale";
    document_.GetText(kSlotCount, text);
    EXPECT_EQ(text, "");
    document_.GetText(0, text);
    EXPECT_EQ(text, "Sunset");
}

TEST_F(LoadPNG, failuresLeaveTheDocumentUnchanged) {
    ASSERT_EQ(Load(PngBuilder().IHDR(2, 2).Text("Title", "kept").IEND().Bytes()), rcOK);
    const std::string png = MinimalPng();
    // The first 31 bytes still begin with a good signature, so there the length alone yields
    // rcNotPNG; the GIF prefix leaves enough bytes but moves the signature six places along. One
    // trailing byte cannot hold a chunk and counts as broken framing.
    struct Case {
        const char* name;
        std::string bytes;
        int expected;
    } cases[] = {
        {"an empty file", "", rcNotPNG},
        {"shorter than the smallest PNG", png.substr(0, 31), rcNotPNG},
        {"another signature", "GIF89a" + png, rcNotPNG},
        {"a stray byte after IEND", png + "x", rcBroken},
        {"a bad IHDR CRC",
         PngBuilder().ChunkWithBadCRC("IHDR", std::string(13, '\0')).IEND().Bytes(), rcBadCRC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), c.expected);
        EXPECT_EQ(document_.Texts[0], "kept");
        EXPECT_EQ(document_.Info, "2x2 / 8 bits Gray Scale / Interlace:None");
    }
    EXPECT_EQ(document_.LoadPNG(dir_.File("missing.png")), rcIOError);
    EXPECT_EQ(document_.LoadPNG(dir_.Path()), rcIOError);  // a directory cannot be read
#ifndef _WIN32  // Windows' file systems hold no FIFOs: its named pipes live apart
    // Nobody opens the other end for writing, so a blocking open would wait forever. Mode 0600
    // lets the owner read, which rules out permissions as the cause.
    const std::string fifo = dir_.File("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(document_.LoadPNG(fifo), rcIOError);  // and a FIFO does not hang the load
#endif
}

TEST_F(LoadPNG, aFailedReadIsAnIOError) {
    if (CurrentLoadWay() == LoadWay::Map) GTEST_SKIP() << "a mapped file is not read";
    WriteFileBytes(path_, MinimalPng());
    int reads = 0;
    // The hook returns the errno to inject, 0 for none. The && keeps other operations out of the
    // count, and only the first read fails, so a loader that tried again would not pass.
    platform::SetFaultHook([&](platform::FileOp op, const std::string&) {
        // A small file is read whole at once, with no probe of its signature before.
        return op == platform::FileOp::Read && ++reads == 1 ? EIO : 0;
    });
    EXPECT_EQ(document_.LoadPNG(path_), rcIOError);
}

TEST_F(LoadPNG, withoutIHDRTheSummarySaysSo) {
    ASSERT_EQ(Load(PngBuilder().IDAT().IDAT().IEND().Bytes()), rcOK);
    EXPECT_EQ(document_.Info, "no image header (IHDR)");
}

// The summary of a header as a file stores it: its fields where PNG allows them, else what is
// wrong with them, never fields that print as nonsense.
TEST(BuildInfo, summarisesAValidHeaderAndNamesTheFaultsOfAnotherOne) {
    // The bits shown are depth times samples per pixel: 16 x 4 = 64 for colour type 6, 8 x 2 = 16
    // for type 4. Faults are listed together, in field order. With the unknown colour type 1 the
    // depth is not mentioned, as there is no list of allowed depths to hold it against.
    struct Case {
        std::uint32_t width, height;
        int depth, colorType, interlace;
        const char* info;
    } cases[] = {
        {7, 9, 1, 0, 0, "7x9 / 1 bit Gray Scale / Interlace:None"},
        {7, 9, 8, 0, 1, "7x9 / 8 bits Gray Scale / Interlace:Adam7"},
        {7, 9, 8, 2, 0, "7x9 / 24 bits True Color / Interlace:None"},
        {7, 9, 1, 3, 0, "7x9 / 1 bit Indexed Color / Interlace:None"},
        {7, 9, 4, 3, 0, "7x9 / 4 bits Indexed Color / Interlace:None"},
        {7, 9, 8, 4, 0, "7x9 / 16 bits Gray Scale(with Alpha) / Interlace:None"},
        {2147483647, 9, 16, 6, 0, "2147483647x9 / 64 bits True Color(with Alpha) / Interlace:None"},
        {16, 0xFFFFFFFFu, 77, 2, 0,
         "the image header (IHDR) is damaged: height 4294967295 (PNG allows 1 to 2147483647); bit "
         "depth 77 (colour type 2 allows 8 or 16)"},
        {0, 9, 8, 1, 2,
         "the image header (IHDR) is damaged: width 0 (PNG allows 1 to 2147483647); colour type 1 "
         "(PNG knows 0, 2, 3, 4 and 6); interlace method 2 (PNG knows 0 and 1)"},
        {7, 9, 16, 3, 0,
         "the image header (IHDR) is damaged: bit depth 16 (colour type 3 allows 1, 2, 4 or 8)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // The builder gives even a damaged header a matching CRC, so Parse accepts it and judging
        // the fields is left to BuildInfo.
        const std::string file =
            PngBuilder().IHDR(c.width, c.height, c.depth, c.colorType, c.interlace).IEND().Bytes();
        CPNGText png;
        ASSERT_EQ(png.Parse(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), 1),
                  rcOK);
        CQuillet document;
        document.BuildInfo(png);
        EXPECT_EQ(document.Info, c.info);
    }
}

}  // namespace

namespace {

TEST_F(LoadPNG, handsOverTheBytesItReadOnlyOnSuccess) {
#ifdef _WIN32
    if (CurrentLoadWay() == LoadWay::Map)
        GTEST_SKIP() << "Windows lets no program rewrite a file while a view of it is mapped";
#endif
    const std::string png = PngBuilder().IHDR().Text("Title", "kept").IDAT().IEND().Bytes();
    WriteFileBytes(path_, png);
    FileBytes bytes;
    Outcome why;
    ASSERT_EQ(document_.LoadPNG(path_, why, bytes), rcOK);
    ASSERT_EQ(bytes.size, png.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.Whole()), bytes.size), png);
    EXPECT_TRUE(platform::SameFileWithChangeTime(bytes.status, document_.LoadedFrom));
    EXPECT_EQ(document_.Texts[0], "kept");

    WriteFileBytes(path_, png + "x");  // a stray byte: rcBroken, and nothing handed over
    EXPECT_EQ(document_.LoadPNG(path_, why, bytes), rcBroken);
    EXPECT_EQ(why.step, Step::ParseFile);
    // Until this call the same FileBytes described the good file, so a failed load has to empty
    // it, not merely leave it alone.
    EXPECT_EQ(bytes.size, 0u);
    EXPECT_FALSE(bytes.status.exists);
    EXPECT_EQ(document_.Texts[0], "kept");
}

TEST_F(LoadPNG, filesLoadedOneAfterTheOtherShareOneBufferThatGrowsWhenNeeded) {
    const LoadWay way = CurrentLoadWay();
    SetLoadWay(LoadWay::ReadAll);  // a mapped file has a buffer of its own
    const std::string small = PngBuilder().IHDR().Text("Title", "small").IDAT().IEND().Bytes();
    const std::string large =
        PngBuilder().IHDR().Text("Title", std::string(5000, 'L')).IDAT().IEND().Bytes();
    FileBytes bytes;
    Outcome why;
    const std::uint8_t* buffer = nullptr;
    // The large file comes first, so the buffer has its full size after one load and the pointer
    // must then stay the same. A small file leaves old bytes behind its own, hence the comparison
    // over bytes.size only.
    for (const std::string* png : {&large, &small, &large, &small}) {
        WriteFileBytes(path_, *png);
        ASSERT_EQ(document_.LoadPNG(path_, why, bytes), rcOK);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.readBytes.get()), bytes.size),
                  *png);
        if (buffer != nullptr) {
            EXPECT_EQ(bytes.readBytes.get(), buffer);  // grown once, then kept
        }
        buffer = bytes.readBytes.get();
    }
    // The tail would read as a chunk length of 0x78787878, far beyond the file. The pointer is not
    // compared afterwards, since this larger file may have made the buffer grow; the next load
    // only has to work.
    WriteFileBytes(path_, large + std::string(100, 'x'));  // larger, and broken
    EXPECT_EQ(document_.LoadPNG(path_, why, bytes), rcBroken);
    WriteFileBytes(path_, small);
    ASSERT_EQ(document_.LoadPNG(path_, why, bytes), rcOK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.readBytes.get()), bytes.size), small);
    SetLoadWay(way);
}

}  // namespace
