// The chunks of a file as one walk over it listed them, for a file that is not held whole in
// memory (a mapped one): where each chunk lies, a copy of its length and type fields, and for
// the chunks the walk was asked to keep (those loading reads) a copy of the whole chunk, CRC
// included; where the chunks stop filling the file. ChunkWalk steps through such a list as
// through a buffer, so every walk gives the same chunks whichever holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "png/chunk.h"

class ChunkList {
  public:
    struct Entry {
        std::uint64_t offset = 0;  // of the length field in the file
        std::uint32_t length = 0;  // of the data
        std::size_t copy = 0;      // where the copy of its bytes starts in the list's store
        bool whole = false;        // the copy holds the whole chunk, not only length and type
    };

    // Empties the list for a file of `size` bytes; what it has room for stays.
    void Start(std::uint64_t size);

    // Makes room for at least `chunks` more chunks and `bytes` more copied bytes. The only
    // call that allocates: it may throw std::bad_alloc.
    void Reserve(std::size_t chunks, std::size_t bytes);

    // Whether one more chunk of `bytes` copied bytes fits without allocating.
    bool HasRoom(std::size_t bytes) const;

    // These three copy into room already made: they allocate nothing, so a walk that may be
    // left half way (a guarded walk over a mapping) can call them.
    //
    // The file's first bytes, up to the signature's size.
    void SetSignature(const std::uint8_t* bytes, std::size_t n);
    // The next chunk: `bytes` points at its length field; the first 8 bytes are copied, or,
    // with `whole`, all of its TotalSize(). Needs HasRoom() for that many. `copied`, when
    // given, is told of each piece of a long chunk once it is copied (a mapping lets its
    // pages go, so that a long text is not held in the mapping and in the copy at once).
    using CopiedPiece = void (*)(const std::uint8_t* bytes, std::size_t n);
    void Add(const ChunkFrame& frame, const std::uint8_t* bytes, bool whole,
             CopiedPiece copied = nullptr);
    // Where the chunks stopped filling the file.
    void Finish(const FramingFault& fault) { fault_ = fault; }

    std::uint64_t Size() const { return size_; }
    // The first bytes of the file, SignatureSize() of them.
    const std::uint8_t* Signature() const { return signature_; }
    std::size_t SignatureSize() const { return signatureSize_; }
    std::size_t Count() const { return entries_.size(); }
    const Entry& At(std::size_t index) const { return entries_[index]; }
    // The copy of the entry's bytes, from its length field on.
    const std::uint8_t* CopyOf(const Entry& entry) const { return store_.data() + entry.copy; }
    const FramingFault& Fault() const { return fault_; }

    // The file's bytes [offset, offset + n) where the list holds a copy of all of them (the
    // signature, a chunk's length and type, a kept chunk), else null.
    const std::uint8_t* BytesAt(std::uint64_t offset, std::size_t n) const;

  private:
    std::uint64_t size_ = 0;
    std::uint8_t signature_[kSignatureSize] = {};
    std::size_t signatureSize_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::uint8_t> store_;
    FramingFault fault_;
};
