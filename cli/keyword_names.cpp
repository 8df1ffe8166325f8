#include "cli/keyword_names.h"

#include "png/keyword_table.h"

namespace cli {
namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal but for ASCII case, where a space of the keyword may also be left out in the typed name.
bool Matches(std::string_view typed, std::string_view keyword) {
    std::size_t at = 0;
    for (const char k : keyword) {
        if (at < typed.size() && AsciiLower(typed[at]) == AsciiLower(k)) {
            ++at;
        } else if (k != ' ') {
            return false;
        }
    }
    return at == typed.size();
}

}  // namespace

int SlotOfTypedKeyword(std::string_view typed) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (Matches(typed, KeywordTable[slot])) return slot;
    return -1;
}

std::string KeywordList() {
    std::string list;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot > 0) list += ", ";
        list += KeywordTable[slot];
    }
    return list;
}

}  // namespace cli
