#include "cli/text_display.h"

#include "platform/cp932.h"
#include "platform/utf8.h"

namespace cli {
namespace {

bool IsControl(char16_t unit) {
    return (unit < 0x20 && unit != u'\t') || unit == 0x7F;
}

// Control characters become plain ASCII before the UTF-8 step, where they cannot be
// mistaken for part of a double-byte character.
void AppendVisible(char16_t unit, std::u16string& out) {
    if (!IsControl(unit)) {
        out += unit;
    } else if (unit == u'\r') {
        out += u"\\r";
    } else {
        constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
        out += u"\\x";
        out += kHexDigits[unit >> 4];
        out += kHexDigits[unit & 0xF];
    }
}

}  // namespace

std::vector<std::string> DisplayLines(std::string_view loaded) {
    const std::u16string text = platform::cp932::Decode(loaded);
    std::vector<std::string> lines;
    std::u16string line;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n') {
            lines.push_back(platform::utf8::ToDisplayUtf8(line));
            line.clear();
            ++index;
        } else {
            AppendVisible(text[index], line);
        }
    }
    lines.push_back(platform::utf8::ToDisplayUtf8(line));
    return lines;
}

std::string FileText(std::string_view loaded) {
    // CR and LF are never the second byte of a double-byte character, so this works on bytes.
    std::string stored;
    stored.reserve(loaded.size());
    for (std::size_t index = 0; index < loaded.size(); ++index) {
        const bool addedCr =
            loaded[index] == '\r' && index + 1 < loaded.size() && loaded[index + 1] == '\n';
        if (!addedCr) stored += loaded[index];
    }
    return platform::utf8::ToDisplayUtf8(platform::cp932::Decode(stored));
}

std::string DisplayName(std::string_view name) {
    return platform::utf8::ToDisplayUtf8(platform::utf8::ToUtf16(name));
}

}  // namespace cli
