// How fuzz_roundtrip splits its input. The choice of texts is taken from the end, so a PNG
// from the seed corpus still starts with its signature:
//   [ file ... ][ text pool ][ pool length ][ use bits 0-7 ][ use bits 8-9 ]
// The pool is cut at NUL bytes into the texts of slots 0, 1, 2, ... in turn, so a text can
// hold anything but NUL; a slot without a piece gets an empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editing/cquillet.h"

struct FuzzInput {
    std::string_view file;
    TextRecords records;
};

FuzzInput SplitFuzzInput(const std::uint8_t* data, std::size_t size);
