// The save check of a saved file named by its path, opened for reading as a save's own is.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"
#include "saving/save_check.h"

inline Outcome CheckSavedPath(const SaveSource& source, const std::string& saved,
                              const TextRecords& texts) {
    platform::File file = platform::File::OpenForReading(saved);
    std::uint64_t size = 0;
    return CheckSavedFile(source, file, texts, size);
}
