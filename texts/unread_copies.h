// Why one of the ten keywords shows no text though the file holds it: it stands only in zTXt or
// iTXt chunks, and none of them could be read (damaged, or inflating past the ceiling).
#pragma once

#include <vector>

#include "png/chunk.h"
#include "png/text_chunks.h"
#include "texts/slot_reading.h"

struct UnreadCopy {
    int slot = 0;
    TextChunk chunk;  // its kind and why it was not read (status Ok when it reads now); no text
};

// The slots that hold no readable copy, a tEXt or otherwise, yet stand in zTXt or iTXt chunks.
bool HasUnreadSlot(const LoadedCopies& copies);

// The zTXt and iTXt chunks of such slots in file order, read again from `walk` (the chunks the
// copies were loaded from) to learn why they were not read. The compressed ones share what the
// readable copies left of the file's inflating budget. Empty when no slot is such; may throw
// std::bad_alloc.
std::vector<UnreadCopy> UnreadCopies(const LoadedCopies& copies, ChunkWalk walk);
