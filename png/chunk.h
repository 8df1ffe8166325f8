// Framing of the chunk list that follows the PNG signature. Every walk over it (the reader, the
// writer, the mapped load, the save check and the command line's listing) steps through it with
// ChunkFrames from here, so a file that loads is never refused by the writer or the check for
// its framing, and each walk finds where the chunks stop filling the file as data (a FramingFault).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "png/bytes.h"
#include "png/crc32.h"

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChunkOverhead = 12;  // length, type and CRC fields
// PNG forbids lengths of 2^31 or more; such a chunk is damage, whatever the file's size.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

extern const std::uint8_t kPNGSignature[kSignatureSize];

// Whether the four bytes at `type` are the chunk type `fourCC`.
inline bool IsChunkType(const std::uint8_t* type, const char* fourCC) {
    return std::memcmp(type, fourCC, 4) == 0;
}

// Where the chunks stop filling the file, and why.
enum class FramingFaultKind {
    None,        // they fill it exactly
    ShortFile,   // the file ends before the chunk list starts (inside the signature)
    ShortTail,   // fewer than the 12 bytes of a chunk's framing are left
    OverLimit,   // a length of 2^31 or more
    PastEnd,     // a length whose data and CRC run past the end of the file
    Unreadable,  // the bytes of a chunk's length and type could not be read
};

struct FramingFault {
    FramingFaultKind kind = FramingFaultKind::None;
    std::uint64_t offset = 0;  // where the chunk that does not fit starts
    std::uint32_t length = 0;  // its length field; 0 where none was read
    std::uint64_t left = 0;    // the file's bytes from offset on
    // Where the IEND chunk the walk passed ends (the image is whole up to there), or 0: a fault
    // after it is bytes added after the end, one before it a file cut short.
    std::uint64_t endOfImage = 0;
};

// Where one chunk lies: what a walk knows before it reads anything of the chunk's data.
struct ChunkFrame {
    std::uint64_t offset = 0;              // of the length field
    std::uint32_t length = 0;              // of the data
    const std::uint8_t* header = nullptr;  // its length and type fields, as the reader gave them

    std::uint64_t TotalSize() const { return kChunkOverhead + std::uint64_t{length}; }
    bool Is(const char* fourCC) const { return IsChunkType(header + 4, fourCC); }
};

// The walk over the chunks of a file of `size` bytes, whatever holds their bytes (one buffer, a
// window of a file, a guarded mapping): `readHeader(offset, header)` points `header` at the 8
// bytes of the length and type fields of the chunk at `offset`, and is asked only once the
// chunk's 12 bytes of framing lie inside the file. The walk copies nothing and allocates
// nothing; the length is tested against the bytes left by subtraction, so no sum can overflow.
template <typename ReadHeader>
class ChunkFrames {
  public:
    ChunkFrames(std::uint64_t size, ReadHeader readHeader, std::uint64_t start = kSignatureSize)
        : size_(size), offset_(start), readHeader_(std::move(readHeader)) {}

    // The next chunk, lying whole inside the file. False at the end of the chunks: then Fault()
    // says where they stopped filling the file, kind None when they fill it exactly.
    bool Next(ChunkFrame& frame) {
        if (done_) return false;
        if (offset_ > size_) return Stop(FramingFaultKind::ShortFile, 0);
        if (offset_ == size_) return Stop(FramingFaultKind::None, 0);
        const std::uint64_t left = size_ - offset_;
        if (left < kChunkOverhead) return Stop(FramingFaultKind::ShortTail, 0);
        const std::uint8_t* header = nullptr;
        if (!readHeader_(offset_, header)) return Stop(FramingFaultKind::Unreadable, 0);
        const std::uint32_t length = ReadU32BE(header);
        if (length > kMaxChunkLength) return Stop(FramingFaultKind::OverLimit, length);
        if (length > left - kChunkOverhead) return Stop(FramingFaultKind::PastEnd, length);
        frame.offset = offset_;
        frame.length = length;
        frame.header = header;
        offset_ += frame.TotalSize();
        if (fault_.endOfImage == 0 && frame.Is("IEND")) fault_.endOfImage = offset_;
        return true;
    }

