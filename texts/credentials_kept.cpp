/*
 * Gathers the offsets of the listed caBX chunks and looks each up among the dropped ones.
 */
#include "texts/credentials_kept.h"

#include <algorithm>

std::vector<std::uint64_t> CredentialChunks(const std::vector<MetadataChunk>& listed) {
    std::vector<std::uint64_t> offsets;
    for (const MetadataChunk& chunk : listed)
        if (chunk.type == "caBX") offsets.push_back(chunk.offset);
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

bool KeepsCredentials(const std::vector<MetadataChunk>& listed,
                      const std::vector<std::uint64_t>& dropped) {
    // One offset missing from `dropped` settles it; with no caBX chunk listed the answer is false.
    for (const std::uint64_t offset : CredentialChunks(listed))
        if (!std::binary_search(dropped.begin(), dropped.end(), offset)) return true;
    return false;
}
