// UTF-8 for the command line, lossless in both directions like the code page 932 codec.
#pragma once

#include <string>
#include <string_view>

namespace platform::utf8 {

// Decodes UTF-8 into UTF-16; a byte that is not part of a valid UTF-8 sequence is carried
// (carried_byte.h), as the code page 932 codec does.
std::u16string ToUtf16(std::string_view utf8);

// True when every byte is part of a valid UTF-8 sequence (no overlong form, surrogate or code
// point past U+10FFFF).
bool IsValid(std::string_view utf8);

// Encodes UTF-16 into UTF-8 for display; a carried byte is written as the four characters
// \xNN (upper-case hex), an unpaired surrogate that carries no byte as U+FFFD.
std::string ToDisplayUtf8(std::u16string_view text);

// The formatting characters that reorder the text around them (U+061C, U+200E-U+200F,
// U+202A-U+202E, U+2066-U+2069): a file name that holds one can be drawn as another name.
bool IsBidiControl(char32_t code);

// A file name for a person, with each such character shown as the \xNN escapes of its UTF-8
// bytes, as other invisible characters are.
std::u16string WithBidiControlsShown(std::u16string_view name);

// Appends one code point (at most U+10FFFF, no surrogate) as UTF-8.
void AppendUtf8(char32_t code, std::string& out);

}  // namespace platform::utf8
