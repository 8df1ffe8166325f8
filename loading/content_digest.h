// A fingerprint of a file's whole content, to tell a file whose times alone changed (touch, a
// copy or a sync tool that sets them) from one another program rewrote in place at the same
// size. It guards against mistakes, not against an attacker: a change made to collide passes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "loading/file_bytes.h"

struct ContentDigest {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;

    bool operator==(const ContentDigest& other) const {
        return size == other.size && hash == other.hash;
    }
    bool operator!=(const ContentDigest& other) const { return !(*this == other); }
};

// Of the bytes a load took: the buffer read, or the mapping read under a guard. None when a
// mapped file no longer backs its pages (another program cut it short).
std::optional<ContentDigest> DigestOf(const FileBytes& bytes);

// Of the file at `path` as it is now, read in windows. None when it cannot be read whole, or when
// `stop` (if given) is set between two windows.
std::optional<ContentDigest> DigestOfFile(const std::string& path,
                                          const std::atomic<bool>* stop = nullptr);

// The digest of the file `loaded` describes, read from `path` afterwards (a big file is digested
// apart from its load, so that the load does not wait for it): none when the file at `path` is
// no longer that file with that content before or after the read, since the bytes read could
// then be another's.
std::optional<ContentDigest> DigestOfLoaded(const std::string& path,
                                            const platform::FileStatus& loaded,
                                            const std::atomic<bool>* stop = nullptr);
