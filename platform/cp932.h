// Conversion between code page 932 (Shift_JIS with the Windows extensions) and Unicode.
//
// The texts of a PNG stay bytes everywhere in the core; this codec is used only where bytes
// meet a person (the command line, the window). It is lossless for text nobody edited: a
// byte that does not decode is carried (carried_byte.h), and Encode turns it back into the
// same byte.
#pragma once

#include <string>
#include <string_view>

#include "platform/codec_loops.h"

namespace platform::cp932 {

// Decodes code page 932 bytes into UTF-16. Never fails.
std::u16string Decode(std::string_view bytes);

// Encodes UTF-16 text into code page 932. Carried bytes become their byte again. A
// character that code page 932 cannot hold is never replaced: the result is not ok.
EncodedText Encode(std::u16string_view text);

// Where the first character lies that Encode writes as the pair of another (the JIS forms of a
// few symbols, such as the wave dash U+301C, which read back as the Windows form U+FF5E);
// npos when the text reads back as it is.
std::size_t FindReadBackOtherwise(std::u16string_view text);

// True for the first byte of a double-byte character.
bool IsLeadByte(unsigned char byte);

}  // namespace platform::cp932
