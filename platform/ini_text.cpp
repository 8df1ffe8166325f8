#include "platform/ini_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/utf8.h"

namespace platform::ini {

bool HasUtf8Mark(std::string_view text) {
    return text.substr(0, kUtf8Mark.size()) == kUtf8Mark;
}

TextEncoding EncodingOf(std::string_view text) {
    if (HasUtf8Mark(text)) return TextEncoding::Utf8;
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && utf8::IsValid(text) ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0D) || byte == 0x1A;
}

// The first byte of a double-byte character of code page 932: the byte after it may be "]".
bool IsLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Offsets into the text: [start, contentEnd) is the line, [contentEnd, end) its line end.
struct Line {
    std::size_t start = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
};

// A line ends at LF, at CR LF or at a CR alone (a file from an old Mac editor).
Line LineAt(std::string_view text, std::size_t start) {
    const std::size_t at = text.find_first_of("\r\n", start);
    if (at == kNone) return {start, text.size(), text.size()};
    const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
    return {start, at, at + (crlf ? 2 : 1)};
}

// Where the lines start: after a UTF-8 byte-order mark, which belongs to no line.
std::size_t FirstLineStart(std::string_view text) {
    return HasUtf8Mark(text) ? kUtf8Mark.size() : 0;
}

// Offsets of the line less the blanks at both ends.
void TrimBlanks(std::string_view text, std::size_t& from, std::size_t& to) {
    while (from < to && IsBlank(text[from])) ++from;
    while (to > from && IsBlank(text[to - 1])) --to;
}

std::size_t LastClosingBracket(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t found = kNone;
    for (std::size_t i = from; i < to; ++i) {
        if (IsLeadByte(text[i]) && i + 1 < to) {
            ++i;
        } else if (text[i] == ']') {
            found = i;
        }
    }
    return found;
}

enum class Kind { Blank, Section, Key };

struct Entry {
    Kind kind = Kind::Blank;
    std::string_view name;
    std::optional<std::string_view> value;  // a key's value; none when the line has no "="
    std::size_t valueFrom = 0;              // where "=" and a new value go in the key's line
};

Entry ParseLine(std::string_view text, const Line& line) {
    Entry entry;
    std::size_t from = line.start;
    std::size_t to = line.contentEnd;
    TrimBlanks(text, from, to);
    if (from == to) return entry;
    if (text[from] == '[') {
        const std::size_t close = LastClosingBracket(text, from, to);
        if (close != kNone) {
            entry.kind = Kind::Section;
            entry.name = text.substr(from + 1, close - from - 1);
            return entry;
        }
    }
    entry.kind = Kind::Key;
    const std::size_t equals = text.substr(0, to).find('=', from);
    std::size_t nameEnd = equals == kNone ? to : equals;
    std::size_t nameStart = from;
    TrimBlanks(text, nameStart, nameEnd);
    entry.name = text.substr(nameStart, nameEnd - nameStart);
    entry.valueFrom = equals == kNone ? to : equals;
    if (equals != kNone) {
        std::size_t valueStart = equals + 1;
        std::size_t valueEnd = to;
        TrimBlanks(text, valueStart, valueEnd);
        entry.value = text.substr(valueStart, valueEnd - valueStart);
    }
    return entry;
}

struct Found {
    std::optional<Line> keyLine;
    Entry key;
    std::optional<Line> lastOfSection;  // the section's last line that is not blank
};

// Only the first section of the name is searched, as the system does.
Found Locate(std::string_view text, std::string_view section, std::string_view key) {
    Found found;
    bool inside = false;
    for (std::size_t pos = FirstLineStart(text); pos < text.size();) {
        const Line line = LineAt(text, pos);
        pos = line.end;
        const Entry entry = ParseLine(text, line);
        if (entry.kind == Kind::Blank) continue;
        if (inside) {
            if (entry.kind == Kind::Section) break;
            found.lastOfSection = line;
            if (SameName(entry.name, key)) {
                found.keyLine = line;
                found.key = entry;
                break;
            }
        } else if (entry.kind == Kind::Section && SameName(entry.name, section)) {
            inside = true;
            found.lastOfSection = line;
        }
    }
    return found;
}

