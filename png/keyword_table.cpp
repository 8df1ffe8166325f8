/*
 * Maps a keyword to its slot by a linear search of the table, whose order fixes the slot numbers;
 * both searches compare case and spaces exactly.
 */
#include "png/keyword_table.h"

#include <cstring>

const char* const KeywordTable[kSlotCount] = {
    "Title",      "Author",  "Copyright", "Creation Time", "Software",
    "Disclaimer", "Warning", "Source",    "Comment",       "Description",
};

int FindManagedSlot(const std::uint8_t* data, std::size_t length) {
    const void* nul = std::memchr(data, 0, length);
    if (nul == nullptr) return -1;
    const std::size_t keywordLength = static_cast<const std::uint8_t*>(nul) - data;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Equal lengths are required first: "Titles" does not match "Title", and memcmp stays
        // inside both strings.
        if (std::strlen(KeywordTable[slot]) == keywordLength &&
            std::memcmp(KeywordTable[slot], data, keywordLength) == 0)
            return slot;
    }
    return -1;
}

int FindSlotByKeyword(const char* keyword) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (std::strcmp(KeywordTable[slot], keyword) == 0) return slot;
    return -1;
}
