/*
 * Writes and reads the \xNN escapes in one pass over the text. Both directions test each position
 * with the same EscapedByteAt, so that what writing guards is what reading would take for an
 * escape. The template lets that one test serve UTF-16 text and the raw bytes of file names.
 */
#include "cli/byte_escapes.h"

#include "platform/carried_byte.h"
#include "platform/utf8.h"

namespace cli {
namespace {

int HexValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

char32_t CodeOf(char c) {
    // Through unsigned char, so that a byte such as 0xC3 gives 0xC3 and not a sign-extended value
    // where char is signed.
    return static_cast<unsigned char>(c);
}
char32_t CodeOf(char16_t unit) {
    return unit;
}

// The byte that the escape at `index` stands for, or -1 when no escape starts there.
template <typename Text>
int EscapedByteAt(const Text& text, std::size_t index) {
    // The index must not lie beyond the end of the text, or the subtraction would wrap and the
    // length test would pass.
    if (text.size() - index < 4 || text[index] != '\\' || text[index + 1] != 'x') return -1;
    const int high = HexValue(CodeOf(text[index + 2]));
    const int low = HexValue(CodeOf(text[index + 3]));
    if (high < 0 || low < 0) return -1;
    return high * 16 + low;
}

}  // namespace

bool StartsEscape(std::u16string_view units, std::size_t index) {
    return EscapedByteAt(units, index) >= 0;
}

std::string EscapedUtf8(std::u16string_view units) {
    if (units.find(u'\\') == std::u16string_view::npos) return platform::utf8::ToDisplayUtf8(units);
    std::u16string guarded;
    guarded.reserve(units.size() + 8);
    for (std::size_t index = 0; index < units.size(); ++index) {
        if (EscapedByteAt(units, index) >= 0) {
            // Only the backslash is replaced: \x41 becomes \x5Cx41, which reads back as a
            // backslash and then x41.
            guarded += u"\\x5C";
        } else {
            guarded += units[index];
        }
    }
    return platform::utf8::ToDisplayUtf8(guarded);
}

std::u16string UnescapedUtf16(std::u16string_view units) {
    std::u16string text;
    text.reserve(units.size());
    for (std::size_t index = 0; index < units.size(); ++index) {
        const int byte = EscapedByteAt(units, index);
        if (byte < 0) {
            text += units[index];
            continue;
        }
        text += byte < 0x80 ? static_cast<char16_t>(byte)
                            : platform::CarryByte(static_cast<unsigned char>(byte));
        // Three here and one from the loop pass the escape's four characters.
        index += 3;
    }
    return text;
}

std::string UnescapedBytes(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t index = 0; index < utf8.size(); ++index) {
        const int byte = EscapedByteAt(utf8, index);
        if (byte < 0) {
            bytes += utf8[index];
            continue;
        }
        bytes += static_cast<char>(byte);
        index += 3;
    }
    return bytes;
}

}  // namespace cli
