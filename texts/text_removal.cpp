#include "texts/text_removal.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "platform/utf8.h"
#include "png/chunk_roles.h"
#include "png/text_kind.h"
#include "texts/keyword_rules.h"

namespace {

// The keyword of a text chunk, or none when it does not end inside the chunk (or the walk
// holds no data for the chunk).
std::optional<std::string> KeywordOf(const Chunk& chunk) {
    if (chunk.data == nullptr) return std::nullopt;
    const void* nul = std::memchr(chunk.data, 0, chunk.length);
    if (nul == nullptr) return std::nullopt;
    const auto* end = static_cast<const std::uint8_t*>(nul);
    return std::string(reinterpret_cast<const char*>(chunk.data), end - chunk.data);
}

// The typed UTF-8 keyword in Latin-1, or none when it holds a character Latin-1 lacks or is
// not UTF-8.
std::optional<std::string> Latin1Form(const std::string& typed) {
    if (!platform::utf8::IsValid(typed)) return std::nullopt;
    std::string latin1;
    for (const char16_t unit : platform::utf8::ToUtf16(typed)) {
        if (unit > 0xFF) return std::nullopt;
        latin1 += static_cast<char>(unit);
    }
    return latin1;
}

bool NamedIn(const std::string& keyword, const std::vector<std::string>& typed) {
    for (const std::string& name : typed)
        if (KeywordIs(keyword, name)) return true;
    return false;
}

bool NamedByRemoval(const std::string& keyword, const TextRemoval& removal) {
    return NamedIn(keyword, removal.keywords);
}

// Whether the removal takes every text chunk of this keyword (none when no keyword ends in it).
bool TakesEveryText(const std::optional<std::string>& keyword, const TextRemoval& removal) {
    if (removal.texts) return true;
    return removal.strip && !(keyword && NamedIn(*keyword, removal.keep));
}

// A chunk that is not a text which the removal takes: by its type, as content credentials, or
// as metadata a strip takes. Only ancillary chunks are ever taken.
bool TakesChunk(const Chunk& chunk, const TextRemoval& removal) {
    if (!IsAncillary(chunk.type)) return false;
    if (removal.strip && RoleOf(chunk.type) == ChunkRole::Metadata) return true;
    if (removal.credentials && chunk.Is("caBX")) return true;
    for (const std::string& type : removal.chunkTypes)
        if (type.size() == 4 && chunk.Is(type.c_str())) return true;
    return false;
}

// Each typed keyword, once, with whether it matched and the stored keywords that differ from
// it only in case.
class KeywordMatches {
  public:
    explicit KeywordMatches(const std::vector<std::string>& typed) {
        for (const std::string& keyword : typed) {
            bool seen = false;
            for (const Entry& entry : entries_) seen = seen || entry.typed == keyword;
            if (!seen) entries_.push_back({keyword, Latin1Form(keyword), false, {}});
        }
    }
    void Meet(const std::string& stored) {
        for (Entry& entry : entries_) {
            if (KeywordIs(stored, entry.typed)) {
                entry.matched = true;
            } else if (EqualIgnoringCase(stored, entry.latin1.value_or(entry.typed))) {
                bool noted = false;
                for (const std::string& variant : entry.variants)
                    noted = noted || variant == stored;
                if (!noted) entry.variants.push_back(stored);
            }
        }
    }
    std::vector<UnmatchedKeyword> Unmatched() const {
        std::vector<UnmatchedKeyword> unmatched;
        for (const Entry& entry : entries_)
            if (!entry.matched) unmatched.push_back({entry.typed, entry.variants});
        return unmatched;
    }

  private:
    struct Entry {
        std::string typed;
        std::optional<std::string> latin1;
        bool matched;
        std::vector<std::string> variants;
    };
    std::vector<Entry> entries_;
};

// A chunk of unknown type that a removal by type could take (an unknown critical chunk, or one
// whose type is no name, could not be named).
bool IsRemovableUnknown(const Chunk& chunk) {
    return RoleOf(chunk.type) == ChunkRole::Unknown &&
           RemovableType(std::string(reinterpret_cast<const char*>(chunk.type), 4)) ==
               TypeRemoval::Removable;
}

// Each type once, in the order first met: a file may hold thousands of types.
void NoteUnknown(const Chunk& chunk, std::unordered_set<std::string>& seen,
                 std::vector<std::string>& types) {
    std::string type(reinterpret_cast<const char*>(chunk.type), 4);
    if (seen.insert(type).second) types.push_back(std::move(type));
}

// At most the chunks a strip takes: every text and metadata chunk.
std::size_t StripCandidates(ChunkWalk walk) {
    std::size_t count = 0;
    Chunk chunk;
    while (walk.Next(chunk)) {
        const ChunkRole role = RoleOf(chunk.type);
        if (role == ChunkRole::Text || role == ChunkRole::Metadata) ++count;
    }
    return count;
}

}  // namespace

