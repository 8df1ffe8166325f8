/*
 * Turns UTF-8 text into JSON string literals appended to a caller's string. The body writer walks
 * the bytes and tests at each position for a C1 control, then a bidirectional control, and
 * otherwise handles the single byte, escaped or copied. No state passes from one call to the next,
 * so a text written in pieces must not be cut inside a character.
 */
#include "cli/json_writer.h"

#include "platform/utf8.h"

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
    // A C2 that ends the text has no second byte to judge, so it is no match and is copied as it
    // stands.
    if (static_cast<unsigned char>(utf8[index]) != 0xC2 || index + 1 >= utf8.size()) return false;
    const auto next = static_cast<unsigned char>(utf8[index + 1]);
    return next >= 0x80 && next <= 0x9F;
}

// A bidirectional control (platform::utf8::IsBidiControl) starting at `index`: its code point
// and the length of its UTF-8 form, or 0. Written as \uXXXX, which reads back as the same
// character, so that a terminal showing the JSON does not reorder the line around it.
std::size_t BidiControlAt(std::string_view utf8, std::size_t index, char32_t& code) {
    // Reading past the end gives 0, which matches none of the bytes tested below, so a cut
    // sequence is never taken for a control.
    const auto byte = [&](std::size_t at) {
        return at < utf8.size() ? static_cast<unsigned char>(utf8[at]) : 0u;
    };
    if (byte(index) == 0xD8 && byte(index + 1) == 0x9C) {
        code = 0x061C;
        return 2;
    }
    if (byte(index) != 0xE2 || (byte(index + 1) & 0xFE) != 0x80) return 0;
    // E2 80 AE gives 0x2000 + 0 + 0x2E = U+202E, and E2 81 A6 gives 0x2000 + 0x40 + 0x26 = U+2066.
    // `code` is set even when 0 is returned, so it counts only with a length above 0.
    code = 0x2000 + ((byte(index + 1) & 0x01u) << 6) + (byte(index + 2) & 0x3Fu);
    return (byte(index + 2) & 0xC0) == 0x80 && platform::utf8::IsBidiControl(code) ? 3 : 0;
}

void AppendCodeEscape(char32_t code, std::string& out) {
    constexpr char kHexDigits[] = "0123456789abcdef";
    out += "\\u";
    // Four digits are enough, as BidiControlAt yields nothing above U+207F; a code above U+FFFF
    // would lose its high bits.
    for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(code >> shift) & 0xF];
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
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to longer characters and pass unchanged. The unsigned cast matters
    // here: as a signed char they would be negative and count as below 0x20.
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
    AppendJsonStringBody(utf8, out);
    out += '"';
}

std::size_t JsonSizeAtLeast(std::string_view bytes) {
    std::size_t size = bytes.size();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\t') {
            size += 1;
        } else if (byte < 0x20 || byte == 0x7F) {
            size += 5;
        }
    }
    return size;
}

void AppendJsonStringBody(std::string_view utf8, std::string& out) {
    for (std::size_t index = 0; index < utf8.size(); ++index) {
        char32_t code = 0;
        if (IsC1ControlAt(utf8, index)) {
            // The second byte equals the code point (C2 9B is U+009B); stepping onto it here keeps
            // the loop from writing it again.
            AppendUnicodeEscape(static_cast<unsigned char>(utf8[++index]), out);
        } else if (const std::size_t length = BidiControlAt(utf8, index, code); length > 0) {
            AppendCodeEscape(code, out);
            index += length - 1;
        } else {
            AppendEscaped(utf8[index], out);
        }
    }
}

}  // namespace cli
