#include "saving/save_check.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/buffer.h"
#include "platform/bus_guard.h"
#include "platform/file.h"
#include "platform/file_faults.h"
#include "platform/file_status.h"
#include "platform/windowed_file.h"
#include "png/bytes.h"
#include "png/chunk.h"
#include "png/cpngtext.h"
#include "png/crc32.h"
#include "png/keyword_table.h"
#include "saving/written_text.h"
#include "texts/stored_text.h"

namespace {

constexpr std::size_t kWindowSize = std::size_t{1} << 20;
// What a comparison of two files in memory takes at once before it lets the pages go.
constexpr std::size_t kComparedPiece = kWindowSize;
// The longest managed keyword and its NUL fit in this many bytes.
constexpr std::size_t kKeywordProbe = 16;

// Bytes of a file by offset, handed out a piece at a time.
class Bytes {
  public:
    virtual ~Bytes() = default;
    virtual std::uint64_t Size() const = 0;
    // The most one Get can hand out.
    virtual std::size_t MaxPiece() const = 0;
    // Points `bytes` at [offset, offset + n) of the file, n at most MaxPiece(). False on a read
    // error or when the file ends first.
    virtual bool Get(std::uint64_t offset, std::size_t n, const std::uint8_t*& bytes) = 0;
    // Whether [offset, offset + n) holds the n bytes at `other`; n at most MaxPiece().
    virtual bool Matches(std::uint64_t offset, const std::uint8_t* other, std::size_t n) {
        const std::uint8_t* bytes = nullptr;
        return Get(offset, n, bytes) && std::memcmp(bytes, other, n) == 0;
    }
    // Where [offset, offset + n) lies in memory when the whole file is there (read whole or
    // mapped), else null. Bytes of a mapping may be read only under the guard of Mapped().
    virtual const std::uint8_t* Direct(std::uint64_t, std::uint64_t) { return nullptr; }
    // The mapping Direct points into; empty when there is none.
    virtual platform::GuardedRange Mapped() const { return {}; }
    // Told when a guarded read of Mapped() found the file shorter than its mapping.
    virtual void Lost() {}
    // Told when n bytes from `direct` (from Direct) have been compared and are not needed again.
    virtual void Compared(const std::uint8_t*, std::size_t) {}
    // Told before n bytes from `direct` (from Direct) are compared.
    virtual void ToCompare(const std::uint8_t*, std::size_t) {}
};

// The saved file, read back through one window so the check never holds a whole copy.
class WindowedBytes : public Bytes {
  public:
    explicit WindowedBytes(platform::WindowedFile& file) : file_(file) {}
    std::uint64_t Size() const override { return file_.Size(); }
    std::size_t MaxPiece() const override { return file_.MaxPiece(); }
    bool Get(std::uint64_t offset, std::size_t n, const std::uint8_t*& bytes) override {
        return file_.Get(offset, n, bytes);
    }

  private:
    platform::WindowedFile& file_;
};

// A file already in memory: nothing is read or copied. The chunk headers come from its
// buffer, or for a mapped file from the list its load made; compared bytes from the whole
// file, which for a mapped file is read under a guard.
class BytesInMemory : public Bytes {
  public:
    explicit BytesInMemory(const FileBytes& file) : file_(file) {}
    std::uint64_t Size() const override { return file_.size; }
    std::size_t MaxPiece() const override { return std::max<std::size_t>(file_.size, 1); }
    bool Get(std::uint64_t offset, std::size_t n, const std::uint8_t*& bytes) override {
        if (offset > file_.size || n > file_.size - offset) return false;
        if (!file_.mapping) {
            bytes = file_.readBytes.get() + offset;
            return true;
        }
        bytes = file_.listed.BytesAt(offset, n);  // the check asks only for what loading read
        return bytes != nullptr;
    }
    bool Matches(std::uint64_t offset, const std::uint8_t* other, std::size_t n) override {
        if (offset > file_.size || n > file_.size - offset) return false;
        const std::uint8_t* whole = file_.Whole();
        if (!file_.mapping) return std::memcmp(whole + offset, other, n) == 0;
        bool readable = true;
        return platform::GuardedEqual(whole, file_.size, whole + offset, other, n, readable);
    }
    const std::uint8_t* Direct(std::uint64_t offset, std::uint64_t n) override {
        if (offset > file_.size || n > file_.size - offset) return nullptr;
        return file_.Whole() + offset;
    }
    platform::GuardedRange Mapped() const override {
        if (!file_.mapping) return {};
        return {file_.mapping.get(), file_.size};
    }

