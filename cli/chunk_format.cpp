/*
 * Formats chunks, and what follows IEND, as plain lines for reading or as JSON. Keywords and chunk
 * types are decoded from Latin-1 first, then go through the display functions for plain output or
 * through EscapedUtf8 for JSON. Reasons are given in English in both. A text chunk is written into
 * an OutputPieces; the overloads that return a string run the same code on a local one and take
 * its content. The text itself is written only when the chunk's status is Ok, otherwise a reason
 * stands in its place.
 */
#include "cli/chunk_format.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "cli/byte_escapes.h"
#include "cli/json_writer.h"
#include "cli/text_display.h"
#include "platform/utf8.h"
#include "reasons/metadata_text.h"
#include "reasons/reason_text.h"
#include "texts/other_texts.h"

namespace cli {
namespace {

constexpr const char* kIndent = "  ";
constexpr const char* kTextIndent = "        ";  // under the keyword: "  tEXt  "

std::u16string Latin1(std::string_view bytes) {
    return DecodeText(TextEncoding::Latin1, bytes);
}

// Gives for example "  (language de, compressed)", or nothing when there is no detail to tell.
std::string PlainDetails(const TextChunk& chunk) {
    std::vector<std::string> parts;
    if (!chunk.language.empty())
        parts.push_back("language " + DisplayUtf16(Latin1(chunk.language)));
    if (!chunk.translatedKeyword.empty())
        parts.push_back("translated keyword " +
                        DisplayUtf16(platform::utf8::ToUtf16(chunk.translatedKeyword)));
    // zTXt is compressed by definition, so the word tells something only for iTXt.
    if (chunk.kind == TextKind::iTXt && chunk.compressed) parts.push_back("compressed");
    if (parts.empty()) return {};
    std::string details = "  (";
    for (std::size_t index = 0; index < parts.size(); ++index)
        details += (index > 0 ? ", " : "") + parts[index];
    return details + ')';
}

std::string PlainStatus(const TextChunk& chunk) {
    switch (chunk.status) {
        case TextChunk::Status::Ok:
            return {};
        case TextChunk::Status::Damaged:
            return "  damaged: " + DescribeTextChunk(chunk, Language::English);
        case TextChunk::Status::TooLarge:
        case TextChunk::Status::NoMemory:
            return "  not shown: " + DescribeTextChunk(chunk, Language::English);
    }
    return {};
}

// A line at a time (split at LF, which no multi-byte character of the three encodings holds),
// a long line a piece at a time: a text of many lines or one long line is never held decoded
// whole. The output is made room for once, for the fewest bytes the lines take (each byte one,
// each non-empty line its indent): doubling past a long text would hold it twice over.
void AppendPlainLines(const TextChunk& chunk, TextEncoding chosen, OutputPieces& out) {
    const TextEncoding shownAs = ShownEncoding(chunk, chosen);
    std::string_view rest = chunk.text;
    // The 2 covers the break after a last line without LF, or the extra empty line after a final
    // LF. For "a\nb" this makes 3 + 2 + 2 * 8 = 21, and the output takes 20.
    std::size_t room = rest.size() + 2;
    for (std::size_t at = 0; at < rest.size(); ++at)
        if (rest[at] != '\n' && (at == 0 || rest[at - 1] == '\n')) room += std::strlen(kTextIndent);
    out.Reserve(room);
    std::u16string visible;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // An empty line gets no indent, which the count above follows.
        if (!line.empty()) out.Text().append(kTextIndent);
        AppendDisplayLine(line, shownAs, visible, out);
        out.Text() += '\n';
        out.MayEnd();
        // Must come before the next step: npos + 1 wraps to 0, so nothing would be removed and the
        // loop would not end.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
        if (rest.empty())
            out.Text() += '\n';  // the text ends with a line break: one empty line more
    }
}

const char* StatusName(TextChunk::Status status) {
    switch (status) {
        case TextChunk::Status::Ok:
            return "ok";
        case TextChunk::Status::Damaged:
            return "damaged";
        case TextChunk::Status::TooLarge:
            return "tooLarge";
        case TextChunk::Status::NoMemory:
            return "noMemory";
    }
    return "";
}

// Begins with a comma, so a first field must already be in out. The name is written as it is and
// must need no escaping.
void AppendJsonField(const char* name, const std::string& utf8, std::string& out) {
    out += ",\"";
    out += name;
    out += "\":";
    AppendJsonString(utf8, out);
}

std::string TypeText(const std::string& type) {
    return DisplayUtf16(Latin1(type));
}

}  // namespace

// One line, such as "  after IEND: 24 bytes: 2 whole chunks (tEXt, tEXt)", or an empty string when
// nothing follows IEND and there is no framing fault.
std::string FormatTrailPlain(const ChunkTrail& trail) {
    if (!trail.afterIEND)
        return trail.Framed()
                   ? std::string()
                   : kIndent + std::string("not framed: ") +
                         DescribeFramingFault(trail.framingFault, Language::English) + '\n';
    std::vector<std::string> parts;
    if (const std::size_t count = trail.chunksAfterIEND.size(); count > 0) {
        std::string types;
        for (const std::string& type : trail.chunksAfterIEND)
            types += (types.empty() ? "" : ", ") + TypeText(type);
        parts.push_back(std::to_string(count) +
                        (count == 1 ? " whole chunk (" : " whole chunks (") + types + ")");
    }
    if (!trail.Framed())
        parts.push_back(DescribeFramingFault(trail.framingFault, Language::English));
    // Bytes that are no chunk say how many they are themselves.
    std::string line = kIndent + std::string("after IEND: ");
    if (!trail.chunksAfterIEND.empty())
        line += std::to_string(trail.bytesAfterIEND) +
                (trail.bytesAfterIEND == 1 ? " byte: " : " bytes: ");
    for (std::size_t index = 0; index < parts.size(); ++index)
        line += (index == 0 ? "" : "; ") + parts[index];
    return line + '\n';
}

