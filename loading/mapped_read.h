// Loading a big file through a read-only mapping: only the chunk headers and the chunks
// loading reads (IHDR and the text chunks) are touched, never the image data, however many
// chunks the file has.
#pragma once

#include <cstdint>

#include "loading/file_bytes.h"
#include "reasons/outcome.h"
#include "platform/file.h"

// Files from this size on are mapped (on a file system that serves mappings well). Below it, a
// read of the whole file into the buffer a run keeps costs less than a mapping's page faults
// and its unmapping, measured on files of 8 KiB chunks, the densest libpng writes (README,
// Performance).
constexpr std::uint64_t kMappedFrom = std::uint64_t{4} << 20;

// How files are loaded. Tests and the fuzzer take each way on purpose; programs keep Auto.
enum class LoadWay {
    Auto,     // mapped from kMappedFrom bytes on when its file system allows
    ReadAll,  // always read whole
    Map,      // mapped whenever the file system allows, whatever its size
};
void SetLoadWay(LoadWay way);
LoadWay CurrentLoadWay();

// Whether a file of `size` bytes is to be mapped, its file system allowing: what a run asks
// before it reads a file ahead, as a mapped file is never read whole.
bool MappedBySize(std::uint64_t size);

// Loads the open file (bytes.status already tells its size) through a mapping when it suits:
// `bytes` then holds the mapped file in `mapping` and, in `listed`, the chunks the walk over
// it found, with copies of their headers and of the chunks loading reads. `mapped` false: the
// file is to be read whole instead. A file truncated by another program while it is walked
// fails with the reason.
Outcome LoadThroughMapping(platform::File& file, FileBytes& bytes, bool& mapped);
