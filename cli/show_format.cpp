#include "cli/show_format.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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
    DisplayLines lines(text);
    std::string line;
    lines.Next(line);  // a text has at least one line
    out.append(kIndent, ' ').append(KeywordTable[slot]);
    out.append(width - std::strlen(KeywordTable[slot]), ' ').append(line) += '\n';
    while (lines.Next(line)) {
        if (!line.empty()) out.append(kIndent + width, ' ').append(line);  // no trailing blanks
        out += '\n';
    }
}

const char* JsonResultName(int result) {
    return result == rcOK ? "ok" : ResultCodeName(result);
}

void AppendJsonTexts(const CQuillet& document, std::string& out) {
    out += '{';
    bool first = true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (document.Texts[slot].empty()) continue;
        if (!first) out += ',';
        first = false;
        AppendJsonString(KeywordTable[slot], out);
        out += ':';
        AppendJsonString(FileText(document.Texts[slot]), out);
    }
    out += '}';
}

// The keywords that also stand in zTXt or iTXt chunks, which other programs may show instead.
std::vector<std::string> OtherChunkKeywords(const CQuillet& document) {
    std::vector<std::string> keywords;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (document.OtherTextChunks[slot]) keywords.push_back(KeywordTable[slot]);
    return keywords;
}

std::string OtherChunksNote(const CQuillet& document) {
    const std::vector<std::string> keywords = OtherChunkKeywords(document);
    if (keywords.empty()) return {};
    std::string list;
    for (const std::string& keyword : keywords) list += (list.empty() ? "" : ", ") + keyword;
    return std::string(kIndent, ' ') + "Note: " + list +
           (keywords.size() == 1 ? " also stands" : " also stand") +
           " in a zTXt or iTXt chunk; other programs may show that text instead.\n";
}

std::string JsonOtherChunks(const CQuillet& document) {
    std::string out = "[";
    for (const std::string& keyword : OtherChunkKeywords(document))
        out += (out.size() > 1 ? "," : "") + JsonString(keyword);
    return out + ']';
}

}  // namespace

std::string FormatPlain(const std::string& file, const CQuillet& document) {
    std::string out = DisplayName(file) + ": " + document.Info + '\n';
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!document.Texts[slot].empty()) AppendTextLines(slot, document.Texts[slot], out);
    out += OtherChunksNote(document);
    return out;
}

std::string FormatJson(const std::string& file, int result, const CQuillet& document) {
    std::string out = FormatJsonFields(file, result, document);
    out += '}';
    return out;
}

// Appended piece by piece: a text of many megabytes is copied as few times as can be.
std::string FormatJsonFields(const std::string& file, int result, const CQuillet& document) {
    const bool ok = result == rcOK;
    std::string out = "{\"file\":" + JsonString(Utf8Name(file)) +
                      ",\"result\":" + JsonString(JsonResultName(result)) +
                      ",\"info\":" + JsonString(ok ? document.Info : std::string()) + ",\"texts\":";
    if (ok) {
        AppendJsonTexts(document, out);
    } else {
        out += "{}";
    }
    out += ",\"otherTextChunks\":";
    out += ok ? JsonOtherChunks(document) : std::string("[]");
    return out;
}

}  // namespace cli
