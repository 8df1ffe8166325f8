#include "saving/png_write.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <variant>
#include <vector>

#include "loading/png_read.h"
#include "platform/bus_guard.h"
#include "platform/file.h"
#include "png/bytes.h"
#include "png/chunk.h"
#include "png/crc32.h"
#include "png/keyword_table.h"
#include "png/text_kind.h"
#include "saving/slot_chunk_layout.h"
#include "saving/text_chunk_stream.h"
#include "texts/stored_text.h"

namespace {

// Keyword, NUL, the iTXt fields for an iTXt (`fields`), and stored text into `out`, which has
// room for exactly that.
void FillTextChunkData(int slot, const std::string& fields, const std::string& text, char* out) {
    const std::size_t keywordLength = std::strlen(KeywordTable[slot]);
    std::memcpy(out, KeywordTable[slot], keywordLength);
    out[keywordLength] = '\0';
    char* stored = out + keywordLength + 1;
    std::memcpy(stored, fields.data(), fields.size());
    stored += fields.size();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsCrBeforeLf(text, i)) *stored++ = text[i];
}

std::size_t TextChunkDataLength(int slot, const std::string& fields, const std::string& text) {
    return static_cast<std::size_t>(SlotChunkDataLength(slot, fields.size(), text));
}

// The new file as runs of bytes: the kept chunks where they lie in the source (consecutive
// ones as one run) and the text chunks after each IHDR.
class NewFilePlan {
  public:
    // The runs point into the whole file; the walk reads the chunk headers as loading found them.
    explicit NewFilePlan(const FileBytes& source) : source_(source.Whole()) {}

    void Keep(std::size_t begin, std::size_t end) {
        if (!runs_.empty() && keptEnd_ == begin && lastIsKept_) {
            runs_.back().size += end - begin;
        } else {
            runs_.push_back({source_ + begin, end - begin});
        }
        keptEnd_ = end;
        lastIsKept_ = true;
    }
    void Add(const std::string& bytes) {
        if (bytes.empty()) return;
        runs_.push_back({bytes.data(), bytes.size()});
        lastIsKept_ = false;
    }
    // The text chunks, made while they are written (a run without data stands for them).
    void AddStreamed(std::uint64_t size) {
        if (size == 0) return;
        runs_.push_back({nullptr, static_cast<std::size_t>(size)});
        lastIsKept_ = false;
    }
    const std::vector<platform::ConstBytes>& Runs() const { return runs_; }

  private:
    const std::uint8_t* source_;
    std::vector<platform::ConstBytes> runs_;
    std::size_t keptEnd_ = 0;
    bool lastIsKept_ = false;
};

Outcome WriteFailure(const platform::File& out) {
    return Failure(rcIOError, Step::WriteNew, out.Path(), errno);
}

Outcome TextChunkFailure(int result, const std::string& target) {
    if (result == rcNoMemory) return Failure(rcNoMemory, Step::WriteNew, target, ENOMEM);
    return Failure(result, Step::WriteNew, target, errno);
}

// From this size on the text chunks are made a piece at a time while they are written, not
// whole beforehand: a long text is then not held twice, as the record and as its chunk.
constexpr std::uint64_t kStreamedFrom = std::uint64_t{4} << 20;
constexpr std::size_t kStreamedPiece = std::size_t{1} << 20;

// The text chunks for the plan: made whole into `textChunks`, or, when long, left to be made
// while they are written (`streamed` their size). rcOK, rcNoMemory, or rcIOError (EFBIG).
int MakeOrStreamTextChunks(const TextRecords& texts, std::string& textChunks,
                           std::uint64_t& streamed) {
    streamed = 0;
    const TextChunkStream stream(texts);
    if (stream.Size() < kStreamedFrom) return MakeTextChunks(texts, textChunks);
    if (stream.LongestData() > kMaxChunkLength) {  // no PNG chunk can hold it
        errno = EFBIG;
        return rcIOError;
    }
    streamed = stream.Size();
    return rcOK;
}

