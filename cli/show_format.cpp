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
    std::string out = file + ": " + document.Info + '\n';
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!document.Texts[slot].empty()) AppendTextLines(slot, document.Texts[slot], out);
    return out + OtherChunksNote(document);
}

std::string FormatJson(const std::string& file, int result, const CQuillet& document) {
    const bool ok = result == rcOK;
    return "{\"file\":" + JsonString(DisplayName(file)) +
           ",\"result\":" + JsonString(JsonResultName(result)) +
           ",\"info\":" + JsonString(ok ? document.Info : std::string()) +
           ",\"texts\":" + (ok ? JsonTexts(document) : std::string("{}")) +
           ",\"otherTextChunks\":" + (ok ? JsonOtherChunks(document) : std::string("[]")) + '}';
}

}  // namespace cli