  private:
    const FileBytes& file_;
};

// The saved file through a read-only mapping of it: its kept chunks are compared with the
// source where both lie, without a copy; the few bytes the walk reads (chunk headers, IHDR,
// the texts) are copied out a piece at a time. Every read of the mapping runs under the guard,
// so a file another program truncates meanwhile is reported, not a crash.
class MappedBytes : public Bytes {
  public:
    MappedBytes(const platform::Buffer& mapping, std::size_t size)
        : file_(mapping.get()),
          size_(size),
          piece_(std::min(size, kMappedPiece)),
          scratch_(std::max<std::size_t>(piece_, 1)) {}
    std::uint64_t Size() const override { return size_; }
    std::size_t MaxPiece() const override { return piece_; }
    bool Get(std::uint64_t offset, std::size_t n, const std::uint8_t*& bytes) override {
        if (lost_ || offset > size_ || n > size_ - offset || n > piece_) return false;
        if (!platform::GuardedCopy(Mapped(), file_ + offset, scratch_.data(), n)) {
            lost_ = true;
            return false;
        }
        if (n == kMappedPiece) ReleaseWindowsRead(static_cast<std::size_t>(offset) + n);
        bytes = scratch_.data();
        return true;
    }
    bool Matches(std::uint64_t offset, const std::uint8_t* other, std::size_t n) override {
        if (lost_ || offset > size_ || n > size_ - offset) return false;
        bool readable = true;
        const bool equal = platform::GuardedEqual(file_, size_, file_ + offset, other, n, readable);
        if (!readable) lost_ = true;
        return equal;
    }
    const std::uint8_t* Direct(std::uint64_t offset, std::uint64_t n) override {
        if (lost_ || offset > size_ || n > size_ - offset) return nullptr;
        return file_ + offset;
    }
    platform::GuardedRange Mapped() const override { return {file_, size_}; }
    void Lost() override { lost_ = true; }
    // The file is compared from its start on: its pages come into memory a window at a time,
    // in one call each (a page fault apiece costs far more), and leave it once compared, so
    // that the check holds no more of the new file at once than the read-back did. A chunk
    // kept after a long text starts past the pages fetched so far: the text's were read (and
    // let go) by then, and are not fetched again.
    void ToCompare(const std::uint8_t* direct, std::size_t n) override {
        const std::size_t begin = static_cast<std::size_t>(direct - file_);
        const std::size_t end = begin + n;
        fetched_ = std::max(fetched_, begin / kWindowSize * kWindowSize);
        for (; fetched_ < end; fetched_ += kWindowSize)
            platform::FetchMappedPages(file_ + fetched_, std::min(kWindowSize, size_ - fetched_));
    }
    void Compared(const std::uint8_t* direct, std::size_t n) override {
        const std::size_t done = (static_cast<std::size_t>(direct - file_) + n) / kWindowSize *
                                 kWindowSize;  // whole windows behind the comparison
        if (done <= released_) return;
        platform::ReleaseMappedPages(file_ + released_, done - released_);
        released_ = done;
    }
    // A whole piece is part of a long chunk read through (a text, its CRC): the window it
    // completes goes, so that a long text is not held as the new file's pages too. Whole
    // windows, as the system may have brought in more than the pieces read.
    void ReleaseWindowsRead(std::size_t end) {
        if (end % kWindowSize >= kMappedPiece) return;  // no window completed
        const std::size_t done = end / kWindowSize * kWindowSize;
        if (done >= kWindowSize)
            platform::ReleaseMappedPages(file_ + done - kWindowSize, kWindowSize);
    }
    // Whether the file turned out shorter than its mapping.
    bool WasLost() const { return lost_; }

