// Encoding UTF-16 text into the bytes of an encoding: the one loop every codec encodes with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct EncodedText {
    bool ok = true;
    std::string bytes;         // the encoded text when ok
    std::size_t badIndex = 0;  // when not ok: the UTF-16 index of the first character that the
    char32_t badChar = 0;      // encoding cannot store, and that character
};

// Appends the bytes of one character (a surrogate pair read as one); false when the encoding
// cannot store it.
using AppendCharacter = bool (*)(char32_t character, std::string& out);

// Encodes `text` character by character: a carried byte becomes its byte again, every other
// character is what `append` makes of it. A character `append` refuses is never replaced: the
// result is not ok and names it. `bytesPerUnit` sizes the output ahead.
EncodedText EncodeCharacters(std::u16string_view text, std::size_t bytesPerUnit,
                             AppendCharacter append);

}  // namespace platform
