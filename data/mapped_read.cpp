#include "data/mapped_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/buffer.h"
#include "platform/bus_guard.h"
#include "platform/file_faults.h"
#include "png/chunk.h"

namespace {

constexpr std::uint64_t kMappedFrom = std::uint64_t{1} << 20;
// Files with this many chunks in their first MiB are read whole: for small chunks, the
// mapping's page faults cost more than the read of the bytes between the headers.
constexpr std::size_t kDenseWindow = std::size_t{1} << 20;
constexpr int kDenseChunks = 16;

LoadWay way = LoadWay::Auto;

bool ReadOnLoad(const std::uint8_t* type) {
    for (const char* kind : {"IHDR", "tEXt", "zTXt", "iTXt"})
        if (IsChunkType(type, kind)) return true;
    return false;
}

// The walk over the mapping: guarded, so it allocates nothing and only copies.
struct CopyWalk {
    const std::uint8_t* from;
    std::uint8_t* to;
    std::size_t size;
    bool checkDensity;
    bool dense = false;
};

void Copy(const CopyWalk& walk, std::size_t offset, std::size_t n) {
    std::memcpy(walk.to + offset, walk.from + offset, n);
}

// Copies what the chunk walks of loading, saving and showing read, exactly where they read it:
// the signature, each chunk's length and type, its CRC, the data of the chunks they read, and
// the bytes where the chunks stop filling the file.
void CopyForLoading(void* context) {
    CopyWalk& walk = *static_cast<CopyWalk*>(context);
    Copy(walk, 0, std::min(walk.size, kSignatureSize));
    // The walk reads each chunk's length and type from the copy, once they are copied.
    ChunkFrames frames(walk.size, [&walk](std::uint64_t offset, const std::uint8_t*& header) {
        Copy(walk, offset, 8);
        header = walk.to + offset;
        return true;
    });
    int early = 0;
    ChunkFrame frame;
    while (frames.Next(frame)) {
        if (walk.checkDensity && frame.offset < kDenseWindow && ++early >= kDenseChunks) {
            walk.dense = true;
            return;
        }
        const std::size_t data = static_cast<std::size_t>(frame.offset) + 8;
        if (ReadOnLoad(frame.header + 4)) Copy(walk, data, frame.length);
        Copy(walk, data + frame.length, 4);
    }
    const FramingFault& fault = frames.Fault();
    if (fault.kind == FramingFaultKind::ShortTail)
        Copy(walk, static_cast<std::size_t>(fault.offset), static_cast<std::size_t>(fault.left));
}

bool WorthMapping(const platform::File& file, std::uint64_t size) {
    if (way == LoadWay::ReadAll || size == 0) return false;
    if (way == LoadWay::Auto && size < kMappedFrom) return false;
    return file.OnMappableFileSystem() && platform::PrepareGuard();
}

}  // namespace

void SetLoadWay(LoadWay chosen) {
    way = chosen;
}

LoadWay CurrentLoadWay() {
    return way;
}

Outcome ChangedWhileRead(const std::string& path) {
    return Found(Failure(rcIOError, Step::ReadFile, path), Finding::ChangedWhileRead);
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
    platform::Buffer image = platform::AllocateZeroedBuffer(n + 1);
    if (!image) return Failure(rcNoMemory, Step::ReadFile, file.Path(), ENOMEM);
    CopyWalk walk{mapping.get(), image.get(), n, way == LoadWay::Auto};
    if (!platform::RunGuarded(mapping.get(), n, CopyForLoading, &walk))
        return ChangedWhileRead(file.Path());
    if (walk.dense) return {};
    bytes.readBytes = std::move(image);
    bytes.capacity = n + 1;
    bytes.mapping = std::move(mapping);
    bytes.size = n;
    mapped = true;
    return {};
}
