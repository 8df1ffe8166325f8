// The reasons a person reads for a failure, in English for the command line and in Japanese for
// the window: the file's name and the system's error as they are, and what to do where there is
// something to do.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "editing/cquillet.h"
#include "png/chunk.h"
#include "png_builder.h"
#include "reasons/outcome.h"
#include "reasons/reason_text.h"
#include "reasons/result_message.h"
#include "res/string_ids.h"

namespace {

// One failure and its expected wording in both languages. The wording stops where the system's
// error begins; the test appends that part.
struct ReasonCase {
    Outcome outcome;
    const char* english;
    const char* japanese;
};

TEST(DescribeReason, tellsTheStepTheFileAndTheSystemsErrorInEitherLanguage) {
    // The wording of ENOSPC differs between systems, so it is asked for here and not spelled out
    // in the cases.
    const std::string full = std::strerror(ENOSPC);
    // The "<b>" in the first file name must come through unchanged, which shows that the name is
    // not treated as markup.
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
        SCOPED_TRACE(c.english);
        // Only the first case carries an error number. For the others nothing is appended, so a
        // stray system error at the end would fail the comparison.
        const std::string error = c.outcome.error ? full : std::string();
        // Called without a language, DescribeReason must answer in English.
        EXPECT_EQ(DescribeReason(c.outcome), c.english + error);
        EXPECT_EQ(DescribeReason(c.outcome, Language::Japanese), c.japanese + error);
    }
}

TEST(DescribeReason, aBadCRCNamesTheChunkAndItsOffset) {
    TempDir dir;
    const std::string path = dir.File("a.png");
    PngBuilder png;
    // The damaged chunk starts at 54: 8 signature bytes, 25 for IHDR and 21 for the Author chunk
    // (12 and 9 of data). That intact tEXt comes first so that naming simply the first text chunk
    // would fail. The explicit 7 keeps the NUL and the "x" behind it in the string.
    png.IHDR(1, 1).Text("Author", "ok").ChunkWithBadCRC("tEXt", std::string("Title\0x", 7));
    WriteFileBytes(path, png.IDAT().IEND().Bytes());
    CQuillet document;
    Outcome why;
    FileBytes bytes;
    ASSERT_EQ(document.LoadPNG(path, why, bytes), rcBadCRC);
    EXPECT_EQ(DescribeReason(why), "the tEXt \"Title\" chunk at byte 54");
    EXPECT_EQ(DescribeReason(why, Language::Japanese), "54 バイト目の tEXt \"Title\" チャンク");
}

