// Conversion between code page 932 (Shift_JIS with the Windows extensions) and Unicode.
//
// The texts of a PNG stay bytes everywhere in the core; this codec is used only where bytes
// meet a person (the command line, the window). It is lossless for text nobody edited: a
// byte that does not decode is carried as U+DC80 + (byte - 0x80), a lone low surrogate
// that Encode turns back into the same byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::cp932 {

// True for a UTF-16 unit that carries an undecodable byte.
inline bool IsEscapedByte(char16_t unit) {
    return unit >= 0xDC80 && unit <= 0xDCFF;
}
inline unsigned char EscapedByteValue(char16_t unit) {
    return static_cast<unsigned char>(unit - 0xDC00);
}

// Decodes code page 932 bytes into UTF-16. Never fails.
std::u16string Decode(std::string_view bytes);

struct EncodeResult {
    bool ok = true;
    std::string bytes;         // the encoded text when ok
    std::size_t badIndex = 0;  // index (UTF-16 units) of the first character that has no encoding
    char32_t badChar = 0;      // that character
};

// Encodes UTF-16 text into code page 932. Carried bytes become their byte again. A
// character that code page 932 cannot hold is never replaced: the result is not ok.
EncodeResult Encode(std::u16string_view text);

// True for the first byte of a double-byte character.
bool IsLeadByte(unsigned char byte);

}  // namespace platform::cp932
