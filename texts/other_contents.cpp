/*
 * Gathers the names of what a file holds outside the ten managed texts and joins them into one
 * line. Each chunk of the walk is sorted by its role: texts are named by keyword, metadata and
 * unknown chunks by type, and other roles are passed over. NamesOnce drops repeats while keeping
 * file order.
 */
#include "texts/other_contents.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "png/keyword_table.h"
#include "png/metadata_chunks.h"
#include "png/text_kind.h"

namespace {

constexpr std::size_t kMaxKeyword = 79;

std::u16string Latin1(const std::uint8_t* bytes, std::size_t size) {
    return std::u16string(bytes, bytes + size);
}

std::u16string TextName(const Chunk& chunk) {
    // One byte more than the longest keyword leaves room for its closing NUL, and a long text is
    // not scanned to its end.
    const std::size_t room = std::min<std::size_t>(chunk.length, kMaxKeyword + 1);
    const void* nul = chunk.data == nullptr ? nullptr : std::memchr(chunk.data, 0, room);
    // An empty keyword falls back to the chunk type too, so no name is empty.
    if (nul == nullptr || nul == chunk.data) return Latin1(chunk.type, 4);
    return Latin1(chunk.data, static_cast<const std::uint8_t*>(nul) - chunk.data);
}

std::u16string MetadataName(const Chunk& chunk) {
    std::u16string name = Latin1(chunk.type, 4);
    if (chunk.data == nullptr) return name;
    if (chunk.Is("eXIf") && ReadExifFacts(chunk.data, chunk.length).gps) name += u" (GPS)";
    if (chunk.Is("caBX") && ReadCredentialFacts(chunk.data, chunk.length).manifestStore)
        name += u" (C2PA)";
    return name;
}

// A text chunk of any kind under one of the ten keywords before IEND: the fields read it.
bool HoldsOneOfTheTen(const Chunk& chunk) {
    // A text after IEND does not count as a field's, so it is listed even under one of the ten
    // keywords.
    return chunk.data != nullptr && !chunk.afterEnd &&
           FindManagedSlot(chunk.data, chunk.length) >= 0;
}

// The names in the order first met, each once: a file may hold a hundred thousand keywords.
class NamesOnce {
  public:
    void Add(std::u16string name) {
        if (seen_.insert(name).second) names_.push_back(std::move(name));
    }
    // Moves the list out but leaves `seen_` filled, so it belongs after the last Add.
    std::vector<std::u16string> Take() { return std::move(names_); }

  private:
    std::unordered_set<std::u16string> seen_;
    std::vector<std::u16string> names_;
};

}  // namespace

std::vector<std::u16string> OtherContentNames(ChunkWalk walk) {
    NamesOnce names;
    Chunk chunk;
    while (walk.Next(chunk)) {
        const ChunkRole role = RoleOf(chunk.type);
        if (role == ChunkRole::Text && !HoldsOneOfTheTen(chunk)) names.Add(TextName(chunk));
        if (role == ChunkRole::Metadata || role == ChunkRole::Unknown)
            names.Add(MetadataName(chunk));
    }
    return names.Take();
}

std::u16string OtherContentsLine(const std::vector<std::u16string>& names) {
    std::u16string line;
    for (const std::u16string& name : names) {
        if (!line.empty()) line += u", ";
        line += name;
    }
    return line;
}
