#include "cli/value_check.h"

#include <array>

#include "platform/carried_byte.h"
#include "platform/utf8.h"
#include "png/keyword_table.h"

namespace cli {
namespace {

// The decoder carries every byte that is not part of a valid sequence as one unit, and valid
// UTF-8 cannot spell such a unit itself (surrogates are refused), so the first carried unit
// is the first offending byte.
std::string FirstInvalidByte(const std::string& text) {
    const std::u16string units = platform::utf8::ToUtf16(text);
    const std::size_t index = platform::FindCarriedByte(units);
    if (index == std::u16string::npos) return {};
    return platform::utf8::ToDisplayUtf8(units.substr(index, 1));
}

}  // namespace

std::string CheckUtf8Values(const std::vector<Assignment>& assignments) {
    std::array<std::size_t, kSlotCount> last{};
    for (std::size_t index = 0; index < assignments.size(); ++index)
        last[assignments[index].slot] = index;
    for (std::size_t index = 0; index < assignments.size(); ++index) {
        if (last[assignments[index].slot] != index) continue;  // replaced by a later --set
        const std::string byte = FirstInvalidByte(assignments[index].text);
        if (!byte.empty())
            return std::string(KeywordTable[assignments[index].slot]) + ": byte " + byte +
                   " is not valid UTF-8";
    }
    return {};
}

}  // namespace cli
