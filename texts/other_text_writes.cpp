#include "texts/other_text_writes.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "platform/carried_byte.h"
#include "platform/utf8.h"
#include "png/bytes.h"
#include "png/crc32.h"
#include "png/deflate.h"
#include "png/keyword_table.h"
#include "png/result_code.h"
#include "png/text_chunks.h"
#include "texts/slot_reading.h"
#include "texts/text_encoding.h"

namespace {

using Action = OtherTextResult::Action;
using Refusal = OtherTextResult::Refusal;

// One keyword to write, its text, and the chunks it stands in.
struct Planned {
    OtherTextResult result;
    std::u16string text;
    std::string keyword;        // Latin-1 bytes
    std::vector<Chunk> chunks;  // in file order, those a removal takes first left out
};

// The keywords of `edits` once each, in the order first given, each with its last text.
std::vector<Planned> Distinct(const std::vector<OtherTextEdit>& edits) {
    std::vector<Planned> planned;
    for (const OtherTextEdit& edit : edits) {
        auto same = std::find_if(planned.begin(), planned.end(), [&](const Planned& entry) {
            return entry.result.keyword == edit.keyword;
        });
        if (same == planned.end()) {
            planned.emplace_back();
            same = planned.end() - 1;
            same->result.keyword = edit.keyword;
        }
        same->text = edit.text;
    }
    return planned;
}

// Refuses what no chunk may hold before the file is looked at.
void CheckEdit(Planned& entry) {
    OtherTextResult& result = entry.result;
    result.keywordCheck = CheckKeyword(result.keyword);
    if (!result.keywordCheck.Ok()) {
        result.refusal = Refusal::BadKeyword;
    } else if (IsTenKeyword(result.keyword)) {
        result.refusal = Refusal::TenKeyword;
    } else if (entry.text.find(u'\0') != std::u16string::npos) {
        result.refusal = Refusal::HoldsNul;
    }
    if (result.refusal != Refusal::None) result.action = Action::Refused;
    if (result.refusal != Refusal::BadKeyword) entry.keyword = KeywordBytes(result.keyword);
}

// The keyword of a text chunk, or none when it does not end inside the chunk.
std::optional<std::string_view> KeywordOf(const Chunk& chunk) {
    if (chunk.data == nullptr) return std::nullopt;
    const void* nul = std::memchr(chunk.data, 0, chunk.length);
    if (nul == nullptr) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(chunk.data),
                            static_cast<const std::uint8_t*>(nul) - chunk.data);
}

void NoteVariant(std::string_view keyword, std::vector<std::string>& variants) {
    for (const std::string& noted : variants)
        if (noted == keyword) return;
    variants.emplace_back(keyword);
}

// Each chunk of the walk to the keyword it stands under, but those the removal takes first;
// the keywords that differ from one edited only in case.
void FindChunks(ChunkWalk walk, const std::vector<std::uint64_t>& droppedFirst,
                std::vector<Planned>& planned) {
    Chunk chunk;
    while (walk.Next(chunk)) {
        if (!IsTextChunkType(chunk.type)) continue;
        if (std::binary_search(droppedFirst.begin(), droppedFirst.end(), chunk.offset)) continue;
        const std::optional<std::string_view> keyword = KeywordOf(chunk);
        if (!keyword) continue;
        for (Planned& entry : planned) {
            if (entry.result.action == Action::Refused) continue;
            if (entry.keyword == *keyword)
                entry.chunks.push_back(chunk);
            else if (EqualIgnoringCase(entry.keyword, *keyword))
                NoteVariant(*keyword, entry.result.caseVariants);
        }
    }
}

// Whether the chunk's text reads as `text`: an iTXt in UTF-8, a tEXt or zTXt in any encoding
// a person may be shown it in.
bool ReadsAs(const TextChunk& stored, const std::u16string& text) {
    if (stored.status != TextChunk::Status::Ok) return false;
    if (stored.kind == TextKind::iTXt) return DecodeText(TextEncoding::Utf8, stored.text) == text;
    for (const TextEncoding encoding :
         {TextEncoding::Latin1, TextEncoding::Utf8, TextEncoding::ShiftJis})
        if (DecodeText(encoding, stored.text) == text) return true;
    return false;
}

// What a new chunk holds besides its keyword.
struct ChunkForm {
    TextKind kind = TextKind::tEXt;
    bool compressed = false;  // iTXt only; a zTXt always is
    std::string language;
    std::string translatedKeyword;
};