// Bytes after the end of the image are said to be so, whatever chunk they would frame as.
TEST(DescribeFramingFault, saysWhereTheChunksStopFillingTheFile) {
    // 67 bytes long, so whatever a case appends to it begins at byte 67.
    const std::string good = MinimalPng();
    // IEND is an empty chunk of 12 bytes; without it the file ends at byte 55, and appended bytes
    // are read as the next chunk.
    const std::string noEnd = good.substr(0, good.size() - 12);  // IEND at byte 55 left out
    struct Case {
        std::string bytes;
        std::string said;
    };
    // The same 16 bytes, a tEXt header claiming 16 bytes of data and 8 more, are used twice. After
    // IEND they are merely surplus; without IEND they are a chunk cut short, with 16 - 12 = 4
    // bytes left for data. 0x80000000 is 2147483648, one more than the longest length PNG allows.
    // The 1 and 11 byte cases check singular and plural, 11 being one short of an empty chunk.
    const Case cases[] = {
        {good, ""},
        {good + "x",
         "1 byte from byte 67 on, after the end of the image (the IEND chunk), is no chunk"},
        {good + std::string(11, 'x'),
         "11 bytes from byte 67 on, after the end of the image (the IEND chunk), are no chunk"},
        {good + std::string("\0\0\0\x10tEXt", 8) + std::string(8, 'x'),
         "16 bytes from byte 67 on, after the end of the image (the IEND chunk), are no chunk"},
        {noEnd + "xxxxx",
         "5 bytes from byte 55 on that are no whole chunk (bytes added after the last chunk, or a "
         "file cut off)"},
        {noEnd + std::string("\0\0\0\x10tEXt", 8) + std::string(8, 'x'),
         "the chunk at byte 55 claims 16 bytes, but only 4 are left in the file"},
        {noEnd + std::string("\x80\0\0\0tEXt", 8) + std::string(8, 'x'),
         "the chunk at byte 55 claims a length of 2147483648 bytes, more than PNG allows"},
        {"\x89PNG", "the file is shorter than the PNG signature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        ChunkWalk walk(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        Chunk chunk;
        // The chunks themselves do not matter here; the walk has to run until Next returns false,
        // and Fault then tells why it stopped.
        while (walk.Next(chunk)) {
        }
        EXPECT_EQ(DescribeFramingFault(walk.Fault()), c.said);
    }
}

// The facts of a text chunk that shows no text, with their numbers and zlib's own words.
TEST(DescribeTextChunk, saysWhyAChunkShowsNoTextInEitherLanguage) {
    // Sets the status and fault directly, so that each wording is tested without compressing or
    // damaging real data. The defaults describe a chunk with no fault.
    const auto chunk = [](TextChunk::Status status, TextFaultKind kind = TextFaultKind::None,
                          std::int64_t number = 0, const char* zlib = "") {
        TextChunk made;
        made.status = status;
        made.fault = {kind, number, zlib};
        return made;
    };
    const auto damaged = TextChunk::Status::Damaged;
    // What the number means depends on the kind: the compression method (7), zlib's return code
    // (-2) or a count of bytes (1 and 2, for singular and plural). StreamDamaged appears with and
    // without a message from zlib, as "invalid data" has to stand in for a missing one. TooLarge
    // and NoMemory are told by the status alone, with no fault kind set.
    const struct {
        TextChunk chunk;
        const char* english;
        const char* japanese;
    } cases[] = {
        {chunk(TextChunk::Status::Ok), "", ""},
        {chunk(damaged, TextFaultKind::UnknownMethod, 7), "unknown compression method 7",
         "未知の圧縮方式 7"},
        {chunk(damaged, TextFaultKind::NoTranslatedKeyword),
         "the translated keyword does not end inside the chunk",
         "翻訳されたキーワードがチャンクの中で終わっていない"},
        {chunk(damaged, TextFaultKind::StreamDamaged, 0, "incorrect header check"),
         "the compressed text is damaged (incorrect header check)",
         "圧縮されたテキストが壊れている (incorrect header check)"},
        {chunk(damaged, TextFaultKind::StreamDamaged),
         "the compressed text is damaged (invalid data)",
         "圧縮されたテキストが壊れている (invalid data)"},
        {chunk(damaged, TextFaultKind::StreamFailed, -2), "zlib failed with code -2",
         "zlib がコード -2 で失敗した"},
        {chunk(damaged, TextFaultKind::BytesAfterStream, 1),
         "1 byte follows the end of the compressed text",
         "圧縮されたテキストの終わりの後に 1 バイトある"},
        {chunk(damaged, TextFaultKind::BytesAfterStream, 2),
         "2 bytes follow the end of the compressed text",
         "圧縮されたテキストの終わりの後に 2 バイトある"},
        {chunk(TextChunk::Status::TooLarge), "the text inflates to more than 16 MiB",
         "展開すると 16 MiB を超える"},
        {chunk(TextChunk::Status::NoMemory), "there is not enough memory to hold the text",
         "テキストを保持するメモリが足りない"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, as all cases share the two checks below.
        SCOPED_TRACE(c.english);
        EXPECT_EQ(DescribeTextChunk(c.chunk, Language::English), c.english);
        EXPECT_EQ(DescribeTextChunk(c.chunk, Language::Japanese), c.japanese);
    }
}

// Loading names what is wrong with the file; a save reports only memory and I/O on their own.
TEST(MessageIdForResult, picksTheStringTablesMessageForLoadingAndSaving) {
    // rcNotPNG and rcBadCRC are where the two columns differ: a save answers them with the unknown
    // error. 99 stands for a code outside the list, which must fall back to the same message and
    // not fail. rcOK has no message of its own either.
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
