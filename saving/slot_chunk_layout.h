// How the chunk a slot's record is written as lies out: keyword, NUL, for an iTXt the fields an
// uncompressed one holds, then the stored text. The writer and the streamed writer share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "png/keyword_table.h"
#include "png/text_kind.h"
#include "texts/stext_data.h"
#include "texts/stored_text.h"

// What an uncompressed iTXt holds between its keyword's NUL and its text: the compression flag
// and method, the language tag and the translated keyword, each ended by its NUL; nothing for a
// tEXt.
inline std::string ChunkFields(const STextData& record) {
    if (record.Kind != TextKind::iTXt) return std::string();
    std::string fields(2, '\0');
    fields += record.Language;
    fields += '\0';
    fields += record.TranslatedKeyword;
    fields += '\0';
    return fields;
}

// Their size, without making them.
inline std::size_t ChunkFieldsSize(const STextData& record) {
    if (record.Kind != TextKind::iTXt) return 0;
    return 4 + record.Language.size() + record.TranslatedKeyword.size();
}

// The length of the chunk's data: keyword, NUL, the iTXt fields and the stored text.
inline std::uint64_t SlotChunkDataLength(int slot, std::size_t fieldsSize,
                                         const std::string& text) {
    return std::strlen(KeywordTable[slot]) + 1 + fieldsSize + StoredLength(text);
}
