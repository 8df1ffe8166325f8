#include "cli/keyword_names.h"

#include "platform/utf8.h"
#include "png/keyword_table.h"
#include "texts/keyword_rules.h"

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

const char* FaultWords(KeywordFault fault) {
    switch (fault) {
        case KeywordFault::None:
            return "";
        case KeywordFault::Empty:
            return "is empty";
        case KeywordFault::TooLong:
            return "is longer than 79 characters";
        case KeywordFault::NotPrintable:
            return "holds a character that is not printable Latin-1";
        case KeywordFault::LeadingSpace:
            return "starts with a space";
        case KeywordFault::TrailingSpace:
            return "ends with a space";
        case KeywordFault::DoubledSpace:
            return "holds two spaces side by side";
    }
    return "";
}

}  // namespace

std::string KeywordFaultOf(const std::string& typed) {
    const KeywordCheck check = CheckKeyword(platform::utf8::ToUtf16(typed));
    if (check.Ok()) return std::string();
    return "the keyword '" + typed + "' " + FaultWords(check.fault) +
           " (a keyword is 1 to 79 printable Latin-1 characters, with no space at either end "
           "and none doubled)";
}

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
