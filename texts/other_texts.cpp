#include "texts/other_texts.h"

#include <new>
#include <utility>

#include "png/chunk_roles.h"
#include "png/keyword_table.h"
#include "png/result_code.h"
#include "texts/slot_reading.h"

namespace {

const std::string kNone;

OtherText Listed(const TextChunk& chunk, TextEncoding chosen) {
    OtherText listed;
    listed.offset = chunk.offset;
    listed.kind = chunk.kind;
    listed.status = chunk.status;
    listed.compressed = chunk.compressed;
    listed.shownAs = ShownEncoding(chunk, chosen);
    if (!chunk.managed)  // a zTXt or iTXt, or a tEXt after IEND
        listed.copyOfSlot = static_cast<signed char>(FindSlotByKeyword(chunk.keyword.c_str()));
    listed.Hold(chunk.keyword, chunk.status == TextChunk::Status::Ok ? chunk.text : kNone);
    if (chunk.status != TextChunk::Status::Ok || !chunk.language.empty() ||
        !chunk.translatedKeyword.empty()) {
        auto details = std::make_shared<TextChunk>(chunk);
        details->text.clear();
        details->text.shrink_to_fit();
        listed.details = std::move(details);
    }
    return listed;
}

// Every text chunk of the walk, the managed ones too: the list's room is made once, so that a
// file of a million small texts is not held twice while the list grows.
std::size_t TextChunkCount(ChunkWalk walk) {
    std::size_t count = 0;
    Chunk chunk;
    while (walk.Next(chunk))
        if (RoleOf(chunk.type) == ChunkRole::Text) ++count;
    return count;
}

}  // namespace

void OtherText::Hold(const std::string& keyword, const std::string& text) {
    std::string fields;
    fields.reserve(keyword.size() + 1 + text.size());
    fields.append(keyword).append(1, '\0').append(text);
    fields_ = std::move(fields);
}

std::string_view OtherText::Keyword() const {
    return std::string_view(fields_.data(), fields_.find('\0'));
}

std::string_view OtherText::Text() const {
    return std::string_view(fields_).substr(fields_.find('\0') + 1);
}

std::u16string KeywordOf(const OtherText& text) {
    return DecodeText(TextEncoding::Latin1, text.Keyword());
}

std::u16string LanguageOf(const OtherText& text) {
    return DecodeText(TextEncoding::Latin1, text.details ? text.details->language : kNone);
}

std::u16string TranslatedKeywordOf(const OtherText& text) {
    return DecodeText(TextEncoding::Utf8, text.details ? text.details->translatedKeyword : kNone);
}

std::u16string TextOf(const OtherText& text) {
    return text.Ok() ? DecodeText(text.shownAs, text.Text()) : std::u16string();
}

TextEncoding ShownEncoding(const TextChunk& chunk, TextEncoding chosen) {
    if (chunk.kind == TextKind::iTXt) return TextEncoding::Utf8;
    if (chunk.managed) return chosen;
    // Image writers store UTF-8 where PNG asks for Latin-1; Latin-1 text is seldom valid UTF-8
    // once it holds a byte above 0x7F, the judgement the ten texts are read by too.
    if (AutomaticEncoding(chunk.text) == TextEncoding::Utf8) return TextEncoding::Utf8;
    if (!DecodesWhole(TextEncoding::Latin1, chunk.text) && DecodesWhole(chosen, chunk.text))
        return chosen;
    return TextEncoding::Latin1;
}

int ListOtherTexts(ChunkWalk walk, TextEncoding chosen, std::vector<OtherText>& texts) {
    texts.clear();
    try {
        texts.reserve(TextChunkCount(walk));
        ForEachUnmanagedTextChunk(
            walk, [&](const TextChunk& chunk) { texts.push_back(Listed(chunk, chosen)); });
    } catch (const std::bad_alloc&) {
        texts.clear();
        texts.shrink_to_fit();
        return rcNoMemory;
    }
    return rcOK;
}

std::vector<std::uint64_t> CopiesOfSlot(const std::vector<OtherText>& texts, int slot) {
    std::vector<std::uint64_t> offsets;
    for (const OtherText& text : texts)
        if (text.copyOfSlot == slot && slot >= 0) offsets.push_back(text.offset);
    return offsets;
}

std::vector<std::uint64_t> EveryOtherText(const std::vector<OtherText>& texts) {
    std::vector<std::uint64_t> offsets;
    offsets.reserve(texts.size());
    for (const OtherText& text : texts) offsets.push_back(text.offset);
    return offsets;
}
