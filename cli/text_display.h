// Stored texts (bytes as loaded, CR LF line ends) turned into UTF-8 for output.
#pragma once

#include <string>
#include <string_view>

#include "cli/output_pieces.h"
#include "texts/text_encoding.h"

namespace cli {

// One line of a text (no line end in it) for a terminal, appended to `out` a piece at a time,
// each a place where a piece of output may end: DisplayText of the line, so that no text can
// move the cursor or change the terminal's state, and a long line is never held decoded whole.
// `visible` is scratch space, reused from line to line.
void AppendDisplayLine(std::string_view line, TextEncoding encoding, std::u16string& visible,
                       OutputPieces& out);

// The whole text with the line ends the file holds (loading put a CR before every LF;
// exactly that CR is removed) and bytes that do not decode as \xNN, for JSON (see
// byte_escapes.h for how a backslash that would read as such an escape is written).
std::string FileText(std::string_view loaded, TextEncoding encoding);

// FileText as the body of a JSON string (json_writer.h), appended to `out` a line at a time
// (a long line a piece at a time), each a place where a piece of output may end: the whole text
// never exists decoded, nor as UTF-8 beside its JSON.
void AppendFileTextJson(std::string_view loaded, TextEncoding encoding, OutputPieces& out);

// The same for a text as a chunk stores it (LF line ends, none added), a line at a time.
void AppendStoredTextJson(std::string_view stored, TextEncoding encoding, OutputPieces& out);

// Where a piece of a long line may end at or after `from` so that each piece decodes and
// escapes as it would within the line: after a byte below '0', which is no part of a
// multi-byte character in any of the three encodings, nor of a \xNN that a backslash's escape
// would look for. The end of the line when there is no such place.
std::size_t PieceEnd(std::string_view line, std::size_t from);

// A file name, an argument or any line that holds one, for a terminal: valid UTF-8, bytes
// that are not UTF-8 shown as \xNN, control characters as a text's are but CR as \x0D (C1
// controls as the \xNN of their two bytes), bidirectional controls (platform::utf8::IsBidiControl)
// as the \xNN of their bytes, and a backslash that would read as a \xNN escape as \x5C (see
// byte_escapes.h), so that the name lat\xE9 and the name of byte 0xE9 differ. Given once: a line
// that holds a name is made whole from raw parts first, since its own \x5C would be escaped again.
std::string DisplayName(std::string_view name);

// Decoded text (a carried unit for each byte that did not decode) for a terminal: control
// characters and carried bytes as a name's are.
std::string DisplayUtf16(std::u16string_view units);

// A line of a text for a terminal: DisplayUtf16, and a backslash that would read as a \xNN
// escape shown as \x5C (see byte_escapes.h), so that the text \x80 and the byte 0x80 differ.
// `visible` is scratch space, reused from line to line.
std::string DisplayText(std::u16string_view units, std::u16string& visible);

// One character as UTF-8, for a message that quotes it.
std::string CharacterUtf8(char32_t character);

// A file name for JSON, which escapes control characters itself: valid UTF-8, bytes that are
// not UTF-8 shown as \xNN under the rules of byte_escapes.h.
std::string Utf8Name(std::string_view name);

}  // namespace cli