// The whole chunk: length, type, keyword, the kind's fields, the text (deflated where the form
// compresses it) and the CRC.
Refusal BuildChunk(const std::string& keyword, const ChunkForm& form, const std::string& text,
                   std::string& chunk) {
    if (text.size() > kMaxChunkLength) return Refusal::TooLarge;
    std::string data = keyword;
    data += '\0';
    if (form.kind == TextKind::zTXt) data += '\0';  // compression method: zlib
    if (form.kind == TextKind::iTXt) {
        data += form.compressed ? '\1' : '\0';
        data += '\0';
        data += form.language;
        data += '\0';
        data += form.translatedKeyword;
        data += '\0';
    }
    const bool deflated = form.kind == TextKind::zTXt || form.compressed;
    if (deflated) {
        std::string stream;
        if (DeflateStream(text, stream) != rcOK) return Refusal::NoMemory;
        data += stream;
    } else {
        data += text;
    }
    if (data.size() > kMaxChunkLength) return Refusal::TooLarge;
    CRCTable table;
    MakeCRCTable(table);
    chunk.assign(8, '\0');
    auto* head = reinterpret_cast<std::uint8_t*>(chunk.data());
    WriteU32BE(head, static_cast<std::uint32_t>(data.size()));
    std::memcpy(head + 4, KindName(form.kind), 4);
    chunk += data;
    std::uint8_t crc[4];
    WriteU32BE(crc, CRC32(table, reinterpret_cast<const std::uint8_t*>(chunk.data()) + 4,
                          4 + data.size()));
    chunk.append(reinterpret_cast<const char*>(crc), 4);
    return Refusal::None;
}

// The text's bytes in the form's encoding; a tEXt or zTXt form whose Latin-1 cannot hold the
// text becomes a UTF-8 iTXt, compressed where the zTXt was. So does one whose Latin-1 bytes
// would read back as UTF-8 (as such texts are shown), which would show another text. A text
// holding bytes no encoding read (typed as \xNN) is no UTF-8, which an iTXt must hold: it goes
// in a tEXt (a zTXt where the form compressed) as Latin-1 with those bytes as they are, where
// that reads back as the text; else no chunk holds it as given (`bytesBeside`). Not ok also for
// half a surrogate pair, which UTF-8 cannot store either.
EncodedText EncodeFor(const std::u16string& text, ChunkForm& form, bool& bytesBeside) {
    bytesBeside = false;
    const bool compressed = form.kind == TextKind::zTXt || form.compressed;
    EncodedText latin1 = EncodeText(TextEncoding::Latin1, text);
    const bool latin1ReadsBack = latin1.ok && AutomaticEncoding(latin1.bytes) != TextEncoding::Utf8;
    if (form.kind != TextKind::iTXt && latin1ReadsBack) return latin1;
    EncodedText utf8 = EncodeText(TextEncoding::Utf8, text);
    if (!utf8.ok || platform::utf8::IsValid(utf8.bytes)) {
        if (form.kind != TextKind::iTXt) {
            form.compressed = compressed;
            form.kind = TextKind::iTXt;
        }
        return utf8;
    }
    if (latin1ReadsBack) {
        form = ChunkForm();
        form.kind = compressed ? TextKind::zTXt : TextKind::tEXt;
        return latin1;
    }
    bytesBeside = true;
    EncodedText refused;
    refused.ok = false;
    refused.badIndex = platform::FindCarriedByte(text);
    return refused;
}

// The form of the chunk rewritten in place of `stored`.
ChunkForm FormOf(const TextChunk& stored) {
    ChunkForm form;
    form.kind = stored.kind;
    if (stored.kind == TextKind::iTXt && stored.hasLanguage) {
        form.compressed = stored.compressed;
        form.language = stored.language;
        form.translatedKeyword = stored.translatedKeyword;
    }
    return form;
}

class Planner {
  public:
    explicit Planner(OtherTextWrites& writes) : writes_(writes) {}

    void Plan(Planned& entry) {
        OtherTextResult& result = entry.result;
        if (result.action == Action::Refused) return;
        if (entry.text.empty()) return Remove(entry);
        if (entry.chunks.empty()) return Add(entry);
        Rewrite(entry);
    }

  private:
    void Remove(Planned& entry) {
        entry.result.action = Action::Removed;
        for (const Chunk& chunk : entry.chunks) Drop(chunk);
        entry.result.copiesDropped = entry.chunks.size();
    }

    void Add(Planned& entry) {
        ChunkForm form;
        bool bytesBeside = false;
        const EncodedText bytes = EncodeFor(entry.text, form, bytesBeside);
        std::string chunk;
        if (!Built(entry, form, bytes, bytesBeside, chunk)) return;
        entry.result.action = Action::Added;
        entry.result.kind = form.kind;
        writes_.added.push_back(std::move(chunk));
        writes_.changesAny = true;
    }