// A continuation for an object that already has a field: what it adds starts with a comma, and it
// is empty when there is nothing to tell. Bytes after IEND and a framing fault are tested
// separately, so both may appear.
std::string FormatTrailJson(const ChunkTrail& trail) {
    std::string out;
    if (trail.afterIEND) {
        out +=
            ",\"afterIEND\":{\"bytes\":" + std::to_string(trail.bytesAfterIEND) + ",\"chunks\":[";
        for (std::size_t index = 0; index < trail.chunksAfterIEND.size(); ++index) {
            if (index > 0) out += ',';
            AppendJsonString(EscapedUtf8(Latin1(trail.chunksAfterIEND[index])), out);
        }
        out += "]}";
    }
    if (!trail.Framed())
        AppendJsonField("framing", DescribeFramingFault(trail.framingFault, Language::English),
                        out);
    return out;
}

std::string FormatMetadataPlain(const MetadataChunk& chunk) {
    return kIndent + TypeText(chunk.type) + kIndent + std::to_string(chunk.length) +
           (chunk.length == 1 ? " byte" : " bytes") + kIndent +
           DisplayName(DescribeMetadataChunk(chunk, Language::English)) + '\n';
}

std::string FormatMetadataJson(const MetadataChunk& chunk) {
    std::string out = "{\"type\":";
    AppendJsonString(EscapedUtf8(Latin1(chunk.type)), out);
    out += ",\"length\":" + std::to_string(chunk.length);
    AppendJsonField("about", Utf8Name(DescribeMetadataChunk(chunk, Language::English)), out);
    // Written only for Exif data that could be read, so a reader can tell false from not known.
    if (chunk.type == "eXIf" && chunk.exif.readable)
        out += chunk.exif.gps ? ",\"gps\":true" : ",\"gps\":false";
    // An empty signer or claim generator is left out, not written as an empty string.
    if (!chunk.credentials.signer.empty())
        AppendJsonField("signer", Utf8Name(chunk.credentials.signer), out);
    if (!chunk.credentials.claimGenerator.empty())
        AppendJsonField("claimGenerator", Utf8Name(chunk.credentials.claimGenerator), out);
    return out + '}';
}

std::string FormatChunkPlain(const TextChunk& chunk, TextEncoding chosen) {
    OutputPieces whole;
    // The pieces argument selects the other overload, so this does not call itself.
    FormatChunkPlain(chunk, chosen, whole);
    return whole.Take();
}

void FormatChunkPlain(const TextChunk& chunk, TextEncoding chosen, OutputPieces& pieces) {
    pieces.Text() += std::string(kIndent) + KindName(chunk.kind) + kIndent +
                     DisplayUtf16(Latin1(chunk.keyword)) + PlainDetails(chunk) +
                     PlainStatus(chunk) + '\n';
    // The header line stands alone for a chunk that is not Ok, and also for an empty text, which
    // gives no lines.
    if (chunk.status == TextChunk::Status::Ok) AppendPlainLines(chunk, chosen, pieces);
}

std::string FormatChunkJson(const TextChunk& chunk, TextEncoding chosen) {
    OutputPieces whole;
    FormatChunkJson(chunk, chosen, whole);
    return whole.Take();
}

void FormatChunkJson(const TextChunk& chunk, TextEncoding chosen, OutputPieces& pieces) {
    std::string& out = pieces.Text();
    out += "{\"kind\":";
    AppendJsonString(KindName(chunk.kind), out);
    AppendJsonField("keyword", EscapedUtf8(Latin1(chunk.keyword)), out);
    // Decided by the flag, not by the values: an empty language still gets its field when the flag
    // is set, unlike in the plain form.
    if (chunk.hasLanguage) {
        AppendJsonField("language", EscapedUtf8(Latin1(chunk.language)), out);
        AppendJsonField("translatedKeyword",
                        EscapedUtf8(platform::utf8::ToUtf16(chunk.translatedKeyword)), out);
    }
    out += chunk.compressed ? ",\"compressed\":true" : ",\"compressed\":false";
    AppendJsonField("status", StatusName(chunk.status), out);
    if (chunk.status != TextChunk::Status::Ok)
        AppendJsonField("reason", DescribeTextChunk(chunk, Language::English), out);
    if (chunk.status == TextChunk::Status::Ok) {
        out += ",\"text\":\"";
        AppendStoredTextJson(chunk.text, ShownEncoding(chunk, chosen), pieces);
        // Text() is asked for again here, as the text's own output has gone through pieces since
        // out was bound.
        pieces.Text() += '"';
    }
    pieces.Text() += '}';
}

}  // namespace cli
