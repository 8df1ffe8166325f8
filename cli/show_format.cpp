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
#include "reasons/reason_text.h"
#include "texts/other_contents.h"
#include "texts/slot_reading.h"
#include "texts/stored_text.h"

namespace cli {
namespace {

constexpr std::size_t kIndent = 2;
constexpr std::size_t kKeywordGap = 2;

// Lengths are counted in bytes, which match columns only while the keywords are ASCII. If Creation
// Time, 13 bytes, is the widest, the column is 15 and Title is followed by 10 blanks.
std::size_t KeywordColumnWidth() {
    std::size_t widest = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        widest = std::max(widest, std::strlen(KeywordTable[slot]));
    return widest + kKeywordGap;
}

// The text's lines split at CR LF (a lone CR stays in its line and shows as \r), one at a time:
// a text of many lines never exists as many strings at once.
void AppendTextLines(int slot, std::string_view text, TextEncoding encoding, OutputPieces& out) {
    static const std::size_t width = KeywordColumnWidth();
    std::u16string visible;
    std::string_view line;
    bool more = TakeLine(text, line);  // a text has at least one line
    out.Text().append(kIndent, ' ').append(KeywordTable[slot]);
    out.Text().append(width - std::strlen(KeywordTable[slot]), ' ');
    for (;;) {
        AppendDisplayLine(line, encoding, visible, out);
        out.Text() += '\n';
        out.MayEnd();
        if (!more) return;
        more = TakeLine(text, line);
        if (!line.empty()) out.Text().append(kIndent + width, ' ');  // no trailing blanks
    }
}

const char* JsonResultName(int result) {
    return result == rcOK ? "ok" : ResultCodeName(result);
}

void AppendJsonTexts(const SlotReadings& readings, OutputPieces& out) {
    out.Text() += '{';
    bool first = true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotReading& reading = readings[slot];
        if (reading.text.empty()) continue;
        if (!first) out.Text() += ',';
        first = false;
        AppendJsonString(KeywordTable[slot], out.Text());
        out.Text() += ":\"";
        AppendFileTextJson(reading.text, reading.encoding, out);
        out.Text() += '"';
    }
    out.Text() += '}';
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

// Each slot's tEXt or zTXt text that seems to be in another encoding than the one named; an
// iTXt is UTF-8, and `auto` reads each text in the encoding that reads it.
std::array<std::optional<TextEncoding>, kSlotCount> LookAlikes(const SlotReadings& readings,
                                                               const EncodingChoice& choice) {
    std::array<std::optional<TextEncoding>, kSlotCount> found;
    if (choice.automatic) return found;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (readings[slot].kind != TextKind::iTXt)
            found[slot] = LooksLike(readings[slot].encoding, readings[slot].text);
    return found;
}

std::string EncodingNotes(const SlotReadings& readings, const EncodingChoice& choice) {
    std::string notes;
    const auto found = LookAlikes(readings, choice);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!found[slot]) continue;
        std::string name = SettingsName(*found[slot]);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        notes += std::string(kIndent, ' ') + "Note: " + KeywordTable[slot] + " looks like " +
                 SettingsName(*found[slot]) + ", not " + EncodingLabel(choice.named) +
                 " (--encoding " + name + " reads it so).\n";
    }
    return notes;
}

// Whether a text is read otherwise than as a tEXt in the encoding named: from a zTXt or iTXt,
// or (auto) in an encoding of its own.
bool ReadOtherwise(const SlotReading& reading, const EncodingChoice& choice) {
    return reading.present && !reading.text.empty() &&
           (reading.kind != TextKind::tEXt || reading.encoding != choice.named);
}