  private:
    // The most copied at once: a chunk header or a text chunk takes one piece or a few.
    static constexpr std::size_t kMappedPiece = std::size_t{64} << 10;
    const std::uint8_t* file_;
    std::size_t size_;
    std::size_t piece_;
    std::vector<std::uint8_t> scratch_;
    std::size_t fetched_ = 0;   // the pages before it are in memory
    std::size_t released_ = 0;  // the pages before it have been let go
    bool lost_ = false;
};

// A chunk of a file read through Bytes: its frame, its type copied out of the window that held
// it, and the slot of a managed tEXt chunk.
struct ChunkHeader {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;  // the whole chunk, length field to CRC
    std::uint32_t length = 0;
    std::array<std::uint8_t, 4> type{};
    int slot = -1;          // of a tEXt or iTXt chunk under one of the ten keywords, before IEND
    bool afterEnd = false;  // after the first IEND: no place for the ten's texts
    bool Is(const char* fourCC) const { return IsChunkType(type.data(), fourCC); }
    // A managed tEXt chunk: every one is written anew.
    bool IsManagedText() const { return slot >= 0 && Is("tEXt"); }
};

// The chunks of a file read through Bytes, one after the other.
class HeaderWalk {
  public:
    explicit HeaderWalk(Bytes& file) : file_(file), frames_(file.Size(), ReadFrom{&file}) {}

    // The next chunk lying whole inside the file; false at the end of the chunks, where they
    // stop filling the file, or where a chunk's bytes cannot be read.
    bool Next(ChunkHeader& chunk) {
        ChunkFrame frame;
        if (!readable_ || !frames_.Next(frame)) return false;
        chunk.offset = frame.offset;
        chunk.size = frame.TotalSize();
        chunk.length = frame.length;
        std::memcpy(chunk.type.data(), frame.header + 4, 4);  // the next Get may move the window
        chunk.slot = -1;
        // A text after IEND is none of the ten: it is kept as it lies.
        chunk.afterEnd = passedEnd_;
        if (chunk.Is("IEND")) passedEnd_ = true;
        if (chunk.afterEnd || (!chunk.Is("tEXt") && !chunk.Is("iTXt"))) return true;
        const std::size_t probe = std::min<std::size_t>(chunk.length, kKeywordProbe);
        const std::uint8_t* keyword = nullptr;
        readable_ = file_.Get(chunk.offset + 8, probe, keyword);
        if (readable_) chunk.slot = FindManagedSlot(keyword, probe);
        return readable_;
    }

    // Once Next has given false: whether the chunks fill the file exactly.
    bool Filled() const { return readable_ && frames_.Filled(); }

  private:
    struct ReadFrom {
        Bytes* file;
        bool operator()(std::uint64_t offset, const std::uint8_t*& header) const {
            return file->Get(offset, 8, header);
        }
    };

    Bytes& file_;
    ChunkFrames<ReadFrom> frames_;
    bool readable_ = true;
    bool passedEnd_ = false;  // an IEND was given
};

// Two files wholly in memory compared a piece at a time, under the guard of whichever is
// mapped; a mapped file is told of each piece before and after.
bool SameInMemory(Bytes& a, const std::uint8_t* inA, Bytes& b, const std::uint8_t* inB,
                  std::size_t size) {
    const platform::GuardedRange ranges[2] = {a.Mapped(), b.Mapped()};
    if (ranges[0].begin == nullptr && ranges[1].begin == nullptr)
        return std::memcmp(inA, inB, size) == 0;
    for (std::size_t at = 0; at < size; at += kComparedPiece) {
        const std::size_t piece = std::min(size - at, kComparedPiece);
        int faulted = -1;
        a.ToCompare(inA + at, piece);
        b.ToCompare(inB + at, piece);
        const bool equal = platform::GuardedEqual(ranges, inA + at, inB + at, piece, faulted);
        if (faulted == 0) a.Lost();
        if (faulted == 1) b.Lost();
        if (!equal) return false;
        a.Compared(inA + at, piece);
        b.Compared(inB + at, piece);
    }
    return true;
}

bool SameBytes(Bytes& a, std::uint64_t atA, Bytes& b, std::uint64_t atB, std::uint64_t size) {
    const std::uint8_t* inA = a.Direct(atA, size);
    const std::uint8_t* inB = inA != nullptr ? b.Direct(atB, size) : nullptr;
    if (inB != nullptr) return SameInMemory(a, inA, b, inB, static_cast<std::size_t>(size));
    const std::size_t most = std::min(a.MaxPiece(), b.MaxPiece());
    while (size > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(size, most));
        const std::uint8_t* fromA = nullptr;
        if (!a.Get(atA, piece, fromA) || !b.Matches(atB, fromA, piece)) return false;
        atA += piece;
        atB += piece;
        size -= piece;
    }
    return true;
}

