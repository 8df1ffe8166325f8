// The text chunks of a file besides the ten keywords' tEXt chunks, decoded for showing: what a
// person sees of the generator parameters, JSON workflows, XMP and comments other programs
// store. The command line's `show --all` and the window decode them alike through here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "png/chunk.h"
#include "png/text_chunks.h"
#include "texts/text_encoding.h"

// The encoding a chunk's text is shown in: an iTXt text is UTF-8; a managed tEXt text is in the
// chosen encoding; any other tEXt or zTXt text is UTF-8 when it is valid UTF-8 with a byte above
// 0x7F (what an image writer stored where PNG asks for Latin-1), else Latin-1 as PNG defines
// it, unless Latin-1 cannot read it (a byte 0x80-0x9F) and the chosen encoding can read it
// whole.
TextEncoding ShownEncoding(const TextChunk& chunk, TextEncoding chosen);

// One listed chunk, held small: a file may hold a million of them. Its keyword and text share
// one string (short ones need no allocation of their own); what few chunks have (an iTXt's
// language tag and translated keyword, why a chunk cannot be read) is held apart, and the
// decoded forms are made when shown (KeywordOf, TextOf...).
struct OtherText {
    std::uint64_t offset = 0;  // where the chunk starts: what a removal names
    // The chunk as read without its text, for an iTXt with a language tag or a translated
    // keyword and a chunk that is not Ok; null for the others.
    std::shared_ptr<const TextChunk> details;
    TextKind kind = TextKind::tEXt;
    TextChunk::Status status = TextChunk::Status::Ok;
    TextEncoding shownAs = TextEncoding::Latin1;  // what the text is decoded from
    bool compressed = false;
    signed char copyOfSlot = -1;  // a zTXt or iTXt under one of the ten keywords: that slot

    bool Ok() const { return status == TextChunk::Status::Ok; }
    // Bytes, Latin-1 as PNG defines keywords.
    std::string_view Keyword() const;
    // When Ok: the bytes as stored, inflated where compressed.
    std::string_view Text() const;
    // May throw std::bad_alloc.
    void Hold(const std::string& keyword, const std::string& text);

  private:
    // The keyword's bytes, a NUL, the text's bytes: a keyword ends at the first NUL in the chunk.
    std::string fields_ = std::string(1, '\0');
};

std::u16string KeywordOf(const OtherText& text);            // Latin-1
std::u16string LanguageOf(const OtherText& text);           // iTXt: its language tag (ASCII)
std::u16string TranslatedKeywordOf(const OtherText& text);  // iTXt: UTF-8
std::u16string TextOf(const OtherText& text);  // when Ok: decoded as shownAs, line ends as stored

// Every tEXt, zTXt and iTXt chunk of the walk in file order except the managed tEXt ones (the
// ten fields show those). rcOK, or rcNoMemory with `texts` empty. A chunk that cannot be read is
// listed as damaged; a text that inflates past the ceiling as too large (status TooLarge), one
// that cannot be held for want of memory with status NoMemory.
int ListOtherTexts(ChunkWalk walk, TextEncoding chosen, std::vector<OtherText>& texts);

// Where the zTXt and iTXt chunks under the slot's keyword start: what a save drops to remove the
// copies other programs may show instead of the slot's text (TextRecords::DropChunk).
std::vector<std::uint64_t> CopiesOfSlot(const std::vector<OtherText>& texts, int slot);

// Where every listed chunk starts: what "remove every other text" drops. Damaged chunks and
// texts too large to show go too, since a person cannot tell what they hold either.
std::vector<std::uint64_t> EveryOtherText(const std::vector<OtherText>& texts);
