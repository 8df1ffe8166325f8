#include "cli/show_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/byte_escapes.h"
#include "cli/json_writer.h"
#include "cli/text_display.h"
#include "texts/other_contents.h"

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

void AppendTextLines(int slot, const std::string& text, TextEncoding encoding, std::string& out) {
    static const std::size_t width = KeywordColumnWidth();
    DisplayLines lines(text, encoding);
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

void AppendJsonTexts(const CQuillet& document, TextEncoding encoding, std::string& out) {
    out += '{';
    bool first = true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (document.Texts[slot].empty()) continue;
        if (!first) out += ',';
        first = false;
        AppendJsonString(KeywordTable[slot], out);
        out += ':';
        AppendJsonString(FileText(document.Texts[slot], encoding), out);
    }
    out += '}';
}

using SlotFlags = std::array<bool, kSlotCount>;

// The keywords whose flag is set: those that also stand in zTXt or iTXt chunks, which other
// programs may show instead; those in more than one tEXt chunk, of which a save keeps one.
std::vector<std::string> FlaggedKeywords(const SlotFlags& flags) {
    std::vector<std::string> keywords;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (flags[slot]) keywords.push_back(KeywordTable[slot]);
    return keywords;
}

std::string ListOf(const std::vector<std::string>& keywords) {
    std::string list;
    for (const std::string& keyword : keywords) list += (list.empty() ? "" : ", ") + keyword;
    return list;
}

// Each slot's text that seems to be in another encoding than the one it is shown in.
std::array<std::optional<TextEncoding>, kSlotCount> LookAlikes(const CQuillet& document,
                                                               TextEncoding encoding) {
    std::array<std::optional<TextEncoding>, kSlotCount> found;
    for (int slot = 0; slot < kSlotCount; ++slot)
        found[slot] = LooksLike(encoding, document.Texts[slot]);
    return found;
}

std::string EncodingNotes(const CQuillet& document, TextEncoding encoding) {
    std::string notes;
    const auto found = LookAlikes(document, encoding);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!found[slot]) continue;
        std::string name = SettingsName(*found[slot]);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        notes += std::string(kIndent, ' ') + "Note: " + KeywordTable[slot] + " looks like " +
                 SettingsName(*found[slot]) + ", not " + EncodingLabel(encoding) + " (--encoding " +
                 name + " reads it so).\n";
    }
    return notes;
}

std::string JsonLookAlikes(const CQuillet& document, TextEncoding encoding) {
    const auto found = LookAlikes(document, encoding);
    std::string out;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!found[slot]) continue;
        out += out.empty() ? ",\"looksLike\":{" : ",";
        out += JsonString(KeywordTable[slot]) + ':' + JsonString(SettingsName(*found[slot]));
    }
    return out.empty() ? out : out + '}';
}

std::string Notes(const CQuillet& document) {
    std::string notes;
    const std::string indent(kIndent, ' ');
    const std::vector<std::string> other = FlaggedKeywords(document.OtherTextChunks);
    if (!other.empty())
        notes += indent + "Note: " + ListOf(other) +
                 (other.size() == 1 ? " also stands" : " also stand") +
                 " in a zTXt or iTXt chunk; other programs may show that text instead.\n";
    const std::vector<std::string> repeated = FlaggedKeywords(document.RepeatedTextChunks);
    if (!repeated.empty())
        notes += indent + "Note: " + ListOf(repeated) +
                 (repeated.size() == 1 ? " stands" : " each stand") +
                 " in more than one tEXt chunk; the first is shown, and a save keeps only it.\n";
    return notes;
}

std::string JsonKeywords(const SlotFlags& flags) {
    std::string out = "[";
    for (const std::string& keyword : FlaggedKeywords(flags))
        out += (out.size() > 1 ? "," : "") + JsonString(keyword);
    return out + ']';
}

}  // namespace

std::string FormatPlain(const std::string& file, const CQuillet& document, TextEncoding encoding,
                        const std::vector<std::u16string>& other) {
    std::string out = DisplayName(file) + ": " + document.Info + '\n';
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!document.Texts[slot].empty())
            AppendTextLines(slot, document.Texts[slot], encoding, out);
    if (!other.empty())
        out +=
            std::string(kIndent, ' ') + "other: " + DisplayUtf16(OtherContentsLine(other)) + '\n';
    out += Notes(document);
    out += EncodingNotes(document, encoding);
    return out;
}

std::string FormatJson(const std::string& file, int result, const CQuillet& document,
                       TextEncoding encoding, const std::vector<std::u16string>& other) {
    std::string out = FormatJsonFields(file, result, document, encoding, other);
    out += '}';
    return out;
}

// Appended piece by piece: a text of many megabytes is copied as few times as can be.
std::string FormatJsonFields(const std::string& file, int result, const CQuillet& document,
                             TextEncoding encoding, const std::vector<std::u16string>& other) {
    const bool ok = result == rcOK;
    std::string out = "{\"file\":" + JsonString(Utf8Name(file)) +
                      ",\"result\":" + JsonString(JsonResultName(result)) +
                      ",\"info\":" + JsonString(ok ? document.Info : std::string()) + ",\"texts\":";
    if (ok) {
        AppendJsonTexts(document, encoding, out);
    } else {
        out += "{}";
    }
    out += ",\"otherTextChunks\":";
    out += ok ? JsonKeywords(document.OtherTextChunks) : std::string("[]");
    out += ",\"repeatedTextChunks\":";
    out += ok ? JsonKeywords(document.RepeatedTextChunks) : std::string("[]");
    if (ok) out += JsonLookAlikes(document, encoding);
    out += ",\"other\":[";
    for (std::size_t index = 0; index < other.size(); ++index)
        out += (index > 0 ? "," : "") + JsonString(EscapedUtf8(other[index]));
    return out + ']';
}

}  // namespace cli
