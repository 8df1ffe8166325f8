/*
 * Turns the used, non-empty text records into PNG chunks as one run of bytes, cut wherever the
 * caller's buffer ends. The constructor only measures; Fill then steps through head, text and CRC
 * for each slot in order, and the last CRC byte leads on to the next slot. The three parts share
 * at_, so it returns to zero at every handover. The records are held by reference and must stay
 * alive and unchanged until the last Fill, since each length goes out before its text.
 */
#include "saving/text_chunk_stream.h"

#include <algorithm>
#include <cstring>

#include "png/bytes.h"
#include "png/chunk.h"
#include "png/keyword_table.h"
#include "png/text_kind.h"
#include "saving/slot_chunk_layout.h"
#include "texts/stored_text.h"

namespace {

bool Written(const STextData& record) {
    return record.Use && !record.Text.empty();
}

std::uint64_t DataLength(int slot, const STextData& record) {
    return SlotChunkDataLength(slot, ChunkFieldsSize(record), record.Text);
}

}  // namespace

TextChunkStream::TextChunkStream(const TextRecords& texts) : texts_(texts) {
    MakeCRCTable(table_);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The same test as in NextChunk: if the two differed, Size would no longer equal the bytes
        // Fill gives.
        if (!Written(texts[slot])) continue;
        const std::uint64_t length = DataLength(slot, texts[slot]);
        size_ += kChunkOverhead + length;
        longest_ = std::max(longest_, length);
    }
}

void TextChunkStream::NextChunk() {
    for (++slot_; slot_ < kSlotCount; ++slot_) {
        const STextData& record = texts_[slot_];
        if (!Written(record)) continue;
        std::uint8_t length[4];
        WriteU32BE(length, static_cast<std::uint32_t>(DataLength(slot_, record)));
        head_.assign(reinterpret_cast<const char*>(length), 4);
        head_ += KindName(record.Kind);
        head_ += KeywordTable[slot_];
        head_ += '\0';
        head_ += ChunkFields(record);
        const auto* head = reinterpret_cast<const std::uint8_t*>(head_.data());
        // The length field is outside a PNG chunk's CRC, so its 4 bytes are skipped: a tEXt with a
        // five-letter keyword has a 14-byte head, of which 10 count. The final inversion waits
        // until the text has been added.
        crc_ = UpdateCRC(table_, 0xFFFFFFFFu, head + 4, head_.size() - 4);  // from the type on
        part_ = Part::Head;
        at_ = 0;
        return;
    }
}

std::size_t TextChunkStream::FillHead(std::uint8_t* out, std::size_t n) {
    const std::size_t piece = std::min(n, head_.size() - at_);
    std::memcpy(out, head_.data() + at_, piece);
    at_ += piece;
    if (at_ == head_.size()) {
        part_ = Part::Text;
        at_ = 0;
    }
    return piece;
}

std::size_t TextChunkStream::FillText(std::uint8_t* out, std::size_t n) {
    const std::string& text = texts_[slot_].Text;
    std::size_t filled = 0;
    // A dropped CR takes no room in the buffer: "a\r\nb" gives three bytes. The last character is
    // never such a CR, so the text ends on a byte written.
    for (; at_ < text.size() && filled < n; ++at_)
        if (!IsCrBeforeLf(text, at_)) out[filled++] = static_cast<std::uint8_t>(text[at_]);
    // Taken over the bytes put out, not the record's text, because the dropped CRs are not in the
    // chunk.
    crc_ = UpdateCRC(table_, crc_, out, filled);
    if (at_ == text.size()) {
        WriteU32BE(crcBytes_, crc_ ^ 0xFFFFFFFFu);
        part_ = Part::CRC;
        at_ = 0;
    }
    return filled;
}

std::size_t TextChunkStream::FillCRC(std::uint8_t* out, std::size_t n) {
    const std::size_t piece = std::min(n, sizeof crcBytes_ - at_);
    std::memcpy(out, crcBytes_ + at_, piece);
    at_ += piece;
    if (at_ == sizeof crcBytes_) NextChunk();
    return piece;
}

std::size_t TextChunkStream::Fill(std::uint8_t* out, std::size_t n) {
    if (!started_) {
        started_ = true;
        NextChunk();
    }
    std::size_t filled = 0;
    // One call may cross several parts and chunks; fewer than n bytes come back only when no slot
    // is left.
    while (filled < n && slot_ < kSlotCount) {
        switch (part_) {
            case Part::Head:
                filled += FillHead(out + filled, n - filled);
                break;
            case Part::Text:
                filled += FillText(out + filled, n - filled);
                break;
            case Part::CRC:
                filled += FillCRC(out + filled, n - filled);
                break;
        }
    }
    return filled;
}
