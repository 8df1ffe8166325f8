// The chunks of a file that are neither texts nor part of how the image is drawn: eXIf, tIME,
// caBX (content credentials) and the types this program does not know, each with what a person
// should know of it before sharing the image. `show --all`, the one-line summary of what else a
// file holds, and the window list them from here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "png/chunk.h"
#include "png/chunk_roles.h"
#include "png/content_credentials.h"
#include "png/exif_facts.h"

// A tIME chunk's time (UTC, as PNG defines it).
struct ChunkTime {
    bool valid = false;  // seven bytes with month, day, hour, minute and second in range
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct MetadataChunk {
    std::string type;  // the four bytes of its type
    ChunkRole role = ChunkRole::Unknown;
    std::uint64_t offset = 0;     // where it starts: what a removal names
    std::uint32_t length = 0;     // of its data
    bool held = true;             // the walk holds its data (a mapped file's walk may not)
    ExifFacts exif;               // eXIf
    ChunkTime time;               // tIME
    CredentialFacts credentials;  // caBX
};

// Every metadata and unknown chunk of the walk in file order (the image's and the texts' left
// out), as far as the chunks can be framed; what follows IEND included.
std::vector<MetadataChunk> ListMetadataChunks(ChunkWalk walk);

ChunkTime ReadChunkTime(const std::uint8_t* data, std::uint32_t length);

// Whether the walk holds a caBX chunk: content credentials that any change to the file breaks.
bool HoldsCredentials(ChunkWalk walk);