std::string ReadingNotes(const SlotReadings& readings, const EncodingChoice& choice) {
    std::string notes;
    const std::string indent(kIndent, ' ');
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotReading& reading = readings[slot];
        if (!ReadOtherwise(reading, choice)) continue;
        notes += indent + "Note: " + KeywordTable[slot] + " is read from its " +
                 KindName(reading.kind) + " chunk as " + SettingsName(reading.encoding) + ".\n";
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotReading& reading = readings[slot];
        if (!reading.copiesDiffer || !reading.present) continue;
        notes += indent + "Note: " + KeywordTable[slot] +
                 " also stands in another chunk with another text; the " + KindName(reading.kind) +
                 " one is shown, and a save that changes " + KeywordTable[slot] +
                 " keeps only one.\n";
    }
    return notes;
}

// Why the chunk was not read, in the words `show --all` lists it with.
std::string WhyUnread(const TextChunk& chunk) {
    switch (chunk.status) {
        case TextChunk::Status::Ok:
            return "cannot be read";
        case TextChunk::Status::Damaged:
            return "damaged: " + DescribeTextChunk(chunk, Language::English);
        case TextChunk::Status::TooLarge:
        case TextChunk::Status::NoMemory:
            return "not shown: " + DescribeTextChunk(chunk, Language::English);
    }
    return {};
}

// A keyword that stands only in zTXt or iTXt chunks, none of which could be read: no text is
// shown for it, and each of those chunks says why.
std::string UnreadNotes(const SlotReadings& readings, const std::vector<UnreadCopy>& unread) {
    std::string notes;
    const std::string indent(kIndent, ' ');
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotReading& reading = readings[slot];
        if (reading.present || !reading.copiesDiffer) continue;
        const std::string keyword = KeywordTable[slot];
        const std::string save = "; a save that changes " + keyword + " drops ";
        bool said = false;
        for (const UnreadCopy& copy : unread) {
            if (copy.slot != slot) continue;
            notes += indent + "Note: " + keyword + "'s " + KindName(copy.chunk.kind) +
                     " chunk is " + WhyUnread(copy.chunk) + save + "it.\n";
            said = true;
        }
        if (!said)
            notes += indent + "Note: " + keyword +
                     " stands only in zTXt or iTXt chunks that cannot be read" + save + "them.\n";
    }
    return notes;
}

// "readFrom" (the kind of each text not read from a tEXt), "encodings" (each text read in
// another encoding than the one named) and "copiesDiffer", each there only when it has an entry.
std::string JsonReadings(const SlotReadings& readings, const EncodingChoice& choice) {
    std::string kinds;
    std::string encodings;
    std::string differ;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotReading& reading = readings[slot];
        const std::string keyword = JsonString(KeywordTable[slot]);
        if (ReadOtherwise(reading, choice) && reading.kind != TextKind::tEXt)
            kinds +=
                (kinds.empty() ? "" : ",") + keyword + ':' + JsonString(KindName(reading.kind));
        if (ReadOtherwise(reading, choice) && reading.encoding != choice.named)
            encodings += (encodings.empty() ? "" : ",") + keyword + ':' +
                         JsonString(SettingsName(reading.encoding));
        if (reading.copiesDiffer) differ += (differ.empty() ? "" : ",") + keyword;
    }
    std::string out;
    if (!kinds.empty()) out += ",\"readFrom\":{" + kinds + '}';
    if (!encodings.empty()) out += ",\"encodings\":{" + encodings + '}';
    if (!differ.empty()) out += ",\"copiesDiffer\":[" + differ + ']';
    return out;
}

std::string JsonLookAlikes(const SlotReadings& readings, const EncodingChoice& choice) {
    const auto found = LookAlikes(readings, choice);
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
    const std::vector<std::string> repeated = FlaggedKeywords(document.RepeatedTextChunks);
    if (!repeated.empty())
        notes += indent + "Note: " + ListOf(repeated) +
                 (repeated.size() == 1 ? " stands" : " each stand") +
                 " in more than one tEXt chunk; the first is shown, and a save keeps only it.\n";
    return notes;
}

// The bracket is there from the start, so a size above 1 means a keyword already precedes this
// one. With no flag set the result is [].
std::string JsonKeywords(const SlotFlags& flags) {
    std::string out = "[";
    for (const std::string& keyword : FlaggedKeywords(flags))
        out += (out.size() > 1 ? "," : "") + JsonString(keyword);
    return out + ']';
}

}  // namespace

