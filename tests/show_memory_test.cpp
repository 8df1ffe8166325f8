// show --all when memory runs out: a file whose text cannot be held is reported for that file,
// the files after it are shown, and the JSON array stays whole. Run in-process under a ceiling
// on the heap (heap_ceiling.h), which counts every allocation, whichever part makes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/show_command.h"
#include "generated_image.h"
#include "heap_ceiling.h"
#include "png_builder.h"

namespace {

std::vector<std::string> With(std::vector<std::string> words,
                              const std::vector<std::string>& files) {
    words.insert(words.end(), files.begin(), files.end());
    return words;
}

struct Shown {
    int status = -1;
    std::string out;
    std::string err;
};

#ifdef _WIN32
constexpr int kBinary = O_BINARY;  // a "\n" stays one byte, as quillet-cli writes it
#else
constexpr int kBinary = 0;
#endif

// Points the file descriptor at a file for the life of the object.
class Redirect {
  public:
    Redirect(int fd, const std::string& path)
        : fd_(fd),
          saved_(dup(fd)),
          file_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | kBinary, 0600)) {
        dup2(file_, fd_);
    }
    ~Redirect() {
        dup2(saved_, fd_);
        close(saved_);
        close(file_);
    }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

  private:
    int fd_, saved_, file_;
};

class ShowUnderMemoryCeiling : public ::testing::Test {
  protected:
    void SetUp() override {
        // A 15 KB file whose zTXt inflates to 15 MiB, under the ceiling of what is shown.
        WriteFileBytes(bomb_, PngBuilder()
                                  .IHDR()
                                  .Chunk("zTXt", Ztxt("bomb", std::string(15 << 20, 'a')))
                                  .IDAT()
                                  .IEND()
                                  .Bytes());
        WriteFileBytes(ten_, PngBuilder().IHDR().Text("Title", "ten").IDAT().IEND().Bytes());
    }

    // quillet-cli's show with `words` after "show", under a heap ceiling of `ceiling` bytes (0:
    // none).
    Shown Show(std::vector<std::string> words, std::size_t ceiling) {
        words.insert(words.begin(), "show");
        const cli::ParseResult parsed = cli::ParseArguments(words);
        EXPECT_EQ(parsed.error, "");
        Shown shown;
        bool escaped = false;
        std::fflush(stdout);
        std::fflush(stderr);
        {
            const Redirect out(1, dir_.File("out")), err(2, dir_.File("err"));
            try {
                const std::optional<HeapCeiling> limit =
                    ceiling > 0 ? std::optional<HeapCeiling>(std::in_place, ceiling) : std::nullopt;
                shown.status = cli::RunShow(parsed.arguments);
            } catch (const std::bad_alloc&) {
                escaped = true;
            }
            std::fflush(stdout);
            std::fflush(stderr);
        }
        EXPECT_FALSE(escaped) << "std::bad_alloc left show";
        shown.out = ReadFileBytes(dir_.File("out"));
        shown.err = ReadFileBytes(dir_.File("err"));
        return shown;
    }

    TempDir dir_;
    const std::string bomb_ = dir_.File("bomb.png");
    const std::string ten_ = dir_.File("ten.png");
};

// 12 MiB runs out while the text inflates, 48 MiB while it is decoded and written out; either
// way the bomb's chunk is listed without its text, and ten.png is shown as when it is alone.
TEST_F(ShowUnderMemoryCeiling, reportsTheFileThatRanOutAndShowsTheNext) {
    const std::string unshown =
        R"({"kind":"zTXt","keyword":"bomb","compressed":true,"status":"noMemory",)"
        R"("reason":"there is not enough memory to hold the text"})";
    const std::string unshownPlain =
        "  zTXt  bomb  not shown: there is not enough memory to hold the text\n";
    for (const bool json : {true, false}) {
        std::vector<std::string> words = {"--all"};
        if (json) words.push_back("--json");
        // The bomb's summary from a run with memory to spare, the way ten.png shows alone.
        const std::string bombAlone = Show(With(words, {bomb_}), 0).out;
        const std::string tenAlone = Show(With(words, {ten_}), 0).out;
        const std::string expected =
            json ? bombAlone.substr(0, bombAlone.find(R"("chunks":[)") + 10) + unshown +
                       R"(],"metadata":[]},)"
                       "\n" +
                       tenAlone.substr(2)
                 : bombAlone.substr(0, bombAlone.find('\n') + 1) + unshownPlain + tenAlone;
        for (const std::size_t mebibytes : {12, 48}) {
            SCOPED_TRACE((json ? "--json, " : "plain, ") + std::to_string(mebibytes) + " MiB");
            const Shown shown = Show(With(words, {bomb_, ten_}), mebibytes << 20);
            EXPECT_EQ(shown.out, expected);
            EXPECT_EQ(shown.status, 1);
            EXPECT_EQ(shown.err,
                      bomb_ + ": メモリが十分に確保できません。 (NoMemory: out of memory)\n");
        }
    }
}

}  // namespace
