// How a byte that does not decode lives in UTF-16. Every codec here (code page 932, UTF-8 and
// Latin-1) carries such a byte as one unit, U+DC80 + (byte - 0x80): a lone low surrogate, which
// no decoded character is, and which encoding turns back into the same byte. So a text nobody
// edited is written back byte for byte in every encoding. Only bytes of 0x80 and above are
// carried: every byte below decodes as ASCII in all three.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The unit that would carry byte 0x00; only 0x80-0xFF are carried.
constexpr char16_t kCarriedByteBase = 0xDC00;

// True for a UTF-16 unit (or a character read from UTF-16) that carries a byte.
constexpr bool IsCarriedByte(char32_t unit) {
    return unit >= kCarriedByteBase + 0x80u && unit <= kCarriedByteBase + 0xFFu;
}

// The byte a carried unit carries.
constexpr unsigned char CarriedByteValue(char32_t unit) {
    return static_cast<unsigned char>(unit - kCarriedByteBase);
}

// The unit that carries a byte of 0x80 or above.
constexpr char16_t CarryByte(unsigned char byte) {
    return static_cast<char16_t>(kCarriedByteBase + byte);
}

// The index of the first carried byte, or npos when the text carries none. The low half of a
// surrogate pair may fall in the same range: it is the character's, not a byte's.
std::size_t FindCarriedByte(std::u16string_view units);

}  // namespace platform
