/*
 * Searches by whole characters: in D83D DC80, one surrogate pair, the DC80 is stepped over and not
 * reported.
 */
#include "platform/carried_byte.h"

#include "platform/utf16.h"

namespace platform {

std::size_t FindCarriedByte(std::u16string_view units) {
    for (std::size_t index = 0; index < units.size();) {
        const std::size_t start = index;
        if (IsCarriedByte(utf16::ReadCharacter(units, index))) return start;
    }
    return std::u16string_view::npos;
}

}  // namespace platform
