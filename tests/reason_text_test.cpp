// The reasons a person reads for a failure, in English for the command line and in Japanese for
// the window: the file's name and the system's error as they are, and what to do where there is
// something to do.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "editing/cquillet.h"
#include "reasons/outcome.h"
#include "reasons/reason_text.h"
#include "reasons/result_message.h"
#include "png/chunk.h"
#include "png_builder.h"
#include "res/string_ids.h"

namespace {

struct ReasonCase {
    Outcome outcome;
    const char* english;
    const char* japanese;
};

TEST(DescribeReason, tellsTheStepTheFileAndTheSystemsErrorInEitherLanguage) {
    const std::string full = std::strerror(ENOSPC);
    const ReasonCase cases[] = {
        {Failure(rcIOError, Step::WriteNew, "/d/<b>x.png", ENOSPC),
         "writing the new file /d/<b>x.png: ", "新しいファイル /d/<b>x.png を書けません: "},
        {Found(Failure(rcIOError, Step::ChangedSinceRead, "/d/a.png"), Finding::Removed),
         "changed by another program since its texts were read: /d/a.png (removed); open it "
         "again to see its current texts",
         "テキストを読み込んだ後に他のプログラムが /d/a.png を変更しました (削除されました)。"
         "開き直すと現在のテキストが表示されます"},
        {Failure(rcIOError, Step::BackupIsTarget, "/d/a.pn_"),
         "making a backup whose name is the file itself: /d/a.pn_",
         "バックアップの名前がファイル /d/a.pn_ "
         "自身になります。バックアップをオフにすると保存できます"},
    };
    for (const ReasonCase& c : cases) {
        const std::string error = c.outcome.error ? full : std::string();
        EXPECT_EQ(DescribeReason(c.outcome), c.english + error);
        EXPECT_EQ(DescribeReason(c.outcome, Language::Japanese), c.japanese + error);
    }
}

TEST(DescribeReason, aBadCRCNamesTheChunkAndItsOffset) {
    TempDir dir;
    const std::string path = dir.File("a.png");
    PngBuilder png;
    png.IHDR(1, 1).Text("Author", "ok").ChunkWithBadCRC("tEXt", std::string("Title\0x", 7));
    WriteFileBytes(path, png.IDAT().IEND().Bytes());
    CQuillet document;
    Outcome why;
    FileBytes bytes;
    ASSERT_EQ(document.LoadPNG(path, why, bytes), rcBadCRC);
    EXPECT_EQ(DescribeReason(why), "the tEXt \"Title\" chunk at byte 54");
    EXPECT_EQ(DescribeReason(why, Language::Japanese), "54 バイト目の tEXt \"Title\" チャンク");
}

TEST(DescribeFramingFault, saysWhereTheChunksStopFillingTheFile) {
    const std::string good = MinimalPng();
    struct Case {
        std::string bytes;
        std::string said;
    };
    const Case cases[] = {
        {good, ""},
        {good + "x",
         "1 byte from byte 67 on that is no whole chunk (bytes added after the last chunk, or a "
         "file cut off)"},
        {good + std::string(11, 'x'),
         "11 bytes from byte 67 on that are no whole chunk (bytes added after the last chunk, or "
         "a file cut off)"},
        {good + std::string("\0\0\0\x10tEXt", 8) + std::string(8, 'x'),
         "the chunk at byte 67 claims 16 bytes, but only 4 are left in the file"},
        {good + std::string("\x80\0\0\0tEXt", 8) + std::string(8, 'x'),
         "the chunk at byte 67 claims a length of 2147483648 bytes, more than PNG allows"},
        {"\x89PNG", "the file is shorter than the PNG signature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        ChunkWalk walk(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        Chunk chunk;
        while (walk.Next(chunk)) {
        }
        EXPECT_EQ(DescribeFramingFault(walk.Fault()), c.said);
    }
}

// Loading names what is wrong with the file; a save reports only memory and I/O on their own.
TEST(MessageIdForResult, picksTheStringTablesMessageForLoadingAndSaving) {
    const struct {
        int code;
        int whenLoading;
        int whenSaving;
    } cases[] = {
        {rcOK, sidUnknownError, sidUnknownError}, {rcNotPNG, sidNotPNG, sidUnknownError},
        {rcBadCRC, sidBadCRC, sidUnknownError},   {rcNoMemory, sidNoMemory, sidNoMemory},
        {rcIOError, sidIOError, sidIOError},      {rcBroken, sidUnknownError, sidUnknownError},
        {99, sidUnknownError, sidUnknownError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MessageIdForResult(c.code), c.whenLoading);
        EXPECT_EQ(MessageIdForSaveResult(c.code), c.whenSaving);
    }
}

}  // namespace
