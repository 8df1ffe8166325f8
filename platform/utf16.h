// UTF-16 as the codecs read and write it: a surrogate pair is one character, and a surrogate
// without its other half is read as itself (a carried byte is one, see carried_byte.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf16 {

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t unit) {
    return IsHighSurrogate(unit) || IsLowSurrogate(unit);
}

// Whether a surrogate pair starts at `index`.
inline bool PairAt(std::u16string_view text, std::size_t index) {
    return IsHighSurrogate(text[index]) && index + 1 < text.size() &&
           IsLowSurrogate(text[index + 1]);
}

// The character at `index`, a surrogate pair as one, moving `index` past it.
inline char32_t ReadCharacter(std::u16string_view text, std::size_t& index) {
    if (!PairAt(text, index)) return text[index++];
    const char32_t high = text[index++];
    const char32_t low = text[index++];
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Appends one character (at most U+10FFFF), past U+FFFF as a surrogate pair.
inline void AppendCharacter(char32_t code, std::u16string& out) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

}  // namespace platform::utf16