// The runs of the new file: the source's chunks with its managed tEXt chunks and the chunks
// `texts` drops left out, those it replaces written anew in their place, and the used slots'
// chunks (made into `textChunks` at the first IHDR, or streamed) then the added chunks after
// each IHDR. rcBroken when the chunks do not fill the source; a failure of the first IHDR's
// texts as writing reports it.
Outcome PlanNewFile(const FileBytes& source, const std::string& sourcePath,
                    const TextRecords& texts, const std::string& target, std::string& textChunks,
                    NewFilePlan& plan) {
    std::uint64_t streamed = 0;
    bool textsMade = false;
    plan.Keep(0, kSignatureSize);
    ChunkWalk walk = source.Walk();
    Chunk chunk;
    while (walk.Next(chunk)) {
        if (IsManagedText(chunk)) continue;  // the used slots are written after IHDR instead
        if (texts.Drops(chunk.offset, chunk.type)) continue;
        if (const std::string* replacement = texts.ReplacementAt(chunk.offset, chunk.type)) {
            plan.Add(*replacement);
            continue;
        }
        plan.Keep(chunk.offset, chunk.offset + chunk.TotalSize());
        // Texts written after IEND would be read by nobody, and be none of the ten.
        if (!chunk.Is("IHDR") || chunk.afterEnd) continue;
        if (!textsMade) {
            const int made = MakeOrStreamTextChunks(texts, textChunks, streamed);
            if (made != rcOK) return TextChunkFailure(made, target);
            textsMade = true;
        }
        plan.Add(textChunks);
        plan.AddStreamed(streamed);
        for (const std::string& added : texts.addedChunks) plan.Add(added);
    }
    if (walk.Filled()) return {};
    Outcome broken = Failure(rcBroken, Step::ParseFile, sourcePath);
    broken.found = Finding::Framing;
    broken.framing = walk.Fault();
    return broken;
}

}  // namespace

// Each chunk is built in place at the end of `chunks`: a long text costs its own size once.
int MakeTextChunks(const TextRecords& texts, std::string& chunks) {
    CRCTable table;
    MakeCRCTable(table);
    chunks.clear();
    try {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!texts[slot].Use || texts[slot].Text.empty()) continue;
            const TextKind kind = texts[slot].Kind;
            const std::string fields = ChunkFields(texts[slot]);
            const std::size_t length = TextChunkDataLength(slot, fields, texts[slot].Text);
            if (length > kMaxChunkLength) {  // no PNG chunk can hold it
                errno = EFBIG;
                return rcIOError;
            }
            const std::size_t start = chunks.size();
            chunks.resize(start + kChunkOverhead + length);
            auto* bytes = reinterpret_cast<std::uint8_t*>(chunks.data()) + start;
            WriteU32BE(bytes, static_cast<std::uint32_t>(length));
            std::memcpy(bytes + 4, KindName(kind), 4);
            FillTextChunkData(slot, fields, texts[slot].Text, reinterpret_cast<char*>(bytes + 8));
            WriteU32BE(bytes + 8 + length, CRC32(table, bytes + 4, 4 + length));
        }
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
    return rcOK;
}

std::string MakeTextChunkData(int slot, const std::string& text) {
    std::string data(TextChunkDataLength(slot, std::string(), text), '\0');
    FillTextChunkData(slot, std::string(), text, data.data());
    return data;
}

