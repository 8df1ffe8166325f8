// The command line's reading of tEXt, zTXt and iTXt chunks on any bytes, judged by a reading of
// its own: every text chunk the walk reaches is listed, in order, with its text or as damaged
// (or too large), and its fields as the chunk holds them. Inflating is checked twice: through
// the chunk reader at its ceiling, and on its own with a ceiling the input picks (its last two
// bytes), where zlib must never have been made to produce more than one byte past the ceiling,
// nor the heap hold much more than the ceiling, whatever the outcome.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "heap_peak.h"
#include "inflate_watch.h"
#include "png/inflate.h"
#include "png/text_chunks.h"
#include "raw_png.h"

namespace {

using Status = TextChunk::Status;

[[noreturn]] void Fail(const char* what, long detail = -1) {
    std::fprintf(stderr, "fuzz_text_chunks: %s (%ld)\n", what, detail);
    __builtin_trap();
}

// What inflating must give: zlib run one small step at a time up to one byte past the ceiling.
struct Expected {
    Inflated::Status status = Inflated::Status::Ok;
    std::string bytes;
};

Expected ReferenceInflate(std::string_view data, std::size_t ceiling) {
    Expected expected;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) Fail("zlib cannot start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    expected.status = Inflated::Status::Damaged;
    for (;;) {
        Bytef block[4096];
        const std::size_t room = std::min(sizeof block, ceiling + 1 - expected.bytes.size());
        stream.next_out = block;
        stream.avail_out = static_cast<uInt>(room);
        const int code = ZlibInflate(&stream, Z_NO_FLUSH);
        expected.bytes.append(reinterpret_cast<const char*>(block), room - stream.avail_out);
        if (expected.bytes.size() > ceiling) {
            expected.status = Inflated::Status::TooLarge;
            break;
        }
        if (code == Z_STREAM_END) {
            if (stream.avail_in == 0) expected.status = Inflated::Status::Ok;
            break;
        }
        if (code != Z_OK) break;
    }
    inflateEnd(&stream);
    if (expected.status != Inflated::Status::Ok) expected.bytes.clear();
    return expected;
}

Status ChunkStatus(Inflated::Status status) {
    switch (status) {
        case Inflated::Status::Ok:
            return Status::Ok;
        case Inflated::Status::Damaged:
            return Status::Damaged;
        case Inflated::Status::TooLarge:
            return Status::TooLarge;
        case Inflated::Status::NoMemory:
            return Status::NoMemory;
    }
    return Status::Damaged;
}

// The bytes up to the next NUL of `rest`, which are taken off with it; false when none is left.
bool TakeField(std::string_view& rest, std::string& field) {
    const std::size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) return false;
    field = std::string(rest.substr(0, nul));
    rest.remove_prefix(nul + 1);
    return true;
}

bool TakeByte(std::string_view& rest, unsigned& byte) {
    if (rest.empty()) return false;
    byte = static_cast<unsigned char>(rest.front());
    rest.remove_prefix(1);
    return true;
}

// `budget`: what the file's compressed texts before this one left of kMaxInflatedPerFile.
void ReadText(std::string_view rest, bool compressed, TextChunk& entry, std::size_t& budget) {
    if (!compressed) {
        entry.text = std::string(rest);
        return;
    }
    const std::size_t ceiling = std::min(kMaxInflatedSize, budget);
    Expected inflated = ReferenceInflate(rest, ceiling);
    entry.status = ChunkStatus(inflated.status);
    entry.pastFileBudget = entry.status == Status::TooLarge && ceiling < kMaxInflatedSize;
    if (entry.status == Status::Ok) budget -= inflated.bytes.size();
    entry.text = std::move(inflated.bytes);
}

TextChunk Damaged(TextChunk entry) {
    entry.status = Status::Damaged;
    return entry;
}

TextChunk ExpectedChunk(TextKind kind, const rawpng::RawChunk& chunk, std::size_t& budget) {
    TextChunk entry;
    entry.kind = kind;
    entry.compressed = kind == TextKind::zTXt;
    std::string_view rest = chunk.data;
    const bool hasKeyword = TakeField(rest, entry.keyword);
    if (chunk.storedCRC != rawpng::ChunkCRC(chunk.type, chunk.data) || !hasKeyword)
        return Damaged(entry);
    unsigned flag = 0;
    unsigned method = 0;
    switch (kind) {
        case TextKind::tEXt:
            ReadText(rest, false, entry, budget);
            return entry;
        case TextKind::zTXt:
            if (!TakeByte(rest, method) || method != 0) return Damaged(entry);
            ReadText(rest, true, entry, budget);
            return entry;
        case TextKind::iTXt:
            if (!TakeByte(rest, flag) || flag > 1) return Damaged(entry);
            entry.compressed = flag == 1;
            if (!TakeByte(rest, method) || (entry.compressed && method != 0)) return Damaged(entry);
            {
                std::string language;
                std::string translated;
                if (!TakeField(rest, language) || !TakeField(rest, translated))
                    return Damaged(entry);
                entry.hasLanguage = true;
                entry.language = language;
                entry.translatedKeyword = translated;
            }
            ReadText(rest, entry.compressed, entry, budget);
            return entry;
    }
    return entry;
}