// The fewest bytes AppendTextLines writes for the text (each byte shows as one at least), so
// that the output is made room for once: doubling past a long text would hold it twice over.
std::size_t PlainSizeAtLeast(std::string_view text) {
    static const std::size_t width = KeywordColumnWidth();
    std::size_t size = kIndent + width + 1;
    for (;;) {
        const std::size_t end = text.find("\r\n");
        const std::size_t line = end == std::string_view::npos ? text.size() : end;
        if (line > 0) size += kIndent + width + line;
        if (end == std::string_view::npos) return size;
        ++size;  // the LF
        text.remove_prefix(end + 2);
    }
}

std::string FormatPlain(const std::string& file, const CQuillet& document,
                        const EncodingChoice& choice, const std::vector<std::u16string>& other,
                        const std::vector<UnreadCopy>& unread) {
    OutputPieces whole;
    FormatPlain(file, document, choice, other, whole, unread);
    return whole.Take();
}

void FormatPlain(const std::string& file, const CQuillet& document, const EncodingChoice& choice,
                 const std::vector<std::u16string>& other, OutputPieces& out,
                 const std::vector<UnreadCopy>& unread) {
    const SlotReadings readings = ReadSlots(document.Copies, choice);
    const std::string head = DisplayName(file) + ": " + document.Info + '\n';
    std::size_t room = head.size() + 1024;  // and the notes
    for (const SlotReading& reading : readings) room += PlainSizeAtLeast(reading.text);
    out.Reserve(room);
    out.Text() += head;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!readings[slot].text.empty())
            AppendTextLines(slot, readings[slot].text, readings[slot].encoding, out);
    std::string& tail = out.Text();
    if (!other.empty())
        tail +=
            std::string(kIndent, ' ') + "other: " + DisplayUtf16(OtherContentsLine(other)) + '\n';
    tail += ReadingNotes(readings, choice);
    tail += UnreadNotes(readings, unread);
    tail += Notes(document);
    tail += EncodingNotes(readings, choice);
}

std::string FormatJson(const std::string& file, int result, const CQuillet& document,
                       const EncodingChoice& choice, const std::vector<std::u16string>& other) {
    std::string out = FormatJsonFields(file, result, document, choice, other);
    out += '}';
    return out;
}

std::string FormatJsonFields(const std::string& file, int result, const CQuillet& document,
                             const EncodingChoice& choice,
                             const std::vector<std::u16string>& other) {
    OutputPieces whole;
    FormatJsonFields(file, result, document, choice, other, whole);
    return whole.Take();
}

// Appended piece by piece: a text of many megabytes is copied as few times as can be.
void FormatJsonFields(const std::string& file, int result, const CQuillet& document,
                      const EncodingChoice& choice, const std::vector<std::u16string>& other,
                      OutputPieces& pieces) {
    const bool ok = result == rcOK;
    const SlotReadings readings = ok ? ReadSlots(document.Copies, choice) : SlotReadings();
    pieces.Text() += "{\"file\":" + JsonString(Utf8Name(file)) +
                     ",\"result\":" + JsonString(JsonResultName(result)) +
                     ",\"info\":" + JsonString(ok ? document.Info : std::string()) + ",\"texts\":";
    if (ok) {
        AppendJsonTexts(readings, pieces);
    } else {
        pieces.Text() += "{}";
    }
    std::string& out = pieces.Text();
    out += ",\"otherTextChunks\":";
    out += ok ? JsonKeywords(document.OtherTextChunks) : std::string("[]");
    out += ",\"repeatedTextChunks\":";
    out += ok ? JsonKeywords(document.RepeatedTextChunks) : std::string("[]");
    if (ok) out += JsonReadings(readings, choice) + JsonLookAlikes(readings, choice);
    out += ",\"other\":[";
    for (std::size_t index = 0; index < other.size(); ++index)
        out += (index > 0 ? "," : "") + JsonString(EscapedUtf8(other[index]));
    out += ']';
}

}  // namespace cli
