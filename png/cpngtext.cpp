#include "png/cpngtext.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "png/chunk.h"
#include "png/crc32.h"
#include "png/text_chunks.h"
#include "png/text_kind.h"

namespace {

constexpr std::size_t kMinPNGSize = 32;
constexpr std::uint32_t kIHDRSize = 13;

// A byte of 0xFF gives -1, not 255.
std::int32_t SignedByte(std::uint8_t byte) {
    return static_cast<std::int8_t>(byte);
}

// A text chunk's keyword longer than PNG allows; a mapped file's chunk without data is skipped.
void NoteKeywordLength(StructureNotes& notes, const Chunk& chunk) {
    if (notes.longKeywordAt != 0 || chunk.data == nullptr) return;
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(chunk.data, 0, chunk.length));
    const std::uint32_t length =
        nul != nullptr ? static_cast<std::uint32_t>(nul - chunk.data) : chunk.length;
    if (length <= kMaxKeywordLength) return;
    notes.longKeywordAt = chunk.offset;
    notes.longKeywordLength = length;
}

// The outcome of one chunk: rcOK to go on, any other code ends the walk.
int ParseChunk(CPNGText& png, const Chunk& chunk, const CRCTable& table, bool convert) {
    if (chunk.Is("IHDR")) {
        if (!HasValidCRC(chunk, table)) return rcBadCRC;
        ++png.Notes.headers;
        png.ReadIHDR(chunk.data, chunk.length);  // every one is read: the last one wins
        return rcOK;
    }
    if (chunk.Is("IEND")) png.Notes.hasEnd = true;
    TextKind kind;
    if (!TextKindOf(chunk.type, kind)) return rcOK;
    NoteKeywordLength(png.Notes, chunk);
    if (chunk.afterEnd) return rcOK;  // no decoder reads it: it is kept as it lies
    const int slot = FindManagedSlot(chunk.data, chunk.length);
    if (slot < 0) return rcOK;
    if (kind != TextKind::tEXt) return png.StoreCopy(kind, chunk, table, convert, slot);
    if (png.Texts[slot].has_value()) {  // later duplicates are ignored
        png.RepeatedTextChunks[slot] = true;
        return rcOK;
    }
    if (!HasValidCRC(chunk, table)) return rcBadCRC;
    return png.StoreText(chunk.data, chunk.length, convert ? 1 : 0, slot);
}

}  // namespace

void CPNGText::Clear() {
    Width = Height = BitDepth = ColorType = Interlace = 0;
    for (auto& text : Texts) text.reset();
    OtherTextChunks.fill(false);
    for (auto& text : CompressedTexts) text.reset();
    for (auto& text : InternationalTexts) text.reset();
    for (auto& language : InternationalLanguages) language.clear();
    for (auto& keyword : InternationalKeywords) keyword.clear();
    for (auto& offsets : CopyOffsets) offsets.clear();
    RepeatedTextChunks.fill(false);
    Framing = FramingFault();
    Header = ImageHeader();
    Notes = StructureNotes();
    inflateBudget_ = kMaxInflatedPerFile;
}

const std::string* CPNGText::GetText(int slot) const {
    if (slot < 0 || slot >= kSlotCount || !Texts[slot]) return nullptr;
    return &*Texts[slot];
}

int CPNGText::CheckSignature(const std::uint8_t* buffer, std::size_t size) {
    if (size < kMinPNGSize) return 1;
    return std::memcmp(buffer, kPNGSignature, kSignatureSize) == 0 ? 0 : 1;
}

int CPNGText::Parse(const std::uint8_t* buffer, std::size_t size, int convert) {
    return Parse(ChunkWalk(buffer, size), convert == 1);
}

int CPNGText::Parse(ChunkWalk walk, bool convert) {
    CRCTable table;
    MakeCRCTable(table);
    Clear();
    // Only the first bytes are compared: a size of at least 32 is what the test needs to see.
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(walk.Size(), 64));
    if (CheckSignature(walk.Signature(), size) != 0) return rcNotPNG;
    Chunk chunk;
    while (walk.Next(chunk)) {
        const int result = ParseChunk(*this, chunk, table, convert);
        if (result != rcOK) return result;
    }
    Framing = walk.Fault();
    return walk.Filled() ? rcOK : rcBroken;
}

void CPNGText::ReadIHDR(const std::uint8_t* data, std::uint32_t length) {
    std::uint8_t header[kIHDRSize] = {};
    std::memcpy(header, data, std::min(length, kIHDRSize));
    Width = static_cast<std::int32_t>(ReadU32BE(header));
    Height = static_cast<std::int32_t>(ReadU32BE(header + 4));
    BitDepth = SignedByte(header[8]);
    ColorType = SignedByte(header[9]);
    Interlace = SignedByte(header[12]);
    Header.present = true;
    Header.length = length;
    Header.width = ReadU32BE(header);
    Header.height = ReadU32BE(header + 4);
    Header.bitDepth = header[8];
    Header.colorType = header[9];
    Header.compression = header[10];
    Header.filter = header[11];
    Header.interlace = header[12];
}

int CPNGText::StoreText(const std::uint8_t* data, std::uint32_t length, int convert, int slot) {
    if (slot < 0 || slot >= kSlotCount) return rcBroken;
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, length));
    if (nul == nullptr)
        return rcBroken;  // not a managed chunk: FindManagedSlot never gives it a slot
    const std::size_t keywordLength = nul - data;
    try {
        Texts[slot] = ConvertStoredText(nul + 1, length - keywordLength - 1, convert == 1);
    } catch (const std::bad_alloc&) {
        Texts[slot].reset();
        return rcNoMemory;
    }
    return rcOK;
}

int CPNGText::StoreCopy(TextKind kind, const Chunk& chunk, const CRCTable& table, bool convert,
                        int slot) {
    if (slot < 0 || slot >= kSlotCount) return rcBroken;
    try {
        OtherTextChunks[slot] = true;
        CopyOffsets[slot].push_back(chunk.offset);
        auto& copy = kind == TextKind::zTXt ? CompressedTexts[slot] : InternationalTexts[slot];
        if (copy.has_value()) return rcOK;  // the first readable copy of each kind is the one read
        // Only the ten are inflated here, under the ceiling; a copy that does not read whole is
        // not shown, and an edit of the keyword drops it like any other copy.
        const TextChunk read = ReadTextChunk(kind, chunk, table, inflateBudget_);
        if (read.status != TextChunk::Status::Ok) return rcOK;
        copy = ConvertStoredText(reinterpret_cast<const std::uint8_t*>(read.text.data()),
                                 read.text.size(), convert);
        if (kind == TextKind::iTXt) {
            InternationalLanguages[slot] = read.language;
            InternationalKeywords[slot] = read.translatedKeyword;
        }
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
    return rcOK;
}

std::string ConvertStoredText(const std::uint8_t* text, std::size_t length, bool convert) {
    const auto* begin = reinterpret_cast<const char*>(text);
    if (!convert) return std::string(begin, length);
    const std::size_t lineFeeds = std::count(begin, begin + length, '\n');
    std::string out;
    out.reserve(length + lineFeeds);
    for (std::size_t i = 0; i < length; ++i) {
        if (begin[i] == '\n') out.push_back('\r');
        out.push_back(begin[i]);
    }
    return out;
}
