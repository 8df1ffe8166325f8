/*
 * Picks the chunks whose role is Metadata or Unknown out of a walk and reads the facts of the
 * types that have a reader. ListMetadataChunks filters by role and passes each match to Described,
 * which goes by the type; HoldsCredentials stops at the first caBX chunk.
 */
#include "png/metadata_chunks.h"

#include "png/bytes.h"

namespace {

MetadataChunk Described(const Chunk& chunk, ChunkRole role) {
    MetadataChunk listed;
    listed.type.assign(reinterpret_cast<const char*>(chunk.type), 4);
    listed.role = role;
    listed.offset = chunk.offset;
    listed.length = chunk.length;
    listed.held = chunk.data != nullptr;
    // The readers below need the bytes, so a chunk without data is listed by type, place and
    // length, with its facts left at their defaults.
    if (!listed.held) return listed;
    if (chunk.Is("eXIf")) listed.exif = ReadExifFacts(chunk.data, chunk.length);
    if (chunk.Is("tIME")) listed.time = ReadChunkTime(chunk.data, chunk.length);
    if (chunk.Is("caBX")) listed.credentials = ReadCredentialFacts(chunk.data, chunk.length);
    return listed;
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

ChunkTime ReadChunkTime(const std::uint8_t* data, std::uint32_t length) {
    ChunkTime time;
    if (length != 7) return time;
    // High byte first: the bytes 7 and 232 give 7 * 256 + 232 = 2024.
    time.year = data[0] << 8 | data[1];
    time.month = data[2];
    time.day = data[3];
    time.hour = data[4];
    time.minute = data[5];
    time.second = data[6];
    time.valid = InRange(time.month, 1, 12) && InRange(time.day, 1, 31) &&
                 InRange(time.hour, 0, 23) && InRange(time.minute, 0, 59) &&
                 InRange(time.second, 0, 60);  // 60: a leap second
    return time;
}

std::vector<MetadataChunk> ListMetadataChunks(ChunkWalk walk) {
    std::vector<MetadataChunk> listed;
    Chunk chunk;
    while (walk.Next(chunk)) {
        const ChunkRole role = RoleOf(chunk.type);
        if (role == ChunkRole::Metadata || role == ChunkRole::Unknown)
            listed.push_back(Described(chunk, role));
    }
    return listed;
}

bool HoldsCredentials(ChunkWalk walk) {
    Chunk chunk;
    while (walk.Next(chunk))
        if (chunk.Is("caBX")) return true;
    return false;
}
