// What a keyword of a text chunk may be: 1 to 79 printable Latin-1 characters (space to '~',
// U+00A1 to U+00FF), with no space at either end and no two spaces side by side.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "png/image_header.h"  // kMaxKeywordLength

enum class KeywordFault {
    None,
    Empty,
    TooLong,       // more than 79 characters
    NotPrintable,  // a character outside printable Latin-1 (at `index`)
    LeadingSpace,
    TrailingSpace,
    DoubledSpace,  // two spaces side by side (the second at `index`)
};

struct KeywordCheck {
    KeywordFault fault = KeywordFault::None;
    std::size_t index = 0;  // the UTF-16 index of the character at fault, where one is
    bool Ok() const { return fault == KeywordFault::None; }
};

KeywordCheck CheckKeyword(std::u16string_view keyword);

// The keyword's bytes as a chunk stores them (Latin-1); only for a keyword CheckKeyword accepts.
std::string KeywordBytes(std::u16string_view keyword);

// Whether two keywords (Latin-1 bytes) are the same but for the case of their letters.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
