#include "texts/file_name_text.h"

#include <utility>

#include "platform/carried_byte.h"
#include "platform/cp932.h"
#include "platform/utf8.h"

namespace {

bool IsHexDigit(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F') ||
           (unit >= u'a' && unit <= u'f');
}

// A backslash that x and two hex digits follow would read as the escape of a byte: it is shown
// as \x5C, the escape of the backslash, so that the name lat\xE9 and the name with the byte
// 0xE9 differ.
std::u16string WithBackslashesShown(const std::u16string& units) {
    std::u16string shown;
    shown.reserve(units.size());
    for (std::size_t index = 0; index < units.size(); ++index) {
        const bool escape = units[index] == u'\\' && index + 3 < units.size() &&
                            units[index + 1] == u'x' && IsHexDigit(units[index + 2]) &&
                            IsHexDigit(units[index + 3]);
        if (escape) {
            shown += u"\\x5C";
        } else {
            shown += units[index];
        }
    }
    return shown;
}

// A part with no byte above 0x7F is ASCII, which both read alike. The bidirectional controls
// are shown as their bytes: one would draw the name, and the title after it, reversed.
std::string ShownPart(std::string_view part) {
    std::u16string units = platform::utf8::ToUtf16(part);
    if (!platform::utf8::IsValid(part)) {
        std::u16string cp932 = platform::cp932::Decode(part);
        if (platform::FindCarriedByte(cp932) == std::u16string_view::npos) units = std::move(cp932);
    }
    // The escapes that show the bidirectional controls come after: they are not escaped again.
    return platform::utf8::ToDisplayUtf8(
        platform::utf8::WithBidiControlsShown(WithBackslashesShown(units)));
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
