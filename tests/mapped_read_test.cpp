#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "data/cquillet.h"
#include "data/mapped_read.h"
#include "data/reason_text.h"
#include "data/save_path.h"
#include "platform/file_faults.h"
#include "png_builder.h"

// Every test of this program also runs with each file loaded through a mapping when
// QUILLET_LOAD_WAY is "map" (ctest runs it both ways).
namespace {

LoadWay WayOfThisRun() {
    const char* chosen = std::getenv("QUILLET_LOAD_WAY");
    return chosen != nullptr && std::string(chosen) == "map" ? LoadWay::Map : LoadWay::ReadAll;
}

class LoadWayFromEnvironment : public testing::Environment {
  public:
    void SetUp() override { SetLoadWay(WayOfThisRun()); }
};

[[maybe_unused]] testing::Environment* const kLoadWay =
    testing::AddGlobalTestEnvironment(new LoadWayFromEnvironment);

// A file with one big IDAT: the kind loading maps.
std::string SparsePng() {
    return PngBuilder()
        .IHDR(640, 480, 8, 2, 0)
        .Text("Title", "big")
        .Chunk("zTXt", std::string("Comment\0\0x", 10))
        .Chunk("IDAT", std::string(3 << 20, 'x'))
        .Text("Author", "late\nline")
        .IEND()
        .Bytes();
}

std::string Text(const FileBytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.Whole()), bytes.size);
}

class MappedRead : public testing::Test {
  protected:
    void TearDown() override {
        platform::SetFaultHook(nullptr);
        SetLoadWay(WayOfThisRun());
    }
    TempDir dir_;
    std::string path_ = dir_.File("big.png");
};

TEST_F(MappedRead, mappingAndReadingGiveTheSameDocumentAndTheSameSavedFile) {
    const std::string broken = SparsePng() + "x";
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"sparse", SparsePng()}, Case{"minimal", MinimalPng()}, Case{"stray byte", broken}}) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path_, c.bytes);
        CQuillet documents[2];
        Outcome why[2];
        std::string saved[2];
        const LoadWay ways[2] = {LoadWay::ReadAll, LoadWay::Map};
        for (int i = 0; i < 2; ++i) {
            SetLoadWay(ways[i]);
            FileBytes bytes;
            documents[i].LoadPNG(path_, why[i], bytes);
            EXPECT_EQ(bytes.mapping != nullptr, i == 1 && why[i].Ok());
            if (!why[i].Ok()) continue;
            EXPECT_EQ(Text(bytes), c.bytes);
            const std::string target = dir_.File("saved" + std::to_string(i) + ".png");
            TextRecords records;
            records[0] = STextData{true, "new"};
            SaveBatch batch(false);
            ASSERT_EQ(batch.Add(path_, target, records, bytes).code, rcOK);
            ASSERT_EQ(batch.Commit().front().code, rcOK);
            saved[i] = ReadFileBytes(target);
        }
        EXPECT_EQ(why[0].code, why[1].code);
        EXPECT_EQ(DescribeReason(why[0]), DescribeReason(why[1]));
        EXPECT_EQ(documents[0].Texts, documents[1].Texts);
        EXPECT_EQ(documents[0].Info, documents[1].Info);
        EXPECT_EQ(documents[0].OtherTextChunks, documents[1].OtherTextChunks);
        EXPECT_EQ(saved[0], saved[1]);
    }
}

TEST_F(MappedRead, aFileTruncatedWhileMappedFailsTheLoadAndTheProgramGoesOn) {
    WriteFileBytes(path_, SparsePng());
    SetLoadWay(LoadWay::Map);
    platform::SetFaultHook([&](platform::FileOp op, const std::string&) {
        if (op == platform::FileOp::Map) {
            EXPECT_EQ(::truncate(path_.c_str(), 4096), 0);
        }
        return 0;
    });
    CQuillet document;
    Outcome why;
    FileBytes bytes;
    EXPECT_EQ(document.LoadPNG(path_, why, bytes), rcIOError);
    EXPECT_EQ(why.found, Finding::ChangedWhileRead);
    EXPECT_EQ(bytes.size, 0u);
    platform::SetFaultHook(nullptr);
    WriteFileBytes(path_, SparsePng());
    ASSERT_EQ(document.LoadPNG(path_, why, bytes), rcOK);
    EXPECT_EQ(document.Texts[0], "big");
}

TEST_F(MappedRead, aSaveFromAMappingThatShrankWritesNothingInItsPlace) {
    WriteFileBytes(path_, SparsePng());
    SetLoadWay(LoadWay::Map);
    CQuillet document;
    Outcome why;
    FileBytes bytes;
    ASSERT_EQ(document.LoadPNG(path_, why, bytes), rcOK);
    ASSERT_NE(bytes.mapping, nullptr);
    ASSERT_EQ(::truncate(path_.c_str(), 4096), 0);
    SaveBatch batch(false);
    const Outcome added = batch.Add(path_, path_, TextRecords(), bytes);
    EXPECT_EQ(added.code, rcIOError) << DescribeReason(added);
    EXPECT_EQ(batch.Commit().size(), 0u);
    EXPECT_EQ(ReadFileBytes(path_).size(), 4096u);
}

TEST_F(MappedRead, aFaultOutsideTheGuardedWalkStillEndsTheProgram) {
    WriteFileBytes(path_, SparsePng());
    EXPECT_EXIT(
        {
            SetLoadWay(LoadWay::Map);
            CQuillet document;
            Outcome why;
            FileBytes bytes;
            if (document.LoadPNG(path_, why, bytes) != rcOK) std::_Exit(2);  // guard installed
            const int fd = ::open(path_.c_str(), O_RDONLY);
            void* other = ::mmap(nullptr, 1 << 20, PROT_READ, MAP_SHARED, fd, 0);
            if (other == MAP_FAILED || ::truncate(path_.c_str(), 0) != 0) std::_Exit(3);
            const volatile char byte = static_cast<const char*>(other)[8192];
            (void)byte;
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGBUS), "");
}

}  // namespace
