// The writer and the save check on files named by their paths, opened as a save opens its own;
// for tests, benchmarks and fuzz targets.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/file.h"
#include "saving/png_write.h"
#include "saving/save_check.h"

// Creates (or truncates) `target` and writes the new file into it.
inline Outcome WriteNewFile(const SaveSource& source, const std::string& target,
                            const TextRecords& texts) {
    platform::File out = platform::File::Create(target);
    if (!out.IsOpen()) return Failure(rcIOError, Step::WriteNew, target, errno);
    const Outcome written = WriteNewPNG(source, out, texts);
    if (!written.Ok()) return written;
    return out.Close() ? Outcome() : Failure(rcIOError, Step::WriteNew, target, errno);
}

// Checks the saved file `saved`, opened for reading.
inline Outcome CheckSavedPath(const SaveSource& source, const std::string& saved,
                              const TextRecords& texts) {
    platform::File file = platform::File::OpenForReading(saved);
    std::uint64_t size = 0;
    return CheckSavedFile(source, file, texts, size);
}
