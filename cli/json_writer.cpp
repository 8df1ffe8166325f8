/*
 * Turns UTF-8 text into quoted JSON string literals in one pass that appends to the caller's
 * string. Each step first looks for a two-byte C1 control, which becomes one escape; any other
 * byte is judged alone. The bytes of other multi-byte characters are copied as they stand.
 */
#include "cli/json_writer.h"

namespace cli {
namespace {

void AppendUnicodeEscape(unsigned char code, std::string& out) {
    constexpr char kHexDigits[] = "0123456789abcdef";
    out += "\\u00";
    out += kHexDigits[code >> 4];
    out += kHexDigits[code & 0xF];
}

// A C1 control (U+0080-U+009F, bytes C2 80-C2 9F) would reach a terminal that obeys it.
bool IsC1ControlAt(std::string_view utf8, std::size_t index) {
    if (static_cast<unsigned char>(utf8[index]) != 0xC2 || index + 1 >= utf8.size()) return false;
    const auto next = static_cast<unsigned char>(utf8[index + 1]);
    return next >= 0x80 && next <= 0x9F;
}

void AppendEscaped(char c, std::string& out) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    // Unsigned, because a plain char may be signed: bytes from 0x80 up would then compare below
    // 0x20 and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
        out += c;
        return;
    }
    AppendUnicodeEscape(byte, out);
}

}  // namespace

std::string JsonString(std::string_view utf8) {
    std::string out;
    AppendJsonString(utf8, out);
    return out;
}

void AppendJsonString(std::string_view utf8, std::string& out) {
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    for (std::size_t index = 0; index < utf8.size(); ++index) {
        if (IsC1ControlAt(utf8, index)) {
            AppendUnicodeEscape(static_cast<unsigned char>(utf8[++index]), out);
        } else {
            AppendEscaped(utf8[index], out);
        }
    }
    out += '"';
}

}  // namespace cli
