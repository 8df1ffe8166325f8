// Whether a save keeps content credentials that it breaks, for a front end that listed the
// file's metadata chunks when it loaded the file and no longer holds its bytes (the window).
#pragma once

#include <cstdint>
#include <vector>

#include "png/metadata_chunks.h"

// Where each caBX chunk (content credentials) of the listed chunks starts, ascending.
std::vector<std::uint64_t> CredentialChunks(const std::vector<MetadataChunk>& listed);

// Whether a caBX chunk of the listed ones stays after a save that drops the chunks starting at
// `dropped` (ascending): any change to a file breaks the signature of the credentials it keeps.
bool KeepsCredentials(const std::vector<MetadataChunk>& listed,
                      const std::vector<std::uint64_t>& dropped);