    // Whether the walk has ended and the chunks fill the file exactly.
    bool Filled() const { return done_ && fault_.kind == FramingFaultKind::None; }
    const FramingFault& Fault() const { return fault_; }

  private:
    bool Stop(FramingFaultKind kind, std::uint32_t length) {
        done_ = true;
        fault_.kind = kind;
        fault_.offset = offset_;
        fault_.length = length;
        fault_.left = offset_ <= size_ ? size_ - offset_ : 0;
        return false;
    }

    std::uint64_t size_;
    std::uint64_t offset_;
    ReadHeader readHeader_;
    bool done_ = false;
    FramingFault fault_;
};

// A chunk of a PNG held whole in memory: every pointer points into its buffer.
struct Chunk {
    std::size_t offset = 0;  // of the length field
    std::uint32_t length = 0;
    const std::uint8_t* type = nullptr;  // four bytes; type and data are contiguous
    const std::uint8_t* data = nullptr;
    std::uint32_t storedCRC = 0;
    // The chunk follows the file's first IEND: no decoder reads it, so it is kept as it lies and
    // is none of the ten texts.
    bool afterEnd = false;

    std::size_t TotalSize() const { return kChunkOverhead + length; }
    bool Is(const char* fourCC) const { return IsChunkType(type, fourCC); }
};

class ChunkList;  // png/chunk_list.h

// The chunks of a PNG, one after the other: from a file held whole in memory, or from the list
// a walk over a mapped file made of them (where only the chunks it kept whole have their data
// and CRC: the others give null data and a stored CRC of 0).
class ChunkWalk {
  public:
    ChunkWalk(const std::uint8_t* buffer, std::size_t size)
        : size_(size), frames_(size, InBuffer{buffer}), buffer_(buffer) {}
    explicit ChunkWalk(const ChunkList& list);

    // The next chunk, lying whole inside the file; false at the end of the chunks. Nothing
    // behind a chunk's length field is read before its framing has passed.
    bool Next(Chunk& chunk) {
        if (list_ != nullptr) return NoteEnd(NextListed(chunk), chunk);
        ChunkFrame frame;
        if (!frames_.Next(frame)) return false;
        chunk.offset = static_cast<std::size_t>(frame.offset);
        chunk.length = frame.length;
        chunk.type = frame.header + 4;
        chunk.data = frame.header + 8;
        chunk.storedCRC = ReadU32BE(chunk.data + frame.length);
        return NoteEnd(true, chunk);
    }

    bool Filled() const {
        return list_ != nullptr ? listedDone_ && Fault().kind == FramingFaultKind::None
                                : frames_.Filled();
    }
    const FramingFault& Fault() const;
    // The size of the file walked.
    std::uint64_t Size() const { return size_; }
    // The file's first bytes, at most the signature's size of them.
    const std::uint8_t* Signature() const;
    std::size_t SignatureSize() const;

  private:
    struct InBuffer {
        const std::uint8_t* buffer;
        bool operator()(std::uint64_t offset, const std::uint8_t*& header) const {
            header = buffer + offset;
            return true;
        }
    };

    bool NextListed(Chunk& chunk);
    bool NoteEnd(bool found, Chunk& chunk) {
        if (!found) return false;
        chunk.afterEnd = passedEnd_;
        if (IsChunkType(chunk.type, "IEND")) passedEnd_ = true;
        return true;
    }

    std::uint64_t size_;
    ChunkFrames<InBuffer> frames_;
    const std::uint8_t* buffer_ = nullptr;
    const ChunkList* list_ = nullptr;
    std::size_t next_ = 0;
    bool listedDone_ = false;
    bool passedEnd_ = false;  // an IEND was given
};

// A chunk whose stored CRC does not match its type and data.
struct CRCFault {
    std::uint64_t offset = 0;  // of its length field
    int slot = -1;             // the managed keyword of a tEXt chunk; -1 for IHDR
};

// The first chunk whose CRC a load tests and finds wrong: IHDR, or the first tEXt chunk of a
// managed keyword. False when there is none.
bool FindCRCFault(const std::uint8_t* buffer, std::size_t size, CRCFault& fault);
bool FindCRCFault(ChunkWalk walk, CRCFault& fault);

// True when the chunk's stored CRC matches the CRC of its type and data.
bool HasValidCRC(const Chunk& chunk, const CRCTable& table);
