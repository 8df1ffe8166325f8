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

bool DisplayLines::Next(std::string& line) {
    if (done_) return false;
    // CR and LF are never the second byte of a double-byte character, so the lines can be
    // found in the bytes and decoded one by one.
    const std::size_t end = rest_.find("\r\n");
    done_ = end == std::string_view::npos;
    const std::string_view loadedLine = rest_.substr(0, end);
    rest_.remove_prefix(done_ ? rest_.size() : end + 2);
    visible_.clear();
    for (const char16_t unit : platform::cp932::Decode(loadedLine)) AppendVisible(unit, visible_);
    line = platform::utf8::ToDisplayUtf8(visible_);
    return true;
}

std::string FileText(std::string_view loaded) {
    // Line by line, as above: the whole text never exists as UTF-16.
    std::string text;
    text.reserve(loaded.size());
    for (;;) {
        const std::size_t end = loaded.find("\r\n");
        text += platform::utf8::ToDisplayUtf8(platform::cp932::Decode(loaded.substr(0, end)));
        if (end == std::string_view::npos) return text;
        text += '\n';
        loaded.remove_prefix(end + 2);
    }
}

std::string DisplayName(std::string_view name) {
    return platform::utf8::ToDisplayUtf8(platform::utf8::ToUtf16(name));
}

}  // namespace cli
