// How the chunk a slot's record is written as lies out: keyword, NUL, for an iTXt the fields an
// uncompressed one holds, then the stored text. The writer and the streamed writer share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "png/keyword_table.h"
#include "png/text_kind.h"
#include "texts/stored_text.h"

// What an uncompressed iTXt holds between its keyword's NUL and its text: the compression flag
// and method, an empty language tag and an empty translated keyword, each ended by its NUL.
inline constexpr char kInternationalFields[] = {0, 0, 0, 0};

inline std::size_t FieldsSize(TextKind kind) {
    return kind == TextKind::iTXt ? sizeof kInternationalFields : 0;
}

// The length of the chunk's data: keyword, NUL, the iTXt fields and the stored text.
inline std::uint64_t SlotChunkDataLength(int slot, const std::string& text, TextKind kind) {
    return std::strlen(KeywordTable[slot]) + 1 + FieldsSize(kind) + StoredLength(text);
}
