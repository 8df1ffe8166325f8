/*
 * Reads text chunks into TextChunk entries and notes what follows IEND. VisitTextChunks sends each
 * chunk through ReadContained to ReadChunkFields, which takes the keyword, tests the CRC and
 * leaves the rest to the reader for the kind; the text itself is read last, by ReadText. They
 * share one Fields cursor, so the calls must follow the order of the fields in the chunk. The
 * budget goes by reference through a whole walk and shrinks with each inflated text. Faults and
 * lack of memory for a chunk end up in the entry's status.
 */
#include "png/text_chunks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "png/chunk.h"
#include "png/crc32.h"
#include "png/inflate.h"

namespace {

// The chunk's data still to be read, one field after another.
class Fields {
  public:
    Fields(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The bytes up to the next NUL, which is passed; false when no NUL is left.
    bool NulTerminated(std::string& field) {
        // The search covers only the bytes left, and without a NUL neither the field nor the
        // position changes. For the data "Title", NUL, "Hi" the first call gives "Title" and moves
        // used_ to 6, so Rest() is at "Hi".
        const void* nul = std::memchr(data_ + used_, 0, size_ - used_);
        if (nul == nullptr) return false;
        const std::size_t length = static_cast<const std::uint8_t*>(nul) - (data_ + used_);
        field.assign(reinterpret_cast<const char*>(data_ + used_), length);
        used_ += length + 1;
        return true;
    }

    // One byte; false when none is left.
    bool Byte(std::uint8_t& byte) {
        if (used_ >= size_) return false;
        byte = data_[used_++];
        return true;
    }

    const std::uint8_t* Rest() const { return data_ + used_; }
    std::size_t RestSize() const { return size_ - used_; }

  private:
    // Borrowed, not copied: the cursor is usable only while the chunk's data stays in memory.
    const std::uint8_t* data_;
    std::size_t size_;
    // Never more than size_, so that RestSize() cannot wrap around.
    std::size_t used_ = 0;
};

void MarkDamaged(TextChunk& entry, TextFaultKind kind, std::int64_t number = 0) {
    entry.status = TextChunk::Status::Damaged;
    entry.fault.kind = kind;
    entry.fault.number = number;
}

void MarkNoMemory(TextChunk& entry) {
    entry.status = TextChunk::Status::NoMemory;
    // The swap gives the buffer back at once; clear() may keep the capacity, which matters when
    // memory has just run out.
    std::string().swap(entry.text);
}

// The text of the rest of the fields, inflated when `compressed` within what is left of the
// file's budget, which it takes its size from.
void ReadText(Fields& fields, bool compressed, TextChunk& entry, std::size_t& budget) {
    if (!compressed) {
        // Caught here and not left to ReadContained, so that the entry keeps its keyword and loses
        // only its text.
        try {
            entry.text.assign(reinterpret_cast<const char*>(fields.Rest()), fields.RestSize());
        } catch (const std::bad_alloc&) {
            MarkNoMemory(entry);
        }
        return;
    }
    // The ceiling is never above the budget, and the subtraction below counts on that: a text of
    // at most `ceiling` bytes cannot take the budget below zero.
    const std::size_t ceiling = std::min(kMaxInflatedSize, budget);
    entry.storedSize = fields.RestSize();
    Inflated inflated = InflateStream(fields.Rest(), fields.RestSize(), ceiling);
    switch (inflated.status) {
        case Inflated::Status::Ok:
            // Taken before the move, which may leave `bytes` empty. Only a text that was inflated
            // whole costs budget; the other outcomes leave it as it was.
            budget -= inflated.bytes.size();
            entry.text = std::move(inflated.bytes);
            return;
        case Inflated::Status::Damaged:
            entry.status = TextChunk::Status::Damaged;
            entry.fault = std::move(inflated.fault);
            return;
        case Inflated::Status::TooLarge:
            entry.status = TextChunk::Status::TooLarge;
            // True only when the budget was the lower limit. With exactly kMaxInflatedSize left,
            // the text broke its own ceiling and this stays false.
            entry.pastFileBudget = ceiling < kMaxInflatedSize;
            return;
        case Inflated::Status::NoMemory:
            MarkNoMemory(entry);
            return;
    }
}

// PNG defines 0 as the only compression method.
bool CheckMethod(Fields& fields, TextChunk& entry) {
    std::uint8_t method = 0;
    if (!fields.Byte(method)) {
        MarkDamaged(entry, TextFaultKind::NoMethod);
        return false;
    }
    if (method == 0) return true;
    MarkDamaged(entry, TextFaultKind::UnknownMethod, method);
    return false;
}

void ReadZtxt(Fields& fields, TextChunk& entry, std::size_t& budget) {
    entry.compressed = true;
    if (CheckMethod(fields, entry)) ReadText(fields, true, entry, budget);
}

void ReadItxt(Fields& fields, TextChunk& entry, std::size_t& budget) {
    std::uint8_t flag = 0;
    if (!fields.Byte(flag)) return MarkDamaged(entry, TextFaultKind::NoFlag);
    if (flag > 1) return MarkDamaged(entry, TextFaultKind::UnknownFlag, flag);
    entry.compressed = flag == 1;
    std::uint8_t method = 0;
    if (!fields.Byte(method)) return MarkDamaged(entry, TextFaultKind::NoMethod);
    // The method counts only when the flag is 1: an uncompressed text with method 5 is still read,
    // but the byte must be there.
    if (entry.compressed && method != 0)
        return MarkDamaged(entry, TextFaultKind::UnknownMethod, method);
    // Held in locals until both are found, so that an entry never has a language tag with
    // hasLanguage false.
    std::string language;
    std::string translatedKeyword;
    if (!fields.NulTerminated(language)) return MarkDamaged(entry, TextFaultKind::NoLanguage);
    if (!fields.NulTerminated(translatedKeyword))
        return MarkDamaged(entry, TextFaultKind::NoTranslatedKeyword);
    entry.hasLanguage = true;
    entry.language = std::move(language);
    entry.translatedKeyword = std::move(translatedKeyword);
    ReadText(fields, entry.compressed, entry, budget);
}

// What is known of a text chunk before any of its fields is read.
TextChunk Unread(TextKind kind, const Chunk& chunk) {
    TextChunk entry;
    entry.kind = kind;
    entry.offset = chunk.offset;
    entry.compressed = kind == TextKind::zTXt;
    entry.managed = IsManagedText(chunk);
    return entry;
}

TextChunk ReadChunkFields(TextKind kind, const Chunk& chunk, const CRCTable& table,
                          std::size_t& budget) {
    TextChunk entry = Unread(kind, chunk);
    // The keyword names even a damaged chunk, as far as it can be found.
    Fields fields(chunk.data, chunk.length);
    // The result is kept and not acted on yet: a wrong CRC is reported before a missing keyword,
    // since with a wrong CRC the missing NUL may itself be part of the damage.
    const bool hasKeyword = fields.NulTerminated(entry.keyword);
    if (!HasValidCRC(chunk, table)) {
        MarkDamaged(entry, TextFaultKind::BadCRC);
        return entry;
    }
    if (!hasKeyword) {
        MarkDamaged(entry, TextFaultKind::NoKeyword);
        return entry;
    }
    switch (kind) {
        case TextKind::tEXt:
            ReadText(fields, false, entry, budget);
            break;
        case TextKind::zTXt:
            ReadZtxt(fields, entry, budget);
            break;
        case TextKind::iTXt:
            ReadItxt(fields, entry, budget);
            break;
    }
    return entry;
}

// The chunk as ReadChunkFields reads it, or with status NoMemory and nothing more when even its
// fields could not be held (the texts themselves are contained where they are read).
TextChunk ReadContained(TextKind kind, const Chunk& chunk, const CRCTable& table,
                        std::size_t& budget) {
    try {
        return ReadChunkFields(kind, chunk, table, budget);
    } catch (const std::bad_alloc&) {
        // The entry being filled was lost with the exception, so a new one is made from the
        // chunk's header facts, without copying the field that did not fit.
        TextChunk entry = Unread(kind, chunk);
        entry.status = TextChunk::Status::NoMemory;
        return entry;
    }
}

}  // namespace

TextChunk ReadTextChunk(TextKind kind, const Chunk& chunk, const CRCTable& table) {
    std::size_t budget = kMaxInflatedPerFile;  // a chunk read alone has the file's budget
    return ReadContained(kind, chunk, table, budget);
}

TextChunk ReadTextChunk(TextKind kind, const Chunk& chunk, const CRCTable& table,
                        std::size_t& budget) {
    return ReadContained(kind, chunk, table, budget);
}

namespace {

void VisitTextChunks(ChunkWalk walk, bool managedToo,
                     const std::function<void(const TextChunk&)>& visit) {
    CRCTable table;
    MakeCRCTable(table);
    std::size_t budget = kMaxInflatedPerFile;
    Chunk chunk;
    while (walk.Next(chunk)) {
        TextKind kind;
        // `kind` has no value until TextKindOf returns true, so nothing may use it before this
        // test.
        if (!TextKindOf(chunk.type, kind)) continue;
        if (managedToo || !IsManagedText(chunk)) visit(ReadContained(kind, chunk, table, budget));
    }
}

}  // namespace

void ForEachTextChunk(ChunkWalk walk, const std::function<void(const TextChunk&)>& visit) {
    VisitTextChunks(walk, true, visit);
}

void ForEachUnmanagedTextChunk(ChunkWalk walk, const std::function<void(const TextChunk&)>& visit) {
    VisitTextChunks(walk, false, visit);
}

ChunkTrail ReadChunkTrail(ChunkWalk walk) {
    ChunkTrail trail;
    const std::uint64_t size = walk.Size();
    Chunk chunk;
    while (walk.Next(chunk)) {
        // The offset just past the chunk. An IEND at 100 with a total size of 12 ends at 112; in a
        // file of 120 bytes, 8 bytes follow it.
        const std::size_t end = chunk.offset + chunk.TotalSize();
        // Asked before the IEND test, so that a second IEND is listed as a chunk after the first
        // and does not reset the byte count.
        if (trail.afterIEND) {
            trail.chunksAfterIEND.emplace_back(reinterpret_cast<const char*>(chunk.type), 4);
        } else if (chunk.Is("IEND") && end < size) {
            trail.afterIEND = true;
            trail.bytesAfterIEND = static_cast<std::size_t>(size - end);
        }
    }
    // Read after the loop, once the walk has gone as far as it can.
    trail.framingFault = walk.Fault();
    return trail;
}