    void Rewrite(Planned& entry) {
        OtherTextResult& result = entry.result;
        const Chunk& first = entry.chunks.front();
        TextKind kind = TextKind::tEXt;
        TextKindOf(first.type, kind);
        const TextChunk stored = ReadTextChunk(kind, first, table_);
        result.wasKind = kind;
        result.offset = first.offset;
        if (ReadsAs(stored, entry.text)) {
            result.action = Action::Unchanged;
            return;
        }
        ChunkForm form = FormOf(stored);
        bool bytesBeside = false;
        const EncodedText bytes = EncodeFor(entry.text, form, bytesBeside);
        std::string chunk;
        if (!Built(entry, form, bytes, bytesBeside, chunk)) return;
        result.action = Action::Rewritten;
        result.kind = form.kind;
        result.kindChanged = form.kind != kind;
        writes_.replaced.push_back({first.offset, std::move(chunk)});
        writes_.changesAny = true;
        for (std::size_t index = 1; index < entry.chunks.size(); ++index) Drop(entry.chunks[index]);
        result.copiesDropped = entry.chunks.size() - 1;
    }

    bool Built(Planned& entry, const ChunkForm& form, const EncodedText& bytes, bool bytesBeside,
               std::string& chunk) {
        if (!bytes.ok) entry.result.badIndex = bytes.badIndex;
        const Refusal refusal = bytes.ok      ? BuildChunk(entry.keyword, form, bytes.bytes, chunk)
                                : bytesBeside ? Refusal::BytesBesideCharacters
                                              : Refusal::Unstorable;
        if (refusal == Refusal::None) return true;
        entry.result.action = Action::Refused;
        entry.result.refusal = refusal;
        return false;
    }

    void Drop(const Chunk& chunk) {
        writes_.dropped.push_back(chunk.offset);
        writes_.changesAny = true;
    }

    OtherTextWrites& writes_;
    CRCTable table_ = MadeTable();

    static CRCTable MadeTable() {
        CRCTable table;
        MakeCRCTable(table);
        return table;
    }
};

}  // namespace

bool OtherTextWrites::Refused() const {
    return std::any_of(results.begin(), results.end(), [](const OtherTextResult& result) {
        return result.action == Action::Refused;
    });
}

bool IsTenKeyword(std::u16string_view keyword) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const char* ten = KeywordTable[slot];
        if (std::strlen(ten) == keyword.size() &&
            std::equal(keyword.begin(), keyword.end(), ten,
                       [](char16_t unit, char c) { return unit == static_cast<char16_t>(c); }))
            return true;
    }
    return false;
}

OtherTextWrites PlanOtherTextWrites(ChunkWalk walk, const std::vector<OtherTextEdit>& edits,
                                    const std::vector<std::uint64_t>& droppedFirst) {
    OtherTextWrites writes;
    try {
        std::vector<Planned> planned = Distinct(edits);
        for (Planned& entry : planned) CheckEdit(entry);
        FindChunks(walk, droppedFirst, planned);
        Planner planner(writes);
        for (Planned& entry : planned) {
            planner.Plan(entry);
            if (entry.result.action != Action::Added) entry.result.caseVariants.clear();
            writes.results.push_back(std::move(entry.result));
        }
    } catch (const std::bad_alloc&) {
        writes = OtherTextWrites();
        OtherTextResult failed;
        failed.action = Action::Refused;
        failed.refusal = Refusal::NoMemory;
        writes.results.push_back(failed);
        return writes;
    }
    std::sort(writes.replaced.begin(), writes.replaced.end(),
              [](const ReplacedChunk& a, const ReplacedChunk& b) { return a.offset < b.offset; });
    std::sort(writes.dropped.begin(), writes.dropped.end());
    return writes;
}

int ApplyOtherTextWrites(OtherTextWrites& writes, TextRecords& records) {
    try {
        for (const std::uint64_t offset : writes.dropped) records.DropChunk(offset);
        for (ReplacedChunk& chunk : writes.replaced) {
            const auto at =
                std::lower_bound(records.replacedChunks.begin(), records.replacedChunks.end(),
                                 chunk.offset, [](const ReplacedChunk& held, std::uint64_t offset) {
                                     return held.offset < offset;
                                 });
            records.replacedChunks.insert(at, std::move(chunk));
        }
        for (std::string& chunk : writes.added) records.addedChunks.push_back(std::move(chunk));
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
    writes.replaced.clear();
    writes.added.clear();
    return rcOK;
}
