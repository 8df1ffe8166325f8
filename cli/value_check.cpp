#include "cli/value_check.h"

#include "platform/carried_byte.h"
#include "platform/utf8.h"
#include "png/keyword_table.h"

namespace cli {
namespace {

// The decoder carries every byte that is not part of a valid sequence as one unit, and valid
// UTF-8 cannot spell such a unit itself (surrogates are refused), so the first carried unit
// is the first offending byte. It is given as itself: the line that quotes it shows it as \xNN.
std::string FirstInvalidByte(const std::string& text) {
    const std::u16string units = platform::utf8::ToUtf16(text);
    const std::size_t index = platform::FindCarriedByte(units);
    if (index == std::u16string::npos) return {};
    return std::string(1, static_cast<char>(platform::CarriedByteValue(units[index])));
}

}  // namespace

std::string CheckUtf8Values(const std::vector<Assignment>& assignments) {
    for (std::size_t index = 0; index < assignments.size(); ++index) {
        const Assignment& assignment = assignments[index];
        bool replaced = false;  // by a later --set of the same keyword
        for (std::size_t later = index + 1; later < assignments.size(); ++later)
            replaced = replaced || (assignments[later].slot == assignment.slot &&
                                    assignments[later].keyword == assignment.keyword);
        if (replaced) continue;
        const std::string byte = FirstInvalidByte(assignment.text);
        const std::string keyword =
            assignment.slot >= 0 ? std::string(KeywordTable[assignment.slot]) : assignment.keyword;
        if (!byte.empty()) return keyword + ": byte " + byte + " is not valid UTF-8";
    }
    return {};
}

}  // namespace cli
