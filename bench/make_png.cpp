// quillet_make_png: writes valid PNG files for benchmarks, one of a given size or a folder
// of small ones. See synthetic_png.h for what the files hold.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "synthetic_png.h"

namespace {

constexpr std::uint32_t kWideWidth = 2048;  // for --size-mb: a wide photo's row length

const char kUsage[] =
    "usage: quillet_make_png [OPTIONS] OUT.png\n"
    "       quillet_make_png --count N --dir DIR [OPTIONS]\n"
    "options:\n"
    "  --size-mb N        about N MiB (2048 pixels wide, as many rows as fit)\n"
    "  --width W          pixels (default 64)\n"
    "  --height H         pixels (default 64)\n"
    "  --idat-kb K        KiB of image data per IDAT chunk (default 8)\n"
    "  --no-text          no tEXt chunks (default: title, author, comment, time...)\n";

// What the command line asked for. Once ParseArgs returns, a positive count goes with a non-empty
// dir and an empty out, and a zero count goes with a non-empty out.
struct Options {
    PngRecipe recipe;
    double sizeMB = 0;
    long count = 0;
    std::string dir;
    std::string out;
};

// Exits with status 2 and never returns, so callers need no error path after it.
[[noreturn]] void Usage(const char* problem) {
    if (problem != nullptr) std::fprintf(stderr, "quillet_make_png: %s\n", problem);
    std::fputs(kUsage, stderr);
    std::exit(2);
}

double Number(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole argument must parse, so "64k" is refused at the k. Writing the test as !(value >
    // 0) refuses NaN as well as zero and negatives.
    if (end == text || *end != '\0' || !(value > 0)) Usage("expected a positive number");
    return value;
}

Options ParseArgs(int argc, char** argv) {
    Options options;
    // The texts go in before parsing, so that --no-text can take them out again wherever it
    // stands.
    AddTypicalTexts(options.recipe);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every branch below that reads argv[++i] relies on this test having run first; a last
        // argument starting with "--", other than --no-text, ends in Usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-text") {
            options.recipe.textsBefore.clear();
            options.recipe.textsAfter.clear();
        } else if (arg.rfind("--", 0) == 0 && !hasValue) {
            Usage("option needs a value");
        } else if (arg == "--size-mb") {
            options.sizeMB = Number(argv[++i]);
        } else if (arg == "--width") {
            options.recipe.width = static_cast<std::uint32_t>(Number(argv[++i]));
        } else if (arg == "--height") {
            options.recipe.height = static_cast<std::uint32_t>(Number(argv[++i]));
        } else if (arg == "--idat-kb") {
            // The multiplication comes before the cast, so fractions work: 0.5 gives 512 bytes.
            options.recipe.idatSize = static_cast<std::size_t>(Number(argv[++i]) * 1024);
        } else if (arg == "--count") {
            options.count = static_cast<long>(Number(argv[++i]));
        } else if (arg == "--dir") {
            options.dir = argv[++i];
        } else if (arg.rfind("-", 0) == 0 || !options.out.empty()) {
            Usage(("unexpected argument " + arg).c_str());
        } else {
            options.out = arg;
        }
    }
    // The two sides are equal when both or neither of the outputs were given, and both cases are
    // refused.
    if ((options.count > 0) == !options.out.empty()) Usage("give either OUT.png or --count");
    if (options.count > 0 && options.dir.empty()) Usage("--count needs --dir");
    return options;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the stream is tested only afterwards; a write that
    // fails in the flush is then still reported.
    out.close();
    if (!out) std::fprintf(stderr, "quillet_make_png: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseArgs(argc, argv);
    PngRecipe& recipe = options.recipe;
    // A size replaces any --width and --height. For 1 MiB, 1048576 / 6145 bytes per row gives 170
    // rows.
    if (options.sizeMB > 0) {
        recipe.width = kWideWidth;
        recipe.height =
            HeightForSize(kWideWidth, static_cast<std::size_t>(options.sizeMB * 1048576));
    }
    if (options.count == 0) return WriteFile(options.out, MakeSyntheticPng(recipe)) ? 0 : 1;
    for (long i = 0; i < options.count; ++i) {
        char name[32];
        // The name brings its own slash, since dir is joined to it as given: the first file is
        // DIR/img0000.png.
        std::snprintf(name, sizeof name, "/img%04ld.png", i);
        // Only the seed changes between the files, so they share dimensions and texts but differ
        // in their pixels.
        recipe.seed = static_cast<std::uint32_t>(i + 1);
        if (!WriteFile(options.dir + name, MakeSyntheticPng(recipe))) return 1;
    }
    return 0;
}
