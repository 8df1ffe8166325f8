#include "loading/png_read.h"

#include <cerrno>
#include <limits>

#include "loading/mapped_read.h"
#include "platform/file.h"
#include "png/chunk.h"

namespace {

constexpr std::size_t kProbeSize = 64;

// Tests the signature on the first bytes before a large file is read whole, so that a large
// file that is not a PNG costs one small read.
Outcome ProbeSignature(platform::File& file) {
    std::uint8_t probe[kProbeSize];
    const long long got = file.ReadAt(probe, kProbeSize, 0);
    if (got < 0) return Failure(rcIOError, Step::ReadFile, file.Path(), errno);
    if (CPNGText::CheckSignature(probe, static_cast<std::size_t>(got)) != 0)
        return Failure(rcNotPNG, Step::ParseFile, file.Path());
    return {};
}

// An uninitialised buffer of n + 1 bytes, or null when it cannot be had.
Buffer AllocateFileBuffer(std::size_t n) {
    if (n == std::numeric_limits<std::size_t>::max()) return nullptr;
    return platform::AllocateBuffer(n + 1);
}

// A buffer for `size` bytes (and one more): the one `bytes` has when it is large enough. The
// old buffer goes before a larger one is made, so a run never holds two.
bool MakeRoom(FileBytes& bytes, std::size_t size) {
    if (bytes.readBytes && bytes.capacity > size) return true;
    bytes.readBytes.reset();
    bytes.capacity = 0;
    bytes.readBytes = AllocateFileBuffer(size);
    if (!bytes.readBytes) return false;
    const std::size_t mapped = bytes.readBytes.get_deleter().mappedSize;
    bytes.capacity = mapped != 0 ? mapped : size + 1;
    return true;
}

// `mayMap`: a PNG being loaded, which may go through a mapping (see mapped_read.h).
// bytes.status already tells what the open found.
Outcome ReadOpenFile(platform::File& file, FileBytes& bytes, bool mayMap) {
    bytes.size = 0;
    bytes.mapping.reset();
    bytes.lastRead = FileBytes::LastRead();
    const std::uint64_t size = bytes.status.size;
    if (size >= std::numeric_limits<std::size_t>::max())
        return Failure(rcNoMemory, Step::ReadFile, file.Path(), ENOMEM);
    if (mayMap) {
        bool mapped = false;
        const Outcome loaded = LoadThroughMapping(file, bytes, mapped);
        bytes.lastRead.mapped = loaded.Ok() && mapped;
        if (!loaded.Ok() || mapped) return loaded;
    }
    if (mayMap && size >= kMappedFrom) {
        const Outcome probed = ProbeSignature(file);
        if (!probed.Ok()) return probed;
    }
    if (!MakeRoom(bytes, static_cast<std::size_t>(size)))
        return Failure(rcNoMemory, Step::ReadFile, file.Path(), ENOMEM);
    const long long got = file.ReadAt(bytes.readBytes.get(), static_cast<std::size_t>(size), 0);
    if (got < 0) return Failure(rcIOError, Step::ReadFile, file.Path(), errno);
    bytes.size = static_cast<std::size_t>(got);  // a file that shrank is parsed as read
    bytes.lastRead.size = bytes.size;
    return {};
}

Outcome OpenToRead(const std::string& path, platform::File& file, platform::FileStatus& status) {
    file = platform::File::OpenForReading(path, status);
    if (file.IsOpen()) return {};
    // The platform refuses a FIFO or a device with EINVAL, whose text would say nothing here.
    if (errno != EINVAL) return Failure(rcIOError, Step::OpenFile, path, errno);
    return Found(Failure(rcIOError, Step::OpenFile, path), Finding::NotRegularFile);
}

}  // namespace

Outcome ReadWholeFile(const std::string& path, FileBytes& bytes) {
    platform::File file;
    const Outcome opened = OpenToRead(path, file, bytes.status);
    if (!opened.Ok()) return opened;
    return ReadOpenFile(file, bytes, false);
}

Outcome ReadPNGFile(const std::string& path, OpenedFile& opened, FileBytes& bytes) {
    if (opened.file.IsOpen()) {
        bytes.status = opened.status;
    } else {
        const Outcome step = OpenToRead(path, opened.file, bytes.status);
        if (!step.Ok()) return step;
    }
    return ReadOpenFile(opened.file, bytes, true);
}

Outcome ParsePNGFile(const FileBytes& bytes, const std::string& path, CPNGText& png) {
    const int parsed = png.Parse(bytes.Walk(), true);
    if (parsed == rcOK) return {};
    Outcome failed = Failure(parsed, Step::ParseFile, path);
    if (parsed == rcBroken) {
        failed.found = Finding::Framing;
        failed.framing = png.Framing;
    } else if (parsed == rcBadCRC && FindCRCFault(bytes.Walk(), failed.crc)) {
        failed.found = Finding::BadCRC;
    }
    return failed;
}
