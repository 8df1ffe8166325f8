// How a text is stored in a tEXt chunk: the window and the command line hand texts over with
// CR LF line ends, and a chunk holds LF alone, so a CR directly before an LF is not stored.
#pragma once

#include <cstddef>
#include <string>

// Whether the byte at `i` is a CR that an LF follows: one that is not stored.
inline bool IsCrBeforeLf(const std::string& text, std::size_t i) {
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
}

// The text's length as stored.
std::size_t StoredLength(const std::string& text);

// The text as stored.
std::string StoredText(const std::string& text);
