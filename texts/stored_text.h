// How a text is stored in a tEXt chunk: the window and the command line hand texts over with
// CR LF line ends, and a chunk holds LF alone, so a CR directly before an LF is not stored.
// Loading gives each stored LF a CR before it, so in a loaded text each CR LF is one stored LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether the unit at `i` is a CR that an LF follows: one that is not stored.
inline bool IsCrBeforeLf(std::string_view text, std::size_t i) {
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
}
inline bool IsCrBeforeLf(std::u16string_view text, std::size_t i) {
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
}

// The text's length as stored.
std::size_t StoredLength(std::string_view text);

// The text as stored; for UTF-16, as a text control shows it.
std::string StoredText(std::string_view text);
std::u16string StoredText(std::u16string_view text);

// Whether `stored` is the text as stored, without making a copy of it.
bool StoresAs(std::string_view text, std::string_view stored);

// Takes the first line of a loaded text off `rest` into `line`: up to the first CR LF, which is
// one stored LF (a CR that no LF follows stays in its line). False when no CR LF is left: then
// `line` is all that was left.
bool TakeLine(std::string_view& rest, std::string_view& line);
