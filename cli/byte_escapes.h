// The \xNN escapes of texts and file names in JSON, written by `show --json` and read by
// `set --json`. One set of rules serves both directions, so that an unedited round trip gives
// back every byte:
//   - a byte that does not decode is written as the four characters \xNN (upper-case hex);
//   - a backslash that would be read as the start of such an escape (one followed by x and two
//     hex digits) is written as \x5C, the escape of the backslash itself;
//   - read back, \xNN with two hex digits of either case is the byte NN, and every other
//     backslash is itself.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// True when a backslash at `index` would be read as the start of an escape: \x and two hex
// digits follow it.
bool StartsEscape(std::u16string_view units, std::size_t index);

// UTF-16 text as UTF-8 under the rules above; a byte that did not decode is a carried unit
// (platform::IsCarriedByte).
std::string EscapedUtf8(std::u16string_view units);

// Text read back: each \xNN becomes the character NN below 0x80 (a byte code page 932 reads
// as ASCII), else the carried unit of byte NN, which encoding turns into that byte.
std::u16string UnescapedUtf16(std::u16string_view units);

// A file name read back: each \xNN becomes the byte NN.
std::string UnescapedBytes(std::string_view utf8);

}  // namespace cli