// Hands [offset, offset + length) of the file to `use(bytes, n)` a piece at a time; false when
// a piece cannot be read.
template <typename UsePiece>
bool ReadPieces(Bytes& file, std::uint64_t offset, std::uint64_t length, UsePiece use) {
    while (length > 0) {
        const std::size_t piece =
            static_cast<std::size_t>(std::min<std::uint64_t>(length, file.MaxPiece()));
        const std::uint8_t* bytes = nullptr;
        if (!file.Get(offset, piece, bytes)) return false;
        use(bytes, piece);
        offset += piece;
        length -= piece;
    }
    return true;
}

// The CRC of a chunk's type and data, read a piece at a time.
bool ChunkCRC(Bytes& file, const ChunkHeader& chunk, const CRCTable& table, std::uint32_t& crc) {
    crc = 0xFFFFFFFFu;
    const bool read = ReadPieces(
        file, chunk.offset + 4, 4 + std::uint64_t{chunk.length},
        [&](const std::uint8_t* bytes, std::size_t n) { crc = UpdateCRC(table, crc, bytes, n); });
    if (!read) return false;
    crc ^= 0xFFFFFFFFu;
    return true;
}

bool StoredCRC(Bytes& file, const ChunkHeader& chunk, std::uint32_t& stored) {
    const std::uint8_t* bytes = nullptr;
    if (!file.Get(chunk.offset + chunk.size - 4, 4, bytes)) return false;
    stored = ReadU32BE(bytes);
    return true;
}

// What a written text chunk gives back: nothing when its fields do not read (no NUL after the
// keyword; an iTXt not as the writer makes it) or it cannot be read, else whether its text
// stores as `expected`. Loading adds a CR before each LF, which tells no two texts apart that
// differ here, so the stored bytes are compared as they are, a piece at a time.
std::optional<bool> WrittenText(Bytes& file, const ChunkHeader& chunk, std::string_view expected) {
    WrittenTextMatch match(chunk.Is("iTXt"), expected);
    const bool read =
        ReadPieces(file, chunk.offset + 8, chunk.length,
                   [&match](const std::uint8_t* bytes, std::size_t n) { match.Feed(bytes, n); });
    if (!read || !match.Readable()) return std::nullopt;
    return match.Matches();
}

// Whether `written` is what writing `record` must give for its slot: nothing for an unused or
// empty record, else a chunk whose text stores as the record's.
bool StoredAsWritten(const STextData& record, const std::optional<bool>& written) {
    if (!record.Use || record.Text.empty()) return !written.has_value();
    return written.value_or(false);
}

// A chunk the saved file must hold next: one of the source's kept as it is, or one the records
// write whole (a chunk replaced in its place, or added after IHDR).
struct ExpectedChunk {
    ChunkHeader kept;  // when `written` is null
    const std::string* written = nullptr;
};

// The chunks of the saved file that are not the ten's, one after the other: the source's but for
// the managed tEXt chunks and those the records drop, each replaced one as the records write it,
// and the added chunks after each IHDR.
class ExpectedChunks {
  public:
    ExpectedChunks(Bytes& source, const TextRecords& texts)
        : walk_(source), texts_(texts), nextAdded_(texts.addedChunks.size()) {}
    // The next expected chunk; none at the end of the chunks or where they stop filling the file.
    bool Next(ExpectedChunk& expected) {
        expected.written = nullptr;
        if (nextAdded_ < texts_.addedChunks.size()) {
            expected.written = &texts_.addedChunks[nextAdded_++];
            return true;
        }
        ChunkHeader& chunk = expected.kept;
        while (walk_.Next(chunk)) {
            if (chunk.IsManagedText() || texts_.Drops(chunk.offset, chunk.type.data())) continue;
            expected.written = texts_.ReplacementAt(chunk.offset, chunk.type.data());
            if (chunk.Is("IHDR") && !chunk.afterEnd) nextAdded_ = 0;
            return true;
        }
        return false;
    }
    // Once Next has given false: the source's chunks do not fill it.
    bool Broken() const { return !walk_.Filled(); }

