// A whole file in memory, as loading hands it to a save.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/buffer.h"
#include "platform/file_status.h"

using Buffer = platform::Buffer;

// A whole file in a buffer of its own. Shared by loading, saving and the save check. A run of
// many files reads each into the same FileBytes: its buffer is kept and grown when needed, so
// the run neither allocates nor faults in fresh pages for every file.
//
// A big file with big chunks is loaded through a read-only mapping instead: `mapping` holds
// the whole file, and `readBytes` only what the chunk walks read, zeros between (see
// mapped_read.h). A save writes from the whole file and checks against it, reading the mapping
// only under a guard.
struct FileBytes {
    Buffer readBytes;  // the file as read: whole, or for a mapped file its walked parts
    std::size_t size = 0;
    std::size_t capacity = 0;     // what `readBytes` can hold
    Buffer mapping;               // the whole file when mapped, else null
    platform::FileStatus status;  // of the file as it was opened

    // The file's bytes as a save copies them: the mapping, or the buffer read.
    const std::uint8_t* Whole() const { return mapping ? mapping.get() : readBytes.get(); }
};
