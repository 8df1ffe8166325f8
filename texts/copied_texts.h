// Every text chunk of one file, to be given byte for byte to others: the repair of a file whose
// texts an image editor dropped, from a copy that still holds them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "png/chunk.h"
#include "png/keyword_table.h"

struct CopiedTexts {
    // The ten keywords' tEXt texts as loading holds them (a CR before each stored LF), so that
    // their slots write the very bytes again; none where the file has no tEXt of the keyword. A
    // keyword's second tEXt is not copied, as a save never keeps one.
    std::array<std::optional<std::string>, kSlotCount> ten;
    // Every other text chunk in file order, whole (length, type, data and CRC), with its keyword
    // (empty where none ends inside it).
    struct Chunk {
        std::string keyword;
        std::string bytes;
    };
    std::vector<Chunk> others;

    bool Empty() const;
};

// The text chunks of the walk. rcOK, or rcNoMemory with `copied` empty.
int CopyTextChunks(ChunkWalk walk, CopiedTexts& copied);
