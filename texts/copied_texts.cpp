#include "texts/copied_texts.h"

#include <cstring>
#include <new>

#include "png/result_code.h"
#include "png/text_kind.h"

namespace {

// The text of a managed tEXt chunk (after its keyword's NUL) as loading holds it.
std::string LoadedText(const Chunk& chunk) {
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(chunk.data, 0, chunk.length));
    std::string text;
    for (const std::uint8_t* at = nul + 1; at < chunk.data + chunk.length; ++at) {
        if (*at == '\n') text += '\r';
        text += static_cast<char>(*at);
    }
    return text;
}

std::string KeywordOf(const Chunk& chunk) {
    const void* nul = std::memchr(chunk.data, 0, chunk.length);
    if (nul == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(chunk.data),
                       static_cast<const std::uint8_t*>(nul) - chunk.data);
}

}  // namespace

bool CopiedTexts::Empty() const {
    for (const auto& text : ten)
        if (text) return false;
    return others.empty();
}

int CopyTextChunks(ChunkWalk walk, CopiedTexts& copied) {
    copied = CopiedTexts();
    try {
        Chunk chunk;
        while (walk.Next(chunk)) {
            if (!IsTextChunkType(chunk.type) || chunk.data == nullptr) continue;
            // What follows IEND no decoder reads: it is none of the source's texts.
            if (chunk.afterEnd) continue;
            const int slot = ManagedSlot(chunk);
            if (slot >= 0) {
                if (!copied.ten[slot]) copied.ten[slot] = LoadedText(chunk);
                continue;
            }
            const auto* whole = chunk.type - 4;  // the length field before the type
            copied.others.push_back(
                {KeywordOf(chunk),
                 std::string(reinterpret_cast<const char*>(whole), chunk.TotalSize())});
        }
    } catch (const std::bad_alloc&) {
        copied = CopiedTexts();
        return rcNoMemory;
    }
    return rcOK;
}