  private:
    HeaderWalk walk_;
    const TextRecords& texts_;
    std::size_t nextAdded_;  // of the added chunks that follow the last IHDR
};

// Whether the file holds `written` at `offset`, read a piece at a time.
bool HoldsAt(Bytes& file, std::uint64_t offset, const std::string& written) {
    std::size_t at = 0;
    bool same = true;
    const bool read =
        ReadPieces(file, offset, written.size(), [&](const std::uint8_t* bytes, std::size_t n) {
            same = same && std::memcmp(bytes, written.data() + at, n) == 0;
            at += n;
        });
    return read && same;
}

// One walk over the saved file, judging it as loading would and against the source's kept
// chunks at once.
struct Verdict {
    bool givesBackTheTexts = false;
    bool hasHeader = false;
    bool keepsEveryOtherChunk = false;
};

class SavedFileWalk {
  public:
    SavedFileWalk(Bytes& saved, Bytes& source, const TextRecords& texts)
        : saved_(saved), source_(source), kept_(source, texts), texts_(texts) {
        MakeCRCTable(table_);
    }

    Verdict Run() {
        Verdict verdict;
        const std::uint8_t* signature = nullptr;
        const std::uint64_t size = saved_.Size();
        bool parses = size >= kSignatureSize && saved_.Get(0, kSignatureSize, signature) &&
                      CPNGText::CheckSignature(signature, static_cast<std::size_t>(size)) == 0;
        keeps_ = source_.Size() >= kSignatureSize && size >= kSignatureSize &&
                 SameBytes(saved_, 0, source_, 0, kSignatureSize);
        HeaderWalk walk(saved_);
        ChunkHeader chunk;
        while (walk.Next(chunk)) {
            if (chunk.Is("IHDR") && !chunk.afterEnd) verdict.hasHeader = true;
            if (parses && !Loads(chunk)) parses = false;
            if (keeps_ && !Written(chunk)) keeps_ = MatchesNextKept(chunk);
        }
        const bool framed = walk.Filled();
        verdict.givesBackTheTexts = parses && framed && TextsAreExpected() &&
                                    (texts_.addedChunks.empty() || verdict.hasHeader);
        ExpectedChunk extra;
        verdict.keepsEveryOtherChunk = keeps_ && framed && !kept_.Next(extra) && !kept_.Broken();
        return verdict;
    }

  private:
    // A chunk the save wrote for a record: every managed tEXt, and an iTXt of a keyword whose
    // record is one (its other copies were dropped, so no kept iTXt of it is left).
    bool Written(const ChunkHeader& chunk) const {
        if (chunk.slot < 0) return false;
        const STextData& record = texts_[chunk.slot];
        return chunk.Is("tEXt") ||
               (record.Use && !record.Text.empty() && record.Kind == TextKind::iTXt);
    }

    // What loading does with the chunk: false where it would fail.
    bool Loads(const ChunkHeader& chunk) {
        const bool header = chunk.Is("IHDR");
        if (!header && (!Written(chunk) || Seen(chunk))) return true;
        std::uint32_t crc = 0;
        std::uint32_t stored = 0;
        if (!ChunkCRC(saved_, chunk, table_, crc) || !StoredCRC(saved_, chunk, stored) ||
            crc != stored)
            return false;
        if (header) return true;
        const bool international = chunk.Is("iTXt");
        (international ? seenInternational_ : seen_)[chunk.slot] = true;
        auto& loaded = international ? loadedInternational_ : loaded_;
        loaded[chunk.slot] = WrittenText(saved_, chunk, ExpectedText(chunk));
        return loaded[chunk.slot].has_value();
    }

    // The text the record of the chunk's slot must give back from a chunk of its kind; none
    // (empty) where no such chunk is to be written, which TextsAreExpected then refuses.
    std::string_view ExpectedText(const ChunkHeader& chunk) const {
        const STextData& record = texts_[chunk.slot];
        const bool international = record.Use && record.Kind == TextKind::iTXt;
        if (!record.Use || international != chunk.Is("iTXt")) return {};
        return record.Text;
    }

