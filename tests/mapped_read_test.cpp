#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <string>
#include <vector>

#include "editing/cquillet.h"
#include "loading/mapped_read.h"
#include "loading/read_ahead.h"
#include "platform/file.h"
#include "platform/file_faults.h"
#include "png_builder.h"
#include "reasons/reason_text.h"
#include "saving/save_path.h"
#include "test_files.h"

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

// A file of at least `size` bytes: image data in chunks of 8 KiB, as libpng writes it, then one
// long chunk, in whose middle lie pages that only a read of its image data brings into memory.
std::string DensePng(std::size_t size) {
    PngBuilder png;
    png.IHDR(640, 480, 8, 2, 0).Text("Title", "dense");
    const std::size_t chunk = 8 << 10;
    const std::size_t denseBytes = 64 * chunk;
    for (std::size_t at = 0; at < denseBytes; at += chunk)
        png.Chunk("IDAT", std::string(chunk, 'd'));
    png.Chunk("IDAT", std::string(size - denseBytes, 'x'));  // the whole file: more than `size`
    return png.Text("Author", "after").IEND().Bytes();
}

// Windows tells no program which pages of a file it holds in its cache.
#ifndef _WIN32
// Whether the page at `offset` of the file is in the system's cache; false also when that
// cannot be told.
bool PageInCache(const std::string& path, std::size_t offset) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const off_t start = static_cast<off_t>(offset / page * page);
    void* mapped = ::mmap(nullptr, page, PROT_READ, MAP_SHARED, fd, start);
    unsigned char resident = 0;
    const bool known = mapped != MAP_FAILED && ::mincore(mapped, page, &resident) == 0;
    if (mapped != MAP_FAILED) ::munmap(mapped, page);
    ::close(fd);
    return known && (resident & 1) != 0;
}

// Drops the file's pages from the cache; false where the file system keeps them (tmpfs).
bool DropFromCache(const std::string& path, std::size_t probe) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    return !PageInCache(path, probe);
}
#endif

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
    const std::string dense = DensePng(kMappedFrom);
    std::string badCRC = dense;
    badCRC[badCRC.find("dense")] = 'D';
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"sparse", SparsePng()}, Case{"minimal", MinimalPng()}, Case{"stray byte", broken},
          Case{"dense", dense}, Case{"dense, stray bytes", dense + "xyz"},
          Case{"dense, cut in a chunk", dense.substr(0, dense.size() - 30)},
          Case{"dense, bad CRC", badCRC}}) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path_, c.bytes);
        CQuillet documents[2];
        Outcome why[2];
        std::string saved[2];
        const LoadWay ways[2] = {LoadWay::ReadAll, LoadWay::Map};
        for (int i = 0; i < 2; ++i) {
            SetLoadWay(ways[i]);
            int newFilesMapped = 0;  // by the check: a mapped source's new file is mapped too
            platform::SetFaultHook([&](platform::FileOp op, const std::string& file) {
                newFilesMapped += op == platform::FileOp::Map && file != path_ ? 1 : 0;
                return 0;
            });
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
            EXPECT_EQ(newFilesMapped, i);
        }
        EXPECT_EQ(why[0].code, why[1].code);
        EXPECT_EQ(DescribeReason(why[0]), DescribeReason(why[1]));
        EXPECT_EQ(documents[0].Texts, documents[1].Texts);
        EXPECT_EQ(documents[0].Info, documents[1].Info);
        EXPECT_EQ(documents[0].OtherTextChunks, documents[1].OtherTextChunks);
        EXPECT_EQ(saved[0], saved[1]);
    }
}

TEST_F(MappedRead, filesFromTheSizeThatPaysAreMappedWhateverTheirChunks) {
    SetLoadWay(LoadWay::Auto);
    struct Case {
        const char* name;
        std::string bytes;
        bool mapped;
        const char* title;
    };
    // Zero bytes after IEND read as chunks of 12 bytes: listing them would cost more than the
    // file, which is read whole instead.
    const std::string tinyChunks = PngBuilder().IHDR().Text("Title", "tiny").IEND().Bytes() +
                                   std::string((kMappedFrom / 12 + 1) * 12, '\0');
    for (const Case& c : {Case{"dense", DensePng(kMappedFrom), true, "dense"},
                          Case{"one big chunk, 3 MiB", SparsePng(), false, "big"},
                          Case{"dense and big", DensePng(2 * kMappedFrom), true, "dense"},
                          Case{"tiny chunks", tinyChunks, false, "tiny"}}) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path_, c.bytes);
        CQuillet document;
        Outcome why;
        FileBytes bytes;
        ASSERT_EQ(document.LoadPNG(path_, why, bytes), rcOK) << DescribeReason(why);
        EXPECT_EQ(bytes.mapping != nullptr, c.mapped);
        EXPECT_EQ(document.Texts[0], c.title);
    }
}