TypeRemoval RemovableType(const std::string& type) {
    if (type.size() != 4) return TypeRemoval::NotAType;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(type.data());
    if (!IsChunkTypeName(bytes)) return TypeRemoval::NotAType;
    if (!IsAncillary(bytes)) return TypeRemoval::Critical;
    if (IsTextChunkType(bytes)) return TypeRemoval::Text;
    return TypeRemoval::Removable;
}

bool KeywordIs(const std::string& stored, const std::string& typed) {
    if (stored == typed) return true;
    const std::optional<std::string> latin1 = Latin1Form(typed);
    return latin1 && stored == *latin1;
}

std::optional<std::string> KeptAndRemoved(const TextRemoval& removal) {
    for (const std::string& kept : removal.keep) {
        const std::optional<std::string> stored = Latin1Form(kept);
        for (const std::string& removed : removal.keywords)
            if (KeywordIs(kept, removed) || (stored && KeywordIs(*stored, removed))) return kept;
    }
    return std::nullopt;
}

RemovalPlan PlanRemoval(ChunkWalk walk, const TextRemoval& removal) {
    RemovalPlan plan;
    // Room for a strip's chunks at once: a strip of a million small texts would otherwise hold
    // its list one and a half times while it grows. Other removals take few chunks.
    if (removal.strip) plan.chunks.reserve(StripCandidates(walk));
    for (int slot = 0; slot < kSlotCount; ++slot)
        plan.slotsRemoved[slot] = TakesEveryText(std::string(KeywordTable[slot]), removal);
    KeywordMatches matches(removal.keywords);
    KeywordMatches kept(removal.strip ? removal.keep : std::vector<std::string>());
    std::unordered_set<std::string> unknownSeen;
    Chunk chunk;
    while (walk.Next(chunk)) {
        if (!IsTextChunkType(chunk.type)) {
            if (TakesChunk(chunk, removal)) {
                plan.takesAny = true;
                plan.chunks.push_back(chunk.offset);
            } else if (removal.strip && IsRemovableUnknown(chunk)) {
                NoteUnknown(chunk, unknownSeen, plan.unknownKept);
            }
            continue;
        }
        const std::optional<std::string> keyword = KeywordOf(chunk);
        if (keyword) matches.Meet(*keyword);
        if (keyword) kept.Meet(*keyword);
        const bool named = keyword && NamedByRemoval(*keyword, removal);
        if (!TakesEveryText(keyword, removal) && !named) continue;
        plan.takesAny = true;
        // A managed tEXt chunk goes through its slot: the writer never keeps one.
        const int slot = ManagedSlot(chunk);
        if (slot >= 0) {
            plan.slotsRemoved[slot] = true;
        } else {
            plan.chunks.push_back(chunk.offset);
        }
    }
    // A keyword of the ten that the file lacks in tEXt is still removed: nothing to write.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (NamedByRemoval(KeywordTable[slot], removal)) plan.slotsRemoved[slot] = true;
    plan.unmatched = matches.Unmatched();
    plan.keepUnmatched = kept.Unmatched();
    return plan;
}

bool KeepsCredentials(ChunkWalk walk, const RemovalPlan& plan) {
    Chunk chunk;
    while (walk.Next(chunk))
        if (chunk.Is("caBX") &&
            !std::binary_search(plan.chunks.begin(), plan.chunks.end(), chunk.offset))
            return true;
    return false;
}

void ApplyRemoval(const RemovalPlan& plan, SlotChanges& changes) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (plan.slotsRemoved[slot] && changes[slot].action != SlotAction::Set)
            changes[slot] = {SlotAction::Remove, std::string()};
}

void ApplyRemoval(const RemovalPlan& plan, TextRecords& records) {
    for (const std::uint64_t offset : plan.chunks) records.DropChunk(offset);
}
