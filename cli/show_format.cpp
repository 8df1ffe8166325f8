#include "cli/show_format.h"

#include <algorithm>
#include <cstring>

#include "cli/json_writer.h"
#include "cli/text_display.h"

namespace cli {
namespace {

constexpr std::size_t kIndent = 2;
constexpr std::size_t kKeywordGap = 2;

std::size_t KeywordColumnWidth() {
    std::size_t widest = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        widest = std::max(widest, std::strlen(KeywordTable[slot]));
    return widest + kKeywordGap;
}

void AppendTextLines(int slot, const std::string& text, std::string& out) {
    static const std::size_t width = KeywordColumnWidth();
    std::string keyword = KeywordTable[slot];
    keyword.resize(width, ' ');
    const std::string under(kIndent + width, ' ');
    bool first = true;
    for (const std::string& line : DisplayLines(text)) {
        if (first) {
            out += std::string(kIndent, ' ') + keyword + line;
        } else if (!line.empty()) {
            out += under + line;  // an empty line gets no trailing blanks
        }
        out += '\n';
        first = false;
    }
}

const char* JsonResultName(int result) {
    return result == rcOK ? "ok" : ResultCodeName(result);
}

std::string JsonTexts(const CQuillet& document) {
    std::string out = "{";
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (document.Texts[slot].empty()) continue;
        if (out.size() > 1) out += ',';
        out += JsonString(KeywordTable[slot]) + ':' + JsonString(FileText(document.Texts[slot]));
    }
    return out + '}';
}

}  // namespace

std::string FormatPlain(const std::string& file, const CQuillet& document) {
    std::string out = file + ": " + document.Info + '\n';
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!document.Texts[slot].empty()) AppendTextLines(slot, document.Texts[slot], out);
    return out;
}

std::string FormatJson(const std::string& file, int result, const CQuillet& document) {
    const bool ok = result == rcOK;
    return "{\"file\":" + JsonString(DisplayName(file)) +
           ",\"result\":" + JsonString(JsonResultName(result)) +
           ",\"info\":" + JsonString(ok ? document.Info : std::string()) +
           ",\"texts\":" + (ok ? JsonTexts(document) : std::string("{}")) + '}';
}

}  // namespace cli
