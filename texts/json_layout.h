// A JSON text laid out for reading: each member and element on its own line, indented by its
// depth, and each \uXXXX escape of a string shown as its character. Workflows of image
// generators are stored as one line of hundreds of kilobytes; a person cannot read them so.
//
// The layout is one pass over the text with a stack of one bit a level (no recursion), so any
// depth and any size up to the inflate ceiling is laid out in linear time. What it gives is for
// showing only: the stored text is never rewritten from it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class JsonLayoutResult {
    LaidOut,   // `text` holds the laid-out lines
    NotJson,   // not one JSON object or array: show the text as it is
    TooLarge,  // laid out it would take more than kJsonLayoutGrowth times the room of the text
    NoMemory,
};

// How much larger than its text a layout may grow before it is given up (a text of deep,
// short arrays would otherwise take many times its size in indentation).
constexpr std::size_t kJsonLayoutGrowth = 6;
// Levels deeper than this are indented as this one, so indentation stays bounded.
constexpr std::size_t kJsonDeepestIndent = 32;

struct JsonLayout {
    JsonLayoutResult result = JsonLayoutResult::NotJson;
    std::u16string text;  // LF line ends, two spaces a level
};

// Lays out a text that is one JSON object or array, with white space around it at most.
// Strings keep what they hold as written, except that a \uXXXX escape (a surrogate pair as one
// character) is shown as its character; an escape that names no character (a lone surrogate,
// a \u without four hexadecimal digits), one of ASCII or a C1 control, and one whose character
// would change what the string looks like (a line or paragraph separator, a direction mark, a
// byte-order mark) is left as written.
JsonLayout LayOutJson(std::u16string_view text);
