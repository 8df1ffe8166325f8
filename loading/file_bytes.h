// A whole file in memory, as loading hands it to a save.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/buffer.h"
#include "platform/file_status.h"
#include "png/chunk.h"
#include "png/chunk_list.h"

using Buffer = platform::Buffer;

// A file as loading took it. Shared by loading, saving and the save check. A run of many files
// loads each into the same FileBytes: its buffer and its list are kept and grown when needed,
// so the run neither allocates nor faults in fresh pages for every file.
//
// A file is either read whole into `readBytes`, or, when it is big enough and its file system
// serves mappings well, mapped read-only: `mapping` holds the whole file, and `listed` the
// chunks the walk over the mapping found, with copies of their headers and of the chunks
// loading reads (see mapped_read.h). Nothing else of a mapped file is read until a save copies
// it from the mapping, and checks against it, under a guard.
struct FileBytes {
    Buffer readBytes;  // the file read whole; of a mapped file, unused (kept for the next file)
    std::size_t size = 0;
    std::size_t capacity = 0;     // what `readBytes` can hold
    Buffer mapping;               // the whole file when mapped, else null
    ChunkList listed;             // the chunks of a mapped file
    platform::FileStatus status;  // of the file as it was opened

    // What the last read of a file took. Loading drops a file whose chunks do not parse (size,
    // mapping and status are cleared), but its list and the bytes read stay until the next
    // file: a listing of a damaged file walks them instead of reading the file again.
    struct LastRead {
        bool mapped = false;   // its chunks are in `listed`
        std::size_t size = 0;  // else the bytes read into `readBytes`
    };
    LastRead lastRead;

    // The file's bytes as a save copies them: the mapping, or the buffer read.
    const std::uint8_t* Whole() const { return mapping ? mapping.get() : readBytes.get(); }
    // The walk over the file's chunks as loading found them.
    ChunkWalk Walk() const {
        return mapping ? ChunkWalk(listed) : ChunkWalk(readBytes.get(), size);
    }
    // Whether the last read took anything to walk, even of a file that then failed to load.
    bool HasLastRead() const { return lastRead.mapped || lastRead.size > 0; }
    // The walk over what the last read took.
    ChunkWalk WalkLastRead() const {
        return lastRead.mapped ? ChunkWalk(listed) : ChunkWalk(readBytes.get(), lastRead.size);
    }
};
