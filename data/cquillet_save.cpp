/*
 * Copies a PNG into a new file, leaving out the managed tEXt chunks and writing the used slots
 * right after IHDR. SaveWithReason reads the source and creates the target, CopyChunks walks the
 * chunks, and RangeWriter gathers the kept ones. WriteTextChunks writes to the same file directly,
 * so the gathered range must be flushed before it runs.
 */
#include <cerrno>
#include <cstring>
#include <new>

#include "data/cquillet.h"
#include "platform/file.h"
#include "png/bytes.h"
#include "png/chunk.h"
#include "png/crc32.h"

namespace {

// Kept chunks are copied as byte ranges: consecutive ones go out in one write.
class RangeWriter {
  public:
    RangeWriter(platform::File& out, const std::uint8_t* source) : out_(out), source_(source) {}

    // Extends the pending range when `begin` meets its end, else starts a new one and forgets the
    // old, so a caller flushes before it skips bytes. Keep(0, 8) and then Keep(8, 33) go out as
    // one write of 33 bytes.
    void Keep(std::size_t begin, std::size_t end) {
        if (begin != end_) begin_ = begin;
        end_ = end;
    }
    bool Flush() {
        if (end_ == begin_) return true;
        const bool ok = out_.WriteAll(source_ + begin_, end_ - begin_);
        // Empties the range but keeps its end, so a chunk that follows directly extends it without
        // writing the flushed bytes again.
        begin_ = end_;
        return ok;
    }

  private:
    platform::File& out_;
    const std::uint8_t* source_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

// A tEXt chunk with another keyword, like every zTXt or iTXt chunk, is not managed and gets
// copied.
bool IsManagedText(const Chunk& chunk) {
    return chunk.Is("tEXt") && FindManagedSlot(chunk.data, chunk.length) >= 0;
}

// Reads errno, so call it straight after the failed write, before another call can change it.
Outcome WriteFailure(const platform::File& out) {
    return Failure(rcIOError, Step::WriteNew, out.Path(), errno);
}

Outcome CopyChunks(CQuillet& document, platform::File& out, const FileBytes& source,
                   const std::string& sourcePath, const TextRecords& texts) {
    RangeWriter writer(out, source.data.get());
    writer.Keep(0, kSignatureSize);
    Chunk chunk;
    for (std::size_t offset = kSignatureSize; offset < source.size; offset += chunk.TotalSize()) {
        if (!ReadChunkAt(source.data.get(), source.size, offset, chunk)) {
            Outcome broken = Failure(rcBroken, Step::ParseFile, sourcePath);
            broken.detail = DescribeFramingFault(source.data.get(), source.size);
            return broken;
        }
        if (IsManagedText(chunk)) {
            // The dropped chunk leaves a gap in the source, and one range cannot span it.
            if (!writer.Flush()) return WriteFailure(out);
            continue;  // dropped: the used slots are written after IHDR instead
        }
        writer.Keep(offset, offset + chunk.TotalSize());
        if (chunk.Is("IHDR")) {
            // The signature and IHDR must reach the file before the texts do.
            if (!writer.Flush()) return WriteFailure(out);
            const int result = document.WriteTextChunks(out, texts);
            if (result == rcNoMemory)
                return Failure(rcNoMemory, Step::WriteNew, out.Path(), ENOMEM);
            if (result != rcOK) return Failure(result, Step::WriteNew, out.Path(), errno);
        }
    }
    return writer.Flush() ? Outcome() : WriteFailure(out);
}

}  // namespace

// The chunk's data: keyword, a zero byte, then the text with each CR LF turned into LF; "a\r\nb"
// becomes "a\nb", while a CR without LF after it stays.
std::string MakeTextChunkData(int slot, const std::string& text) {
    std::string data = KeywordTable[slot];
    data.push_back('\0');
    data.reserve(data.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool crBeforeLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (!crBeforeLf) data.push_back(text[i]);
    }
    return data;
}

int CQuillet::SavePNG(const std::string& source, const std::string& target,
                      const TextRecords& texts) {
    try {
        return SaveWithReason(source, target, texts).code;
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
}

Outcome CQuillet::SaveWithReason(const std::string& source, const std::string& target,
                                 const TextRecords& texts) {
    FileBytes bytes;
    // Reading comes first, so a source that cannot be read leaves the target untouched.
    const Outcome read = ReadWholeFile(source, bytes);
    if (!read.Ok()) return read;
    platform::File out = platform::File::Create(target);
    if (!out.IsOpen()) return Failure(rcIOError, Step::WriteNew, target, errno);
    // CopyChunks keeps the signature's bytes without looking at the size, so a shorter file must
    // stop here.
    if (bytes.size < kSignatureSize) return Failure(rcBroken, Step::ParseFile, source);
    const Outcome copied = CopyChunks(*this, out, bytes, source, texts);
    if (!copied.Ok()) return copied;
    // The system may report a write error only at close, so success waits for it.
    return out.Close() ? Outcome() : WriteFailure(out);
}

int CQuillet::WriteTextChunks(platform::File& file, const TextRecords& texts) {
    CRCTable table;
    MakeCRCTable(table);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!texts[slot].Use || texts[slot].Text.empty()) continue;
        std::string chunk;
        try {
            const std::string data = MakeTextChunkData(slot, texts[slot].Text);
            if (data.size() > kMaxChunkLength) {  // no PNG chunk can hold it
                // No system call failed here, so errno is set by hand for CopyChunks to report.
                errno = EFBIG;
                return rcIOError;
            }
            // Length, type, data and CRC are built in one string: "Title" with "Hi" has 8 data
            // bytes, so the CRC starts at byte 16. It covers type and data, not the length.
            chunk.resize(kChunkOverhead + data.size());
            auto* bytes = reinterpret_cast<std::uint8_t*>(chunk.data());
            WriteU32BE(bytes, static_cast<std::uint32_t>(data.size()));
            std::memcpy(bytes + 4, "tEXt", 4);
            std::memcpy(bytes + 8, data.data(), data.size());
            WriteU32BE(bytes + 8 + data.size(), CRC32(table, bytes + 4, 4 + data.size()));
        } catch (const std::bad_alloc&) {
            return rcNoMemory;
        }
        if (!file.WriteAll(chunk.data(), chunk.size())) return rcIOError;
    }
    return rcOK;
}
