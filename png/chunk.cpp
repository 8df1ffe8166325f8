/*
 * Tests stored CRCs in one walk over the chunks, building the table once per search and stopping
 * at the first mismatch; the buffer overload only wraps its bytes in a ChunkWalk.
 */
#include "png/chunk.h"

#include "png/keyword_table.h"
#include "png/text_kind.h"

const std::uint8_t kPNGSignature[kSignatureSize] = {137, 80, 78, 71, 13, 10, 26, 10};

bool HasValidCRC(const Chunk& chunk, const CRCTable& table) {
    // One run from `type` covers type and data, so the chunk must be held whole, not just its
    // first 8 bytes.
    return CRC32(table, chunk.type, std::size_t{4} + chunk.length) == chunk.storedCRC;
}

bool FindCRCFault(const std::uint8_t* buffer, std::size_t size, CRCFault& fault) {
    return FindCRCFault(ChunkWalk(buffer, size), fault);
}

bool FindCRCFault(ChunkWalk walk, CRCFault& fault) {
    CRCTable table;
    MakeCRCTable(table);
    bool seen[kSlotCount] = {};
    Chunk chunk;
    while (walk.Next(chunk)) {
        const int slot = ManagedSlot(chunk);
        if (slot >= 0) {
            if (seen[slot]) continue;  // only the first chunk of a keyword counts
            seen[slot] = true;
        } else if (!chunk.Is("IHDR")) {
            continue;
        }
        if (HasValidCRC(chunk, table)) continue;
        fault.offset = chunk.offset;
        fault.slot = slot;
        return true;
    }
    return false;
}
