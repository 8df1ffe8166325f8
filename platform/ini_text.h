// The text of an INI file as the Windows private-profile functions see it, on bytes (code page
// 932): finding a key's value and setting one while every other byte of the file stays as it is.
//
// Lines end with LF, CR LF or a CR alone. A UTF-8 byte-order mark at the start belongs to no
// line: it is skipped when reading and kept when writing. A line is read without the blanks
// (space, tab, VT, FF, CR, and the DOS end-of-file mark 0x1A) at either end. "[name]" starts a
// section whose name is what stands between "[" and the last "]" of the line, as it is; the text
// after that "]" is ignored. Any other line is a key: its name is what stands before the first
// "=", less the blanks around it, and its value is what follows, less the blanks around it; a line
// without "=" is a key without a value, read as missing. Keys before the first section belong to
// no section and are never found. Section and key names match without regard to ASCII case; when
// a name stands twice, the first one counts. Quotes around a value are kept: the system drops a
// matching pair, which would change a stored text that begins and ends with one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::ini {

// The UTF-8 byte-order mark some editors put at the start of a file.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
bool HasUtf8Mark(std::string_view text);

// How the bytes of a file's values are to be read: a file that starts with a UTF-8 byte-order
// mark, or that is valid UTF-8 and holds a byte above 0x7F, was written as UTF-8 (by an editor
// of this system); any other file is code page 932, as the window writes it.
enum class TextEncoding { Cp932, Utf8 };
TextEncoding EncodingOf(std::string_view text);

// The value of `key` in `section`, or nothing when the section, the key or its "=" is missing.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key);

// The text with `key` in `section` set to `value`. The key's own line gets the new value and keeps
// its line end; a missing key is added at the end of its section (after its last line that is not
// blank) and a missing section at the end of the file, after an empty line. Added lines end as the
// file's first line does (LF, CR LF or CR; CR LF in a file that has none), but with CR LF where
// an LF would follow a lone CR, or a CR come before an LF, and the two read as one line end.
//
// `value` must hold no line break: the caller cuts it (see IniFile::WriteString). `section` and
// `key` must be names that the file can hold (ValidName).
std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value);

// Whether a section or key name reads back as itself: not empty, no blank at either end, no line
// break and no "=" or "]" that would end it early, and not starting with "[".
bool ValidName(std::string_view name);

// Integers as settings files hold them: optional sign, then decimal digits, or hexadecimal digits
// after "$", "x" or "0x" (leading blanks skipped). Anything else (an empty value, "yes", "12abc",
// a number that does not fit in 32 bits) is not a number.
std::optional<int> ParseInteger(std::string_view value);

}  // namespace platform::ini
