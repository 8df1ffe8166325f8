#include "cli/text_display.h"

#include <algorithm>

#include "cli/byte_escapes.h"
#include "cli/json_writer.h"
#include "platform/utf16.h"
#include "platform/utf8.h"
#include "texts/stored_text.h"

namespace cli {
namespace {

bool IsControl(char16_t unit) {
    return (unit < 0x20 && unit != u'\t') || unit == 0x7F;
}

// U+0080-U+009F; some terminals obey them as they obey ESC. Only a UTF-8 name can hold one:
// no code page 932 byte decodes to one.
bool IsC1Control(char16_t unit) {
    return unit >= 0x80 && unit <= 0x9F;
}

void AppendHexByte(unsigned char byte, std::u16string& out) {
    constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
    out += u"\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

// Control characters become plain ASCII before the UTF-8 step, where they cannot be
// mistaken for part of a double-byte character. A C1 control is shown as its two UTF-8 bytes.
void AppendVisible(char16_t unit, std::u16string& out) {
    if (unit == u'\r') {
        out += u"\\r";
    } else if (IsControl(unit)) {
        AppendHexByte(static_cast<unsigned char>(unit), out);
    } else if (IsC1Control(unit)) {
        AppendHexByte(0xC2, out);
        AppendHexByte(static_cast<unsigned char>(unit), out);
    } else {
        out += unit;
    }
}

}  // namespace

std::string DisplayText(std::u16string_view units, std::u16string& visible) {
    visible.clear();
    visible.reserve(units.size());
    for (std::size_t index = 0; index < units.size(); ++index) {
        if (StartsEscape(units, index)) {
            visible += u"\\x5C";
        } else {
            AppendVisible(units[index], visible);
        }
    }
    return platform::utf8::ToDisplayUtf8(visible);
}

std::string FileText(std::string_view loaded, TextEncoding encoding) {
    // Line by line, as above: the whole text never exists as UTF-16.
    std::string text;
    text.reserve(loaded.size());
    for (;;) {
        std::string_view line;
        const bool more = TakeLine(loaded, line);
        text += EscapedUtf8(DecodeText(encoding, line));
        if (!more) return text;
        text += '\n';
    }
}

// Room for what follows a text in its object, so that a closing quote does not double it.
constexpr std::size_t kJsonSlack = 4096;
// A long line is decoded this much at a time, so that it never exists decoded whole.
constexpr std::size_t kLinePiece = std::size_t{64} << 10;

std::size_t PieceEnd(std::string_view line, std::size_t from) {
    for (std::size_t at = from; at < line.size(); ++at)
        if (static_cast<unsigned char>(line[at]) < '0') return at + 1;
    return line.size();
}

void AppendDisplayLine(std::string_view line, TextEncoding encoding, std::u16string& visible,
                       OutputPieces& out) {
    while (!line.empty()) {
        const std::size_t piece = PieceEnd(line, std::min(kLinePiece, line.size()));
        out.Text() += DisplayText(DecodeText(encoding, line.substr(0, piece)), visible);
        line.remove_prefix(piece);
        out.MayEnd();
    }
}

namespace {

// A line of a text as the body of a JSON string, a long one a piece at a time.
void AppendJsonLine(std::string_view line, TextEncoding encoding, OutputPieces& out) {
    do {
        const std::size_t piece = PieceEnd(line, std::min(kLinePiece, line.size()));
        AppendJsonStringBody(EscapedUtf8(DecodeText(encoding, line.substr(0, piece))), out.Text());
        line.remove_prefix(piece);
        out.MayEnd();
    } while (!line.empty());
}

}  // namespace

void AppendFileTextJson(std::string_view loaded, TextEncoding encoding, OutputPieces& out) {
    // The CR that loading put before each LF is not written; JsonSizeAtLeast counted it as two.
    std::size_t crLf = 0;
    for (std::size_t at = loaded.find("\r\n"); at != std::string_view::npos;
         at = loaded.find("\r\n", at + 2))
        ++crLf;
    out.Reserve(JsonSizeAtLeast(loaded) - 2 * crLf + kJsonSlack);
    for (;;) {
        const std::size_t end = loaded.find("\r\n");
        AppendJsonLine(loaded.substr(0, end), encoding, out);
        if (end == std::string_view::npos) return;
        out.Text() += "\\n";
        loaded.remove_prefix(end + 2);
    }
}

void AppendStoredTextJson(std::string_view stored, TextEncoding encoding, OutputPieces& out) {
    out.Reserve(JsonSizeAtLeast(stored) + kJsonSlack);
    for (;;) {
        // The LF goes with its line: CR and LF are never part of a multi-byte character.
        const std::size_t end = stored.find('\n');
        const std::size_t length = end == std::string_view::npos ? stored.size() : end + 1;
        AppendJsonLine(stored.substr(0, length), encoding, out);
        if (end == std::string_view::npos) return;
        stored.remove_prefix(length);
    }
}

std::string DisplayUtf16(std::u16string_view units) {
    std::u16string visible;
    visible.reserve(units.size());
    for (const char16_t unit : units) AppendVisible(unit, visible);
    return platform::utf8::ToDisplayUtf8(visible);
}

// A name's bidirectional controls are shown too: one at its start would draw the rest of the
// line reversed. A text keeps them (right-to-left texts need them), and its line ends with it.
// A backslash that would read as an escape is shown as \x5C, and a CR as \x0D rather than \r,
// since a name may hold a backslash and an r: each shown name reads back as one name.
std::string DisplayName(std::string_view name) {
    const std::u16string units = platform::utf8::ToUtf16(name);
    std::u16string escaped;
    escaped.reserve(units.size());
    for (std::size_t index = 0; index < units.size(); ++index) {
        if (StartsEscape(units, index)) {
            escaped += u"\\x5C";
        } else if (units[index] == u'\r') {
            AppendHexByte(0x0D, escaped);
        } else {
            escaped += units[index];
        }
    }
    // Only now: the bidirectional controls are shown as escapes, which are not escaped again.
    return DisplayUtf16(platform::utf8::WithBidiControlsShown(escaped));
}

std::string CharacterUtf8(char32_t character) {
    std::u16string units;
    platform::utf16::AppendCharacter(character, units);
    return platform::utf8::ToDisplayUtf8(units);
}

std::string Utf8Name(std::string_view name) {
    return EscapedUtf8(platform::utf8::ToUtf16(name));
}

}  // namespace cli
