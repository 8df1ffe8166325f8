#include "cli/json_writer.h"

namespace cli {
namespace {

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
    if (byte >= 0x20) {
        out += c;
        return;
    }
    constexpr char kHexDigits[] = "0123456789abcdef";
    out += "\\u00";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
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
    for (char c : utf8) AppendEscaped(c, out);
    out += '"';
}

}  // namespace cli
