// Reading a PNG file for loading: the whole file into memory (or a mapping of it), its signature
// tested first, and the chunk walk that parses it. The document (cquillet.h) keeps the result.
#pragma once

#include <cstddef>
#include <string>

#include "data/file_bytes.h"
#include "data/outcome.h"
#include "png/cpngtext.h"

// An uninitialised buffer of n + 1 bytes, or null when it cannot be had.
Buffer AllocateFileBuffer(std::size_t n);

// Reads the whole file into `bytes`, reusing its buffer when it is large enough.
Outcome ReadWholeFile(const std::string& path, FileBytes& bytes);

// Reads a PNG file to load it: its first bytes must be a PNG signature, else it fails at once
// (a large file that is not a PNG costs one small read); then the whole file into `bytes`, or,
// for a big file with big chunks, a mapping of it (see mapped_read.h).
Outcome ReadPNGFile(const std::string& path, FileBytes& bytes);

// Parses the file's bytes into `png`; a failure names the framing or CRC fault it found.
Outcome ParsePNGFile(const FileBytes& bytes, const std::string& path, CPNGText& png);