#ifndef _WIN32  // which pages are cached, which Windows does not tell
TEST_F(MappedRead, loadingAMappedFileNeverReadsItsImageData) {
    SetLoadWay(LoadWay::Auto);
    // 48 MiB: its middle lies farther from any header than the system reads around a page
    // fault (up to a few MiB).
    const std::string png = DensePng(12 * kMappedFrom);
    const std::size_t farFromAnyHeader = png.size() / 2;
    WriteFileBytes(path_, png);
    if (!DropFromCache(path_, farFromAnyHeader)) GTEST_SKIP() << "the cache keeps this file";
    CQuillet document;
    Outcome why;
    FileBytes bytes;
    ASSERT_EQ(document.LoadPNG(path_, why, bytes), rcOK) << DescribeReason(why);
    EXPECT_EQ(document.Texts[1], "after");
    EXPECT_FALSE(PageInCache(path_, farFromAnyHeader));
}
#endif

// A run opens each file once: the next few ahead, each handed to its load with the status its
// open found; only those read whole are asked to be read into the cache.
TEST_F(MappedRead, aRunOpensEachFileOnceAndReadsAheadOnlyWhatIsReadWhole) {
    SetLoadWay(LoadWay::Auto);
    const std::string big = DensePng(4 * kMappedFrom);
    const std::vector<std::string> files = {dir_.File("a.png"), path_, dir_.File("c.png")};
    WriteFileBytes(files[0], MinimalPng());
    WriteFileBytes(files[1], big);
    WriteFileBytes(files[2], MinimalPng());
    // A page of image data that a hint brings into the cache (the system reads the first MiBs
    // of a file for it), and far enough from the headers (up to 512 KiB) that nothing else does.
    [[maybe_unused]] const std::size_t imageData = 3 << 20;  // unused where nothing tells it
#ifndef _WIN32  // Windows tells no program which pages it caches
    if (!DropFromCache(path_, imageData)) GTEST_SKIP() << "the cache keeps this file";
#endif
    int opens = 0;
    platform::SetFaultHook([&](platform::FileOp op, const std::string&) {
        opens += op == platform::FileOp::OpenRead ? 1 : 0;
        return 0;
    });
    ReadAhead ahead(files);
    FileBytes bytes;
    for (std::size_t index = 0; index < files.size(); ++index) {
        OpenedFile opened = ahead.Take(index);
        EXPECT_EQ(opened.file.IsOpen(), index > 0);
        if (index == 0) {
#ifndef _WIN32
            EXPECT_FALSE(PageInCache(path_, imageData));  // opened ahead, not read ahead
#endif
            ASSERT_TRUE(RenameOver(files[2], dir_.File("moved.png")));
        }
        CQuillet document;
        Outcome why;
        EXPECT_EQ(document.LoadPNG(files[index], why, bytes, &opened), rcOK)
            << DescribeReason(why);  // the moved file loads through the descriptor opened ahead
    }
    EXPECT_EQ(opens, 3);
}

// Windows refuses to shorten a file while a view of it is mapped: there the fault comes from a
// share or a disk that goes away, which win32_platform_test raises as the system would. SIGBUS,
// the last case's fault, is POSIX systems' own.
#ifndef _WIN32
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

// The check of a new file written from a mapped source reads both files through mappings:
// another program truncating either meanwhile fails the save, which leaves the target as it
// was, and the program goes on.
TEST_F(MappedRead, aFileTruncatedWhileTheSaveChecksItFailsTheSaveAndTheProgramGoesOn) {
    struct Case {
        const char* name;
        bool truncateNewFile;  // else the source
        Step step;
        Finding found;
    };
    for (const Case& c : {Case{"the new file", true, Step::ReadFile, Finding::ChangedWhileRead},
                          Case{"the source", false, Step::ChangedSinceRead, Finding::None}}) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path_, SparsePng());
        SetLoadWay(LoadWay::Map);
        CQuillet document;
        Outcome why;
        FileBytes bytes;
        ASSERT_EQ(document.LoadPNG(path_, why, bytes), rcOK);
        std::string newFile;
        platform::SetFaultHook([&](platform::FileOp op, const std::string& file) {
            if (op == platform::FileOp::Map && file != path_) {  // the new file, just mapped
                newFile = file;
                EXPECT_EQ(::truncate((c.truncateNewFile ? file : path_).c_str(), 4096), 0);
            }
            return 0;
        });
        SaveBatch batch(false);
        const Outcome added = batch.Add(path_, path_, TextRecords(), bytes);
        platform::SetFaultHook(nullptr);
        EXPECT_EQ(added.code, rcIOError) << DescribeReason(added);
        EXPECT_EQ(added.step, c.step);
        EXPECT_EQ(added.found, c.found);
        EXPECT_EQ(added.path, c.truncateNewFile ? newFile : path_);
        EXPECT_EQ(batch.Commit().size(), 0u);
        EXPECT_FALSE(newFile.empty() || platform::FileExists(newFile));
        EXPECT_EQ(ReadFileBytes(path_).size(), c.truncateNewFile ? SparsePng().size() : 4096u);
    }
    WriteFileBytes(path_, SparsePng());
    CQuillet document;
    Outcome why;
    FileBytes bytes;
    ASSERT_EQ(document.LoadPNG(path_, why, bytes), rcOK);
    SaveBatch batch(false);
    EXPECT_TRUE(batch.Add(path_, path_, TextRecords(), bytes).Ok());
    EXPECT_TRUE(batch.Commit().front().Ok());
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
#endif

}  // namespace
