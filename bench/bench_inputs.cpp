/*
 * Builds each benchmark input on its first request and keeps it in function-local statics, so
 * later calls with the same IDAT size get the same string back. The file variant writes out the
 * in-memory image, and its path lies in a scratch directory that the first ScratchPath call
 * creates.
 */
#include "bench_inputs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "synthetic_png.h"

namespace {

constexpr std::uint32_t kWidth = 2048;

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillet-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern, so the string holds the real directory name
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the directory in its own destructor while the other object still hands
    // out paths.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

const std::string& BigPng(int idatKiB) {
    static std::map<int, std::string> made;
    // Map nodes don't move, so this reference outlives later insertions of other sizes.
    std::string& png = made[idatKiB];
    if (png.empty()) {
        PngRecipe recipe;
        recipe.width = kWidth;
        recipe.height = HeightForSize(kWidth, kBigPngBytes);
        recipe.idatSize = static_cast<std::size_t>(idatKiB) * 1024;
        AddTypicalTexts(recipe);
        png = MakeSyntheticPng(recipe);
    }
    return png;
}

const std::string& BigPngFile(int idatKiB) {
    static std::map<int, std::string> written;
    std::string& path = written[idatKiB];
    if (path.empty()) {
        path = ScratchPath("big-" + std::to_string(idatKiB) + "k.png");
        const std::string& png = BigPng(idatKiB);
        std::ofstream(path, std::ios::binary).write(png.data(), png.size());
    }
    return path;
}

std::string ScratchPath(const std::string& name) {
    static const ScratchDir dir;
    return dir.Path() + "/" + name;
}

TextRecords TenTexts(std::size_t textBytes) {
    static const char kLine[] = "The quick brown fox jumps over the lazy dog.\r\n";
    TextRecords records;
    for (STextData& record : records) {
        record.Use = true;
        while (record.Text.size() < textBytes) record.Text += kLine;
        // Cuts the last line to the exact size: for 64 bytes, two 46-byte lines make 92, then 28
        // go.
        record.Text.resize(textBytes);
    }
    return records;
}
