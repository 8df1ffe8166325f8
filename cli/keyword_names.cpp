#include "cli/keyword_names.h"

#include <algorithm>
#include <vector>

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

// The edits (a letter put in, left out, changed, or two side by side swapped) from one to the
// other, ignoring ASCII case; short words only.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]);
            d[i][j] =
                std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && AsciiLower(a[i - 1]) == AsciiLower(b[j - 2]) &&
                AsciiLower(a[i - 2]) == AsciiLower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::string NearKeyword(std::string_view typed) {
    if (typed.size() > 20) return std::string();  // far longer than any of the ten
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // One slip in a short keyword, two in a long one: "Content" is no slip for "Comment".
        const std::string_view keyword = KeywordTable[slot];
        const std::size_t near = keyword.size() < 8 ? 1 : 2;
        if (EditDistance(typed, keyword) <= near) return std::string(keyword);
    }
    return std::string();
}

std::string KeywordFaultOf(const std::string& typed) {
    const KeywordCheck check = CheckKeyword(platform::utf8::ToUtf16(typed));
    if (check.Ok()) return std::string();
    return std::string("the keyword ") + FaultWords(check.fault) +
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
