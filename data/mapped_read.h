// Loading a big file with big chunks through a read-only mapping: only the chunk headers and
// the chunks loading reads (IHDR and the text chunks) are touched, not the image data.
#pragma once

#include "data/file_bytes.h"
#include "data/outcome.h"
#include "platform/file.h"

// How files are loaded. Tests and the fuzzer take each way on purpose; programs keep Auto.
enum class LoadWay {
    Auto,     // mapped when the file is big, its chunks big and its file system local
    ReadAll,  // always read whole
    Map,      // mapped whenever the file system allows, whatever its size
};
void SetLoadWay(LoadWay way);
LoadWay CurrentLoadWay();

// Loads the open file (bytes.status already tells its size) through a mapping when it suits:
// `bytes` then holds the mapped file in `mapping` and, in `readBytes`, a buffer of the file's size
// with the chunk headers and the chunks loading reads copied at their offsets (zero
// elsewhere). `mapped` false: the file is to be read whole instead. A file truncated by
// another program while it is walked fails with the reason.
Outcome LoadThroughMapping(platform::File& file, FileBytes& bytes, bool& mapped);

// The reason given when a mapped file shrank under the walk.
Outcome ChangedWhileRead(const std::string& path);
