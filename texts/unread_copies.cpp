/*
 * Finds the zTXt and iTXt chunks behind each slot that has copies but no readable one, and reads
 * them a second time to learn what went wrong. The work starts only when such a slot exists. It
 * takes what the readable copies hold off the inflating budget, then walks the file once and
 * matches chunks to slots by their offsets.
 */
#include "texts/unread_copies.h"

#include <algorithm>

#include "png/crc32.h"
#include "png/text_kind.h"

namespace {

bool IsUnread(const SlotCopies& copies) {
    return !copies.plain && !copies.compressed && !copies.international &&
           !copies.copyOffsets.empty();
}

// The slot whose unread copies include the chunk starting at `offset`, or -1.
int UnreadSlotAt(const LoadedCopies& copies, std::uint64_t offset) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::vector<std::uint64_t>& offsets = copies[slot].copyOffsets;
        if (IsUnread(copies[slot]) &&
            std::find(offsets.begin(), offsets.end(), offset) != offsets.end())
            return slot;
    }
    return -1;
}

// What loading's readable copies took of the file's budget: their sizes as held, which line
// ends made no smaller than inflated.
std::size_t BudgetLeft(const LoadedCopies& copies) {
    std::size_t used = 0;
    for (const SlotCopies& slot : copies) {
        if (slot.compressed) used += slot.compressed->size();
        if (slot.international) used += slot.international->size();
    }
    // Stops at zero: the unsigned difference would wrap round to a huge budget once the readable
    // copies hold more than kMaxInflatedPerFile.
    return used >= kMaxInflatedPerFile ? 0 : kMaxInflatedPerFile - used;
}

}  // namespace

bool HasUnreadSlot(const LoadedCopies& copies) {
    return std::any_of(copies.begin(), copies.end(), IsUnread);
}

std::vector<UnreadCopy> UnreadCopies(const LoadedCopies& copies, ChunkWalk walk) {
    std::vector<UnreadCopy> unread;
    if (!HasUnreadSlot(copies)) return unread;
    CRCTable table;
    MakeCRCTable(table);
    std::size_t budget = BudgetLeft(copies);
    Chunk chunk;
    while (walk.Next(chunk)) {
        TextKind kind = TextKind::tEXt;
        if (!TextKindOf(chunk.type, kind) || kind == TextKind::tEXt) continue;
        const int slot = UnreadSlotAt(copies, chunk.offset);
        if (slot < 0 || chunk.data == nullptr) continue;
        TextChunk read = ReadTextChunk(kind, chunk, table, budget);
        // The text itself is not wanted, and clear alone may keep its memory, so shrink_to_fit
        // asks for that back.
        read.text.clear();
        read.text.shrink_to_fit();
        unread.push_back({slot, std::move(read)});
    }
    return unread;
}
