// The two loops every codec runs, each with a step of its own: decoding bytes into UTF-16, one
// character at a time, and encoding UTF-16 into bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/carried_byte.h"
#include "platform/utf16.h"

namespace platform {

// One character decoded, and the bytes it took.
struct Decoded {
    char32_t character;
    std::size_t length;  // at least 1
};

// Decodes `bytes` into UTF-16: `decodeAt(bytes, index)` gives the character at `index`, or the
// carried unit of its first byte when the bytes there do not decode.
template <typename DecodeAt>
std::u16string DecodeCharacters(std::string_view bytes, DecodeAt decodeAt) {
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t index = 0; index < bytes.size();) {
        const Decoded decoded = decodeAt(bytes, index);
        utf16::AppendCharacter(decoded.character, text);
        index += decoded.length;
    }
    return text;
}

struct EncodedText {
    bool ok = true;
    std::string bytes;         // the encoded text when ok
    std::size_t badIndex = 0;  // when not ok: the UTF-16 index of the first character that the
    char32_t badChar = 0;      // encoding cannot store, and that character
};

// Encodes `text` character by character (a surrogate pair read as one): a carried byte becomes
// its byte again, and `append(character, bytes)` appends the bytes of any other character, or
// returns false when the encoding cannot store it. Such a character is never replaced: the
// result is not ok and names it. `bytesPerUnit` sizes the output ahead.
template <typename AppendCharacter>
EncodedText EncodeCharacters(std::u16string_view text, std::size_t bytesPerUnit,
                             AppendCharacter append) {
    EncodedText result;
    result.bytes.reserve(text.size() * bytesPerUnit);
    for (std::size_t index = 0; index < text.size();) {
        const std::size_t start = index;
        const char32_t character = utf16::ReadCharacter(text, index);
        if (IsCarriedByte(character)) {
            result.bytes += static_cast<char>(CarriedByteValue(character));
        } else if (!append(character, result.bytes)) {
            result.ok = false;
            result.bytes.clear();
            result.badIndex = start;
            result.badChar = character;
            return result;
        }
    }
    return result;
}

}  // namespace platform
