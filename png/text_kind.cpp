/*
 * Matches chunk types against the names that KindName gives, so that both directions share one
 * spelling, and finds the slot of a managed text.
 */
#include "png/text_kind.h"

#include "png/keyword_table.h"

namespace {

constexpr TextKind kTextKinds[] = {TextKind::tEXt, TextKind::zTXt, TextKind::iTXt};

}  // namespace

const char* KindName(TextKind kind) {
    switch (kind) {
        case TextKind::tEXt:
            return "tEXt";
        case TextKind::zTXt:
            return "zTXt";
        case TextKind::iTXt:
            return "iTXt";
    }
    return "";
}

bool TextKindOf(const std::uint8_t* type, TextKind& kind) {
    for (const TextKind candidate : kTextKinds) {
        if (IsChunkType(type, KindName(candidate))) {
            kind = candidate;
            return true;
        }
    }
    // `kind` is left untouched here, so a caller may read it only after true.
    return false;
}

bool IsTextChunkType(const std::uint8_t* type) {
    TextKind kind;
    return TextKindOf(type, kind);
}

int ManagedSlot(const Chunk& chunk) {
    // Missing data is ruled out before the pointer is passed on.
    if (!chunk.Is("tEXt") || chunk.data == nullptr || chunk.afterEnd) return -1;
    return FindManagedSlot(chunk.data, chunk.length);
}
