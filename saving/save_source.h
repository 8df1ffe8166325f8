// The file a save takes every chunk but the texts from, in one of two forms: a file the save
// reads itself, or the bytes loading has read already. Each form is a type of its own, so the
// code that writes or checks a new file is chosen by the form it holds, never by a null pointer.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "loading/file_bytes.h"
#include "platform/file_status.h"

// A source the save reads for itself. `loaded`, when known, is the file the texts were loaded
// from: a source that is no longer that file with that content is refused.
struct SourceFile {
    SourceFile(std::string sourcePath, std::optional<platform::FileStatus> loadedFrom = {})
        : path(std::move(sourcePath)), loaded(std::move(loadedFrom)) {}
    std::string path;
    std::optional<platform::FileStatus> loaded;
};

// A source already in memory, as loading read it from `path`. `bytes.status` is the file it
// was read from: a file at `path` that is no longer that one is refused.
struct SourceBytes {
    const std::string& path;
    const FileBytes& bytes;
};

using SaveSource = std::variant<SourceFile, SourceBytes>;
