// Valid PNG files of any size for benchmarks: 8-bit RGB with the image data in stored
// (uncompressed) deflate blocks, so the size is exact and nothing needs zlib. Self-contained,
// so compare.sh can build the generator even when the benchmarks are not configured.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PngRecipe {
    std::uint32_t width = 64;
    std::uint32_t height = 64;
    std::size_t idatSize = 8192;  // bytes of zlib stream per IDAT chunk; libpng's default
    std::uint32_t seed = 1;       // varies the pixels between files
    // tEXt chunks before the image data, and after it (where libpng puts late texts).
    std::vector<std::pair<std::string, std::string>> textsBefore;
    std::vector<std::pair<std::string, std::string>> textsAfter;
};

// The height that makes a PNG of the given width come to about `bytes` in all.
std::uint32_t HeightForSize(std::uint32_t width, std::size_t bytes);

// The texts a photo editor might leave before the image data: a title, an author, the
// software, a two-line comment and a creation time.
void AddTypicalTexts(PngRecipe& recipe);

std::string MakeSyntheticPng(const PngRecipe& recipe);
