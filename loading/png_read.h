// Reading a PNG file for loading: the whole file into memory, or a mapping of it and the list
// of its chunks, and the chunk walk that parses it. The document (cquillet.h) keeps the result.
#pragma once

#include <cstddef>
#include <string>

#include "loading/file_bytes.h"
#include "platform/file.h"
#include "platform/file_status.h"
#include "png/cpngtext.h"
#include "reasons/outcome.h"

// A file opened before it is loaded (a run opens the next few ahead), with what the status
// call of its open found; `file` not open: the load opens it itself.
struct OpenedFile {
    platform::File file;
    platform::FileStatus status;
};

// Reads the whole file into `bytes`, reusing its buffer when it is large enough.
Outcome ReadWholeFile(const std::string& path, FileBytes& bytes);

// Reads a PNG file to load it: a big file on a file system that serves mappings well is mapped
// and its chunks listed (see mapped_read.h); any other is read whole, a big one only after its
// first bytes showed a PNG signature (a large file that is not a PNG costs one small read). A
// file read whole or mapped that is no PNG fails when it is parsed. `opened` is the file when
// it was opened already; when its file is not open, it is opened by `path`.
Outcome ReadPNGFile(const std::string& path, OpenedFile& opened, FileBytes& bytes);

// Parses the file's bytes into `png`; a failure names the framing or CRC fault it found.
Outcome ParsePNGFile(const FileBytes& bytes, const std::string& path, CPNGText& png);
