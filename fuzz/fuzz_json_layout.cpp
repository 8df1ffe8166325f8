// The layout of JSON texts for reading on any text, read from the bytes either one byte a unit
// (when the first byte is even) or as UTF-16 units (pairs of bytes, low byte first). What must
// hold: a text laid out stays within its room and lays out again into itself (so nothing is
// lost or made up between the two), and a text given up gives no text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "texts/json_layout.h"
#include "utf16_input.h"

namespace {

[[noreturn]] void Fail(const char* what, std::size_t detail = 0) {
    std::fprintf(stderr, "fuzz_json_layout: %s (%zu)\n", what, detail);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = Utf16Units(data, size);
    const JsonLayout layout = LayOutJson(text);
    if (layout.result != JsonLayoutResult::LaidOut) {
        if (!layout.text.empty()) Fail("a text given up still gives text", layout.text.size());
        return 0;
    }
    if (layout.text.size() > text.size() * kJsonLayoutGrowth + 64 * 1024)
        Fail("the layout grew past its room", layout.text.size());
    const JsonLayout again = LayOutJson(layout.text);
    if (again.result != JsonLayoutResult::LaidOut) Fail("a layout does not lay out again");
    if (again.text != layout.text) Fail("a layout lays out again into another text");
    return 0;
}
