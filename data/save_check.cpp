#include "data/save_check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "platform/buffer.h"
#include "platform/file.h"
#include "png/chunk.h"

namespace {

constexpr std::size_t kWindowSize = std::size_t{1} << 20;
// The longest managed keyword and its NUL fit in this many bytes.
constexpr std::size_t kKeywordProbe = 16;

// Reads the source front to back through one fixed window, so the check holds only the saved
// file in memory.
class SequentialReader {
  public:
    // The window is no larger than the file and left uninitialised: for a small file, clearing
    // a whole megabyte cost more than the check itself.
    SequentialReader(platform::File& file, std::uint64_t fileSize)
        : file_(file),
          size_(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kWindowSize))),
          window_(platform::AllocateBuffer(size_)) {
        if (!window_) throw std::bad_alloc();
    }

    std::size_t WindowSize() const { return size_; }

    // Points `bytes` at [offset, offset + n) of the file, n at most the window's size. False on a
    // read error or when the file ends first.
    bool Get(std::uint64_t offset, std::size_t n, const std::uint8_t*& bytes) {
        if (offset < start_ || offset + n > start_ + filled_) {
            const long long got = file_.ReadAt(window_.get(), size_, offset);
            if (got < 0) return false;
            start_ = offset;
            filled_ = static_cast<std::size_t>(got);
            if (n > filled_) return false;
        }
        bytes = window_.get() + (offset - start_);
        return true;
    }

  private:
    platform::File& file_;
    std::size_t size_;
    platform::Buffer window_;
    std::uint64_t start_ = 0;
    std::size_t filled_ = 0;
};

struct SourceChunk {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;  // the whole chunk, length field to CRC
    bool managed = false;
};

bool ReadSourceChunk(SequentialReader& reader, std::uint64_t offset, SourceChunk& chunk) {
    const std::uint8_t* header = nullptr;
    if (!reader.Get(offset, 8, header)) return false;
    const std::uint32_t length = ReadU32BE(header);
    if (length > kMaxChunkLength) return false;
    chunk.offset = offset;
    chunk.size = kChunkOverhead + std::uint64_t{length};
    chunk.managed = false;
    if (std::memcmp(header + 4, "tEXt", 4) == 0) {
        const std::size_t probe = std::min<std::size_t>(length, kKeywordProbe);
        const std::uint8_t* keyword = nullptr;
        if (!reader.Get(offset + 8, probe, keyword)) return false;
        chunk.managed = FindManagedSlot(keyword, probe) >= 0;
    }
    return true;
}

bool SameBytes(SequentialReader& reader, std::uint64_t offset, const std::uint8_t* expected,
               std::uint64_t size) {
    while (size > 0) {
        const std::size_t piece =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, reader.WindowSize()));
        const std::uint8_t* bytes = nullptr;
        if (!reader.Get(offset, piece, bytes) || std::memcmp(bytes, expected, piece) != 0)
            return false;
        offset += piece;
        expected += piece;
        size -= piece;
    }
    return true;
}

// The next chunk of the saved file that is not a managed text, or none at its end.
std::optional<Chunk> NextKeptChunk(const FileBytes& saved, std::size_t& offset) {
    Chunk chunk;
    while (offset < saved.size && ReadChunkAt(saved.data.get(), saved.size, offset, chunk)) {
        offset += chunk.TotalSize();
        if (!(chunk.Is("tEXt") && FindManagedSlot(chunk.data, chunk.length) >= 0)) return chunk;
    }
    return std::nullopt;
}

// The source compared chunk by chunk with the saved file; `sourceStatus` tells what was read.
bool KeepsEveryOtherChunk(const std::string& source, const FileBytes& saved,
                          platform::FileStatus& sourceStatus) {
    platform::File file = platform::File::OpenForReading(source);
    if (!file.IsOpen() || !file.Status(sourceStatus)) return false;
    const std::uint64_t sourceSize = sourceStatus.size;
    if (sourceSize < kSignatureSize) return false;
    SequentialReader reader(file, sourceSize);
    if (!SameBytes(reader, 0, saved.data.get(), kSignatureSize)) return false;
    std::size_t savedOffset = kSignatureSize;
    SourceChunk chunk;
    for (std::uint64_t offset = kSignatureSize; offset < sourceSize; offset += chunk.size) {
        if (!ReadSourceChunk(reader, offset, chunk)) return false;
        if (chunk.managed) continue;
        const std::optional<Chunk> kept = NextKeptChunk(saved, savedOffset);
        if (!kept || kept->TotalSize() != chunk.size) return false;
        const std::uint8_t* bytes = saved.data.get() + kept->offset;
        if (!SameBytes(reader, offset, bytes, chunk.size)) return false;
    }
    return !NextKeptChunk(saved, savedOffset) && savedOffset == saved.size;
}

// What loading gives back for a slot after saving `record`: nothing for an unused or empty
// slot, else the text with CR LF made LF by writing and LF made CR LF by reading.
std::optional<std::string> ExpectedText(int slot, const STextData& record) {
    if (!record.Use || record.Text.empty()) return std::nullopt;
    const std::string data = MakeTextChunkData(slot, record.Text);
    const std::size_t textStart = std::strlen(KeywordTable[slot]) + 1;
    return ConvertStoredText(reinterpret_cast<const std::uint8_t*>(data.data()) + textStart,
                             data.size() - textStart, 1);
}

bool GivesBackTheTexts(const FileBytes& saved, const TextRecords& texts) {
    CPNGText png;
    if (png.Parse(saved.data.get(), saved.size, 1) != rcOK) return false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::optional<std::string> expected = ExpectedText(slot, texts[slot]);
        const std::string* loaded = png.GetText(slot);
        if (expected.has_value() != (loaded != nullptr)) return false;
        if (expected && *expected != *loaded) return false;
    }
    return true;
}

// Whether the file has an IHDR chunk, after which the texts are written.
bool HasHeader(const FileBytes& file) {
    Chunk chunk;
    for (std::size_t offset = kSignatureSize;
         offset < file.size && ReadChunkAt(file.data.get(), file.size, offset, chunk);
         offset += chunk.TotalSize())
        if (chunk.Is("IHDR")) return true;
    return false;
}

}  // namespace

Outcome CheckSavedFile(const std::string& source, const std::string& saved,
                       const TextRecords& texts, const platform::FileStatus* loaded) {
    try {
        FileBytes bytes;
        const Outcome read = ReadWholeFile(saved, bytes);
        if (!read.Ok()) return read;
        if (!GivesBackTheTexts(bytes, texts)) {
            const Step step = HasHeader(bytes) ? Step::CheckNew : Step::NoHeader;
            return Failure(rcIOError, step, step == Step::NoHeader ? source : saved);
        }
        platform::FileStatus sourceStatus;
        const bool kept = KeepsEveryOtherChunk(source, bytes, sourceStatus);
        if (loaded && !platform::SameFileAndContent(sourceStatus, *loaded))
            return Failure(rcIOError, Step::Changed, source);
        if (!kept) return Failure(rcIOError, Step::CheckNew, saved);
        return {};
    } catch (const std::bad_alloc&) {
        return Failure(rcNoMemory, Step::CheckNew, saved, ENOMEM);
    }
}