std::string_view LineEndOf(std::string_view text) {
    const Line first = LineAt(text, FirstLineStart(text));
    if (first.end == first.contentEnd) return "\r\n";
    return text.substr(first.contentEnd, first.end - first.contentEnd);
}

// A line end put in where a lone CR ends the text before it, or an LF starts the text after
// it, must not make one CR LF with that byte, which would swallow a line: CR LF is written
// there instead of an LF, or of a CR.
std::string_view LineEndAfter(std::string_view before, std::string_view lineEnd) {
    return !before.empty() && before.back() == '\r' && lineEnd == "\n" ? "\r\n" : lineEnd;
}
std::string_view LineEndBefore(std::string_view lineEnd, std::string_view after) {
    return !after.empty() && after.front() == '\n' && lineEnd == "\r" ? "\r\n" : lineEnd;
}

bool LastLineIsBlank(std::string_view text) {
    bool blank = true;
    for (std::size_t pos = FirstLineStart(text); pos < text.size();) {
        const Line line = LineAt(text, pos);
        pos = line.end;
        blank = ParseLine(text, line).kind == Kind::Blank;
    }
    return blank;
}

}  // namespace

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
    const Found found = Locate(text, section, key);
    if (!found.keyLine) return std::nullopt;
    return found.key.value;
}

std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value) {
    const Found found = Locate(text, section, key);
    std::string out;
    if (found.keyLine) {
        out.append(text.substr(0, found.key.valueFrom));
        out.append("=").append(value);
        out.append(text.substr(found.keyLine->contentEnd));
        return out;
    }
    const std::string_view lineEnd = LineEndOf(text);
    if (found.lastOfSection) {
        const Line& last = *found.lastOfSection;
        out.append(text.substr(0, last.end));
        if (last.end == last.contentEnd) out.append(lineEnd);  // the file's last line
        const std::string_view rest = text.substr(last.end);
        out.append(key).append("=").append(value).append(LineEndBefore(lineEnd, rest));
        out.append(rest);
        return out;
    }
    out.append(text);
    const std::size_t body = FirstLineStart(out);
    if (out.size() > body && out.back() != '\n' && out.back() != '\r') out.append(lineEnd);
    if (!LastLineIsBlank(text)) out.append(LineEndAfter(out, lineEnd));
    out.append("[").append(section).append("]").append(lineEnd);
    out.append(key).append("=").append(value).append(lineEnd);
    return out;
}

bool ValidName(std::string_view name) {
    if (name.empty() || IsBlank(name.front()) || IsBlank(name.back()) || name.front() == '[')
        return false;
    for (const char c : name) {
        if (c < 0x20 || c > 0x7E || c == '=' || c == ']') return false;
    }
    return true;
}

std::optional<int> ParseInteger(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && IsBlank(value[i])) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    unsigned base = 10;
    if (i < value.size() && (value[i] == '$' || value[i] == 'x' || value[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < value.size() && value[i] == '0' &&
               (value[i + 1] == 'x' || value[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Hexadecimal takes all 32 bits (0xFFFFFFFF is -1); decimal stays within the signed range.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    if (i == value.size()) return std::nullopt;
    std::uint64_t number = 0;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && LowerAscii(c) >= 'a' && LowerAscii(c) <= 'f') {
            digit = static_cast<unsigned>(LowerAscii(c) - 'a' + 10);
        } else {
            return std::nullopt;
        }
        number = number * base + digit;
        if (number > limit) return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - number : number);
    return static_cast<int>(static_cast<std::int32_t>(bits));
}

}  // namespace platform::ini