namespace {

// The text chunks written a piece at a time through one buffer.
bool WriteStreamedTextChunks(platform::File& out, const TextRecords& texts) {
    std::vector<std::uint8_t> piece(kStreamedPiece);
    TextChunkStream stream(texts);
    for (std::size_t n = stream.Fill(piece.data(), piece.size()); n > 0;
         n = stream.Fill(piece.data(), piece.size()))
        if (!out.WriteAll(piece.data(), n)) return false;
    return true;
}

// The runs in order: those with data in one gathered write each, the streamed text chunks
// between them.
bool WriteRuns(platform::File& out, const std::vector<platform::ConstBytes>& runs,
               const TextRecords& texts) {
    const bool streams = std::any_of(runs.begin(), runs.end(),
                                     [](const platform::ConstBytes& run) { return !run.data; });
    if (!streams) return out.WriteAllGathered(runs);
    std::vector<platform::ConstBytes> gathered;
    for (const platform::ConstBytes& run : runs) {
        if (run.data != nullptr) {
            gathered.push_back(run);
            continue;
        }
        if (!gathered.empty() && !out.WriteAllGathered(gathered)) return false;
        gathered.clear();
        if (!WriteStreamedTextChunks(out, texts)) return false;
    }
    return gathered.empty() || out.WriteAllGathered(gathered);
}

Outcome WriteFromSource(const SourceBytes& from, platform::File& out, const TextRecords& texts) {
    const FileBytes& source = from.bytes;
    if (source.size < kSignatureSize) return Failure(rcBroken, Step::ParseFile, from.path);
    std::string textChunks;
    NewFilePlan plan(source);
    const Outcome planned = PlanNewFile(source, from.path, texts, out.Path(), textChunks, plan);
    if (!planned.Ok()) return planned;
    bool written = false;
    try {
        written = WriteRuns(out, plan.Runs(), texts);
    } catch (const std::bad_alloc&) {
        return Failure(rcNoMemory, Step::WriteNew, out.Path(), ENOMEM);
    }
    if (!written) {
        // The system could not read a mapped source: another program shortened it.
        if (errno == EFAULT && source.mapping) return ChangedWhileRead(from.path);
        return WriteFailure(out);
    }
    return {};
}

Outcome WriteFromSource(const SourceFile& source, platform::File& out, const TextRecords& texts) {
    FileBytes bytes;
    const Outcome read = ReadWholeFile(source.path, bytes);
    if (!read.Ok()) return read;
    return WriteFromSource(SourceBytes{source.path, bytes}, out, texts);
}

// Whether the run's bytes are the source's at `at`: a mapped source read under the guard, as
// another program may shorten it meanwhile (a source that cannot be read is not the same).
bool SameBytes(const FileBytes& source, std::size_t at, const platform::ConstBytes& run) {
    const std::uint8_t* whole = source.Whole();
    if (!source.mapping) return std::memcmp(whole + at, run.data, run.size) == 0;
    bool readable = true;
    return platform::GuardedEqual(whole, source.size, whole + at, run.data, run.size, readable);
}

// Whether the runs, one after the other, are the source's bytes.
bool RunsAreSource(const std::vector<platform::ConstBytes>& runs, const FileBytes& source) {
    std::size_t at = 0;
    for (const platform::ConstBytes& run : runs) {
        if (run.data == nullptr || run.size > source.size - at) return false;
        if (run.data != source.Whole() + at && !SameBytes(source, at, run)) return false;
        at += run.size;
    }
    return at == source.size;
}

}  // namespace

bool WritesSourceAsItIs(const FileBytes& source, const TextRecords& texts) {
    if (source.size < kSignatureSize) return false;
    try {
        std::string textChunks;
        NewFilePlan plan(source);
        if (!PlanNewFile(source, std::string(), texts, std::string(), textChunks, plan).Ok())
            return false;
        return RunsAreSource(plan.Runs(), source);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool WritesSourceAsItIs(const SaveSource& source, const TextRecords& texts) {
    if (const auto* bytes = std::get_if<SourceBytes>(&source))
        return WritesSourceAsItIs(bytes->bytes, texts);
    FileBytes bytes;
    if (!ReadWholeFile(std::get<SourceFile>(source).path, bytes).Ok()) return false;
    return WritesSourceAsItIs(bytes, texts);
}

Outcome WriteNewPNG(const SaveSource& source, platform::File& out, const TextRecords& texts) {
    return std::visit([&](const auto& from) { return WriteFromSource(from, out, texts); }, source);
}

int WriteTextChunks(platform::File& file, const TextRecords& texts) {
    std::string chunks;
    const int made = MakeTextChunks(texts, chunks);
    if (made != rcOK) return made;
    return file.WriteAll(chunks.data(), chunks.size()) ? rcOK : rcIOError;
}