bool TextKindOf(std::string_view type, TextKind& kind) {
    for (const TextKind candidate : {TextKind::tEXt, TextKind::zTXt, TextKind::iTXt}) {
        if (type == KindName(candidate)) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

void CheckSame(const TextChunk& got, const TextChunk& expected, long index) {
    if (got.kind != expected.kind) Fail("chunk of another kind", index);
    if (got.status != expected.status) Fail("chunk read with another status", index);
    if (got.pastFileBudget != expected.pastFileBudget) Fail("file's budget judged apart", index);
    if (got.keyword != expected.keyword) Fail("keyword differs", index);
    if (got.status == Status::Damaged) {
        if (got.fault.kind == TextFaultKind::None) Fail("damaged without a reason", index);
        return;
    }
    if (got.compressed != expected.compressed) Fail("compression differs", index);
    if (got.hasLanguage != expected.hasLanguage || got.language != expected.language ||
        got.translatedKeyword != expected.translatedKeyword)
        Fail("iTXt fields differ", index);
    if (got.status == Status::Ok && got.text != expected.text) Fail("text differs", index);
}

void CheckChunks(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<rawpng::RawChunk> chunks;
    const bool framed = rawpng::SplitChunks(bytes, chunks);  // keeps the chunks that fit
    std::vector<TextChunk> expected;
    std::size_t budget = kMaxInflatedPerFile;
    for (const rawpng::RawChunk& chunk : chunks) {
        TextKind kind;
        if (TextKindOf(chunk.type, kind)) expected.push_back(ExpectedChunk(kind, chunk, budget));
    }

    std::size_t visited = 0;
    const InflateWatch watch;
    ForEachTextChunk(ChunkWalk(data, size), [&](const TextChunk& chunk) {
        if (visited >= expected.size()) Fail("more text chunks than the file holds");
        CheckSame(chunk, expected[visited], static_cast<long>(visited));
        ++visited;
    });
    if (visited != expected.size()) Fail("text chunks left out", static_cast<long>(visited));
    if (watch.MostProduced() > kMaxInflatedSize + 1)
        Fail("a chunk inflated past the ceiling", static_cast<long>(watch.MostProduced()));

    const ChunkTrail trail = ReadChunkTrail(ChunkWalk(data, size));
    if (trail.Framed() != framed) Fail("framing fault disagrees with the chunks");
}

// zlib's and the inflater's own state, the block it inflates into and the text held twice
// while its buffer grows: what inflating may hold beyond three times the ceiling.
constexpr std::size_t kInflateOverhead = 192 << 10;

void CheckInflate(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    const std::size_t ceiling = std::size_t{data[size - 2]} << 8 | data[size - 1];
    const std::string_view stream(reinterpret_cast<const char*>(data), size - 2);
    const Expected expected = ReferenceInflate(stream, ceiling);

    Inflated got;
    std::size_t peak = 0;
    std::uint64_t produced = 0;
    {
        const InflateWatch watch;
        const HeapPeak heap;
        got = InflateStream(data, size - 2, ceiling);
        peak = heap.Peak();
        produced = watch.MostProduced();
    }
    if (produced > ceiling + 1) Fail("zlib produced past the ceiling", static_cast<long>(produced));
    if (peak > 3 * ceiling + kInflateOverhead)
        Fail("inflating held too much", static_cast<long>(peak));
    if (got.status != expected.status)
        Fail("inflate outcome differs", static_cast<long>(got.status));
    if (got.status == Inflated::Status::Ok && got.bytes != expected.bytes)
        Fail("inflated bytes differ");
    if (got.status == Inflated::Status::Damaged && got.fault.kind == TextFaultKind::None)
        Fail("damaged stream without a reason");
    if (got.status != Inflated::Status::Ok && !got.bytes.empty())
        Fail("bytes kept from a stream that failed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckChunks(data, size);
    CheckInflate(data, size);
    return 0;
}
