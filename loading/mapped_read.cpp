#include "loading/mapped_read.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/buffer.h"
#include "platform/bus_guard.h"
#include "platform/file_faults.h"
#include "png/chunk.h"
#include "png/chunk_roles.h"
#include "png/cpngtext.h"
#include "png/text_kind.h"

namespace {

LoadWay way = LoadWay::Auto;

// The metadata chunks too: what they tell is shown beside the texts, and whether a file holds
// content credentials decides whether it may be saved.
bool ReadOnLoad(const std::uint8_t* type) {
    return IsChunkType(type, "IHDR") || IsTextChunkType(type) ||
           RoleOf(type) == ChunkRole::Metadata;
}

struct InMapping {
    const std::uint8_t* file;
    bool operator()(std::uint64_t offset, const std::uint8_t*& header) const {
        header = file + offset;
        return true;
    }
};

// The walk over the mapping, run under the guard a piece at a time: it stops where the list
// has no room for the next chunk, and the room is made outside the guard, where allocating is
// safe. It allocates nothing and only copies.
struct ListWalk {
    ListWalk(const std::uint8_t* mapped, std::size_t n, ChunkList& into)
        : file(mapped), size(n), list(into), frames(n, InMapping{mapped}) {}

    const std::uint8_t* file;
    std::size_t size;
    ChunkList& list;
    ChunkFrames<InMapping> frames;
    ChunkFrame pending;  // a chunk found but not yet listed
    bool hasPending = false;
    std::size_t wanted = 0;  // the bytes the pending chunk needs in the list
    bool done = false;
    bool tiny = false;  // the chunks are so small that listing them costs more than the file
};

// A list entry and its copy take some 32 bytes: chunks that average fewer than this many bytes
// (no image writer makes them, but a run of zero bytes reads as chunks of 12) would make the
// list larger than half the file, and walking them slower than reading it. Such a file is read
// whole instead, which also keeps a huge file of zeros from being walked to its end.
constexpr std::uint64_t kLeastAverageChunk = 64;
constexpr std::size_t kAverageFrom = 1024;  // chunks listed before their average counts

bool TooTiny(const ChunkList& list, const ChunkFrame& last) {
    return list.Count() >= kAverageFrom &&
           list.Count() * kLeastAverageChunk > last.offset + last.TotalSize();
}

// A chunk copied whole from this size on lets the mapping's pages go behind the copy: a long
// text is held once, in the list, not also as the mapped file's pages. Smaller ones are left
// alone, as a hint per chunk would cost more than their pages.
constexpr std::size_t kReleasedFrom = std::size_t{1} << 20;

// Lists the chunks from where the last piece stopped: their headers, and the whole of the
// chunks loading reads. Only those bytes of the mapping are touched, never the image data.
void ListChunks(void* context) {
    ListWalk& walk = *static_cast<ListWalk*>(context);
    if (walk.list.SignatureSize() == 0) {
        walk.list.SetSignature(walk.file, walk.size);
        // A file that is no PNG is not walked: parsing the empty list fails on its signature.
        if (CPNGText::CheckSignature(walk.file, walk.size) != 0) {
            walk.done = true;
            return;
        }
    }
    for (;;) {
        if (!walk.hasPending && !walk.frames.Next(walk.pending)) {
            walk.list.Finish(walk.frames.Fault());
            walk.done = true;
            return;
        }
        walk.hasPending = true;
        const bool whole = ReadOnLoad(walk.pending.header + 4);
        walk.wanted = whole ? static_cast<std::size_t>(walk.pending.TotalSize()) : 8;
        if (!walk.list.HasRoom(walk.wanted)) return;
        walk.list.Add(walk.pending, walk.file + walk.pending.offset, whole,
                      walk.wanted >= kReleasedFrom ? platform::ReleaseMappedPages : nullptr);
        walk.hasPending = false;
        if (TooTiny(walk.list, walk.pending)) {
            walk.tiny = true;
            return;
        }
    }
}

// What a first piece makes room for: a few hundred chunks and a few KiB of texts cover most
// files in one piece; a list kept from the last file of a run already has more.
constexpr std::size_t kFirstChunks = 256;
constexpr std::size_t kFirstBytes = 16 << 10;

// The walk, a piece at a time; false when the mapped file shrank under it. `tiny` true: the
// walk gave up, the file is to be read whole.
bool ListThroughGuard(const platform::Buffer& mapping, std::size_t size, ChunkList& list,
                      bool& tiny) {
    list.Start(size);
    ListWalk walk(mapping.get(), size, list);
    list.Reserve(kFirstChunks, kFirstBytes);
    for (;;) {
        if (!platform::RunGuarded(mapping.get(), size, ListChunks, &walk)) return false;
        tiny = walk.tiny;
        if (walk.done || walk.tiny) return true;
        list.Reserve(kFirstChunks, walk.wanted);  // may throw std::bad_alloc
    }
}

bool WorthMapping(const platform::File& file, std::uint64_t size) {
    return MappedBySize(size) && file.OnMappableFileSystem() && platform::PrepareGuard();
}

}  // namespace

bool MappedBySize(std::uint64_t size) {
    if (way == LoadWay::ReadAll || size == 0) return false;
    return way == LoadWay::Map || size >= kMappedFrom;
}

void SetLoadWay(LoadWay chosen) {
    way = chosen;
}

LoadWay CurrentLoadWay() {
    return way;
}

Outcome LoadThroughMapping(platform::File& file, FileBytes& bytes, bool& mapped) {
    mapped = false;
    const std::uint64_t size = bytes.status.size;
    if (!WorthMapping(file, size)) return {};
    const std::size_t n = static_cast<std::size_t>(size);
    platform::Buffer mapping = platform::MapForReading(file.Descriptor(), n);
    if (!mapping) return {};  // no address space for it: the read says whether there is memory
    // A seam for tests: a fault injected here stands for a file another program truncates
    // between the mapping and the walk.
    const int injected = platform::InjectedFault(platform::FileOp::Map, file.Path());
    if (injected != 0) return Failure(rcIOError, Step::ReadFile, file.Path(), injected);
    bool tiny = false;
    try {
        if (!ListThroughGuard(mapping, n, bytes.listed, tiny)) return ChangedWhileRead(file.Path());
    } catch (const std::bad_alloc&) {
        return Failure(rcNoMemory, Step::ReadFile, file.Path(), ENOMEM);
    }
    if (tiny) return {};
    bytes.mapping = std::move(mapping);
    bytes.size = n;
    mapped = true;
    return {};
}
