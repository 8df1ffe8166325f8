#include "texts/file_name_text.h"

#include <utility>

#include "platform/carried_byte.h"
#include "platform/cp932.h"
#include "platform/utf8.h"

namespace {

// A part with no byte above 0x7F is ASCII, which both read alike. The bidirectional controls
// are shown as their bytes: one would draw the name, and the title after it, reversed.
std::string ShownPart(std::string_view part) {
    std::u16string units = platform::utf8::ToUtf16(part);
    if (!platform::utf8::IsValid(part)) {
        std::u16string cp932 = platform::cp932::Decode(part);
        if (platform::FindCarriedByte(cp932) == std::u16string_view::npos) units = std::move(cp932);
    }
    return platform::utf8::ToDisplayUtf8(platform::utf8::WithBidiControlsShown(units));
}

}  // namespace

std::string ShownFileName(std::string_view bytes) {
    std::string shown;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = bytes.find('/', start);
        shown +=
            ShownPart(bytes.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) return shown;
        shown += '/';
        start = slash + 1;
    }
}