    bool Seen(const ChunkHeader& chunk) const {
        return (chunk.Is("iTXt") ? seenInternational_ : seen_)[chunk.slot];
    }

    bool MatchesNextKept(const ChunkHeader& chunk) {
        ExpectedChunk expected;
        if (!kept_.Next(expected)) return false;
        if (expected.written != nullptr)
            return expected.written->size() == chunk.size &&
                   HoldsAt(saved_, chunk.offset, *expected.written);
        return expected.kept.size == chunk.size &&
               SameBytes(saved_, chunk.offset, source_, expected.kept.offset, chunk.size);
    }

    bool TextsAreExpected() const {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const STextData& record = texts_[slot];
            const bool international =
                record.Use && !record.Text.empty() && record.Kind == TextKind::iTXt;
            const STextData none;
            if (!StoredAsWritten(international ? none : record, loaded_[slot])) return false;
            if (international && !StoredAsWritten(record, loadedInternational_[slot])) return false;
        }
        return true;
    }

    Bytes& saved_;
    Bytes& source_;
    ExpectedChunks kept_;
    const TextRecords& texts_;
    CRCTable table_;
    bool keeps_ = false;
    std::array<bool, kSlotCount> seen_{};
    std::array<bool, kSlotCount> seenInternational_{};
    // Per slot, what the first written chunk of each kind gave back (WrittenText).
    std::array<std::optional<bool>, kSlotCount> loaded_;
    std::array<std::optional<bool>, kSlotCount> loadedInternational_;
};

// The outcome of a walk, in the order the reasons count: texts lost, then the source changed,
// then chunks not kept.
Outcome Judge(const Verdict& verdict, const std::string& source, const std::string& saved,
              bool sourceIsTheLoadedOne, bool sourceMapped) {
    // A mapped source shows another program's change in the very bytes written and compared.
    if (sourceMapped && !sourceIsTheLoadedOne)
        return Failure(rcIOError, Step::ChangedSinceRead, source);
    if (!verdict.givesBackTheTexts) {
        const Step step = verdict.hasHeader ? Step::CheckNew : Step::NoHeader;
        return Failure(rcIOError, step, step == Step::NoHeader ? source : saved);
    }
    if (!sourceIsTheLoadedOne) return Failure(rcIOError, Step::ChangedSinceRead, source);
    if (!verdict.keepsEveryOtherChunk) return Failure(rcIOError, Step::CheckNew, saved);
    return {};
}

Outcome NoMemoryToCheck(const std::string& saved) {
    return Failure(rcNoMemory, Step::CheckNew, saved, ENOMEM);
}

// How the saved file is read back: through a mapping of it where the source is mapped (the
// file systems loading maps, which a file beside it shares), else a window at a time.
bool MapsSavedFile(const platform::File& saved, const platform::FileStatus& status,
                   const FileBytes* source) {
    if (source == nullptr || !source->mapping || status.size == 0) return false;
    if (status.size > std::numeric_limits<std::size_t>::max()) return false;
    return status.device == source->status.device || saved.OnMappableFileSystem();
}

// What the check knows of the source beside its bytes.
struct CheckedFile {
    const std::string& sourcePath;
    std::function<bool()> sourceIsLoaded;
    bool sourceMapped = false;
};

Outcome CheckThroughWindow(Bytes& source, const CheckedFile& checked, platform::File& saved,
                           std::uint64_t size, const TextRecords& texts) {
    platform::WindowedFile window(saved, size, kWindowSize);
    if (!window.HasWindow()) return NoMemoryToCheck(saved.Path());
    WindowedBytes savedBytes(window);
    const Verdict verdict = SavedFileWalk(savedBytes, source, texts).Run();
    if (window.ReadError() != 0)
        return Failure(rcIOError, Step::ReadFile, saved.Path(), window.ReadError());
    return Judge(verdict, checked.sourcePath, saved.Path(), checked.sourceIsLoaded(),
                 checked.sourceMapped);
}

