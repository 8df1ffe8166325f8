/*
 * Packs copies of a file's chunks end to end in one byte store, with an entry for each, and lets
 * ChunkWalk step through them. Start comes first, then Reserve before the calls to Add, which must
 * come in rising file offset for the search in BytesAt to work. Entries hold positions, not
 * pointers, because Reserve may move the store; pointers from CopyOf or BytesAt do not outlast
 * that.
 */
#include "png/chunk_list.h"

#include <algorithm>
#include <cstring>

void ChunkList::Start(std::uint64_t size) {
    size_ = size;
    signatureSize_ = 0;
    entries_.clear();
    store_.clear();
    fault_ = FramingFault();
}

void ChunkList::Reserve(std::size_t chunks, std::size_t bytes) {
    // Doubling keeps a file of many chunks to a few moves of what was listed. The copies grow by
    // at most kMaxStoreGrowth beyond what is asked: after a long text, the header that follows
    // must not double the room a text of many megabytes took.
    constexpr std::size_t kMaxStoreGrowth = std::size_t{4} << 20;
    if (entries_.capacity() - entries_.size() < chunks)
        entries_.reserve(std::max(entries_.size() + chunks, 2 * entries_.capacity()));
    // A full store of 10 MiB asked for 8 more bytes grows to 14 MiB and 8 bytes, not to 20 MiB.
    if (store_.capacity() - store_.size() < bytes)
        store_.reserve(store_.size() + bytes + std::min(store_.capacity(), kMaxStoreGrowth));
}

bool ChunkList::HasRoom(std::size_t bytes) const {
    return entries_.size() < entries_.capacity() && store_.capacity() - store_.size() >= bytes;
}

void ChunkList::SetSignature(const std::uint8_t* bytes, std::size_t n) {
    signatureSize_ = std::min(n, kSignatureSize);
    std::memcpy(signature_, bytes, signatureSize_);
}

void ChunkList::Add(const ChunkFrame& frame, const std::uint8_t* bytes, bool whole,
                    CopiedPiece copied) {
    constexpr std::size_t kCopiedPiece = std::size_t{1} << 20;
    const std::size_t n = whole ? static_cast<std::size_t>(frame.TotalSize()) : 8;
    Entry entry;
    entry.offset = frame.offset;
    entry.length = frame.length;
    entry.copy = store_.size();
    entry.whole = whole;
    // Within the room made: no allocation.
    for (std::size_t at = 0; at < n; at += kCopiedPiece) {
        const std::size_t piece = std::min(kCopiedPiece, n - at);
        store_.insert(store_.end(), bytes + at, bytes + at + piece);
        // Called only after the piece is in the store, since the callee may give up the source
        // pages.
        if (copied != nullptr) copied(bytes + at, piece);
    }
    entries_.push_back(entry);
}

const std::uint8_t* ChunkList::BytesAt(std::uint64_t offset, std::size_t n) const {
    if (offset < signatureSize_)
        return n <= signatureSize_ - offset ? signature_ + offset : nullptr;
    // The last chunk that starts at or before `offset`.
    const auto after =
        std::upper_bound(entries_.begin(), entries_.end(), offset,
                         [](std::uint64_t at, const Entry& entry) { return at < entry.offset; });
    // With chunks at 8, 33 and 60, offset 40 stops the search at 60, so the entry before it, at
    // 33, is the candidate.
    if (after == entries_.begin()) return nullptr;
    const Entry& entry = *(after - 1);
    const std::uint64_t copied = entry.whole ? kChunkOverhead + std::uint64_t{entry.length} : 8;
    const std::uint64_t into = offset - entry.offset;
    // Subtracting keeps a large `n` from wrapping the sum. In a chunk copied without its data,
    // `into` 8 leaves no bytes, so any read there gives null.
    if (into > copied || n > copied - into) return nullptr;
    return CopyOf(entry) + into;
}

// The list is held by pointer and must outlive the walk; `frames_` is an empty placeholder that
// Next passes by.
ChunkWalk::ChunkWalk(const ChunkList& list)
    : size_(list.Size()), frames_(0, InBuffer{nullptr}), list_(&list) {}

bool ChunkWalk::NextListed(Chunk& chunk) {
    if (next_ >= list_->Count()) {
        // Set only by the call that finds no more entries, so Filled() is still false just after
        // the last chunk.
        listedDone_ = true;
        return false;
    }
    const ChunkList::Entry& entry = list_->At(next_++);
    const std::uint8_t* copy = list_->CopyOf(entry);
    chunk.offset = static_cast<std::size_t>(entry.offset);
    chunk.length = entry.length;
    chunk.type = copy + 4;
    chunk.data = entry.whole ? copy + 8 : nullptr;
    chunk.storedCRC = entry.whole ? ReadU32BE(copy + 8 + entry.length) : 0;
    return true;
}

const FramingFault& ChunkWalk::Fault() const {
    return list_ != nullptr ? list_->Fault() : frames_.Fault();
}

const std::uint8_t* ChunkWalk::Signature() const {
    return list_ != nullptr ? list_->Signature() : buffer_;
}

std::size_t ChunkWalk::SignatureSize() const {
    if (list_ != nullptr) return list_->SignatureSize();
    return static_cast<std::size_t>(std::min<std::uint64_t>(size_, kSignatureSize));
}