// `mapped` false: the file could not be mapped (no address space for it), and nothing was
// checked.
Outcome CheckThroughMapping(Bytes& source, const CheckedFile& checked, platform::File& saved,
                            std::uint64_t size, const TextRecords& texts, bool& mapped) {
    const std::size_t n = static_cast<std::size_t>(size);
    const platform::Buffer mapping = platform::MapForReading(saved.Descriptor(), n);
    mapped = mapping != nullptr;
    if (!mapped) return {};
    // A seam for tests: a fault injected here stands for another program truncating either
    // file while the check reads them.
    const int injected = platform::InjectedFault(platform::FileOp::Map, saved.Path());
    if (injected != 0) return Failure(rcIOError, Step::ReadFile, saved.Path(), injected);
    MappedBytes savedBytes(mapping, n);
    const Verdict verdict = SavedFileWalk(savedBytes, source, texts).Run();
    if (savedBytes.WasLost()) return ChangedWhileRead(saved.Path());
    return Judge(verdict, checked.sourcePath, saved.Path(), checked.sourceIsLoaded(),
                 checked.sourceMapped);
}

// Walks the saved file against `source`; a read error of the saved file is its own failure.
// `savedSize` is the size the status of the open file gave, which the check went by.
Outcome CheckAgainst(Bytes& source, const CheckedFile& checked, const FileBytes* inMemory,
                     platform::File& saved, const TextRecords& texts, std::uint64_t& savedSize) {
    platform::FileStatus status;
    if (!saved.Status(status)) return Failure(rcIOError, Step::ReadFile, saved.Path(), errno);
    savedSize = status.size;
    if (MapsSavedFile(saved, status, inMemory)) {
        bool mapped = false;
        const Outcome outcome =
            CheckThroughMapping(source, checked, saved, status.size, texts, mapped);
        if (mapped) return outcome;
    }
    return CheckThroughWindow(source, checked, saved, status.size, texts);
}

// Against a source read again from its file, a window at a time.
Outcome CheckAgainstSource(const SourceFile& source, platform::File& saved,
                           const TextRecords& texts, std::uint64_t& savedSize) {
    try {
        platform::File sourceFile = platform::File::OpenForReading(source.path);
        platform::FileStatus sourceStatus;
        const bool readable = sourceFile.IsOpen() && sourceFile.Status(sourceStatus);
        if (!readable) sourceStatus = platform::FileStatus();
        FileBytes none;
        BytesInMemory nothing(none);
        std::optional<platform::WindowedFile> window;
        std::optional<WindowedBytes> onDisk;
        if (readable) {
            window.emplace(sourceFile, sourceStatus.size, kWindowSize);
            if (!window->HasWindow()) return NoMemoryToCheck(saved.Path());
            onDisk.emplace(*window);
        }
        Bytes& sourceBytes = onDisk ? static_cast<Bytes&>(*onDisk) : nothing;
        const CheckedFile checked{source.path, [&] {
                                      return !source.loaded || platform::SameFileIgnoringChangeTime(
                                                                   sourceStatus, *source.loaded);
                                  }};
        return CheckAgainst(sourceBytes, checked, nullptr, saved, texts, savedSize);
    } catch (const std::bad_alloc&) {
        return NoMemoryToCheck(saved.Path());
    }
}

// Against the bytes loading read.
Outcome CheckAgainstSource(const SourceBytes& source, platform::File& saved,
                           const TextRecords& texts, std::uint64_t& savedSize) {
    try {
        BytesInMemory sourceBytes(source.bytes);
        int lookUpError = 0;  // a status that could not be had says nothing of another program
        const CheckedFile checked{
            source.path,
            [&] {
                const platform::FileStatus now = platform::StatusOf(source.path);
                lookUpError = now.error;
                return platform::SameFileIgnoringChangeTime(now, source.bytes.status);
            },
            source.bytes.mapping != nullptr};
        const Outcome checkedOutcome =
            CheckAgainst(sourceBytes, checked, &source.bytes, saved, texts, savedSize);
        if (lookUpError != 0 && checkedOutcome.step == Step::ChangedSinceRead)
            return Failure(rcIOError, Step::LookUp, source.path, lookUpError);
        return checkedOutcome;
    } catch (const std::bad_alloc&) {
        return NoMemoryToCheck(saved.Path());
    }
}

}  // namespace

Outcome CheckSavedFile(const SaveSource& source, platform::File& saved, const TextRecords& texts,
                       std::uint64_t& savedSize) {
    return std::visit(
        [&](const auto& from) { return CheckAgainstSource(from, saved, texts, savedSize); },
        source);
}
