/*
 * Encodes text in a single pass that stops at the first character append refuses, keeping its
 * index and value instead of partial output.
 */
#include "platform/encoded_text.h"

#include "platform/carried_byte.h"
#include "platform/utf16.h"

namespace platform {

EncodedText EncodeCharacters(std::u16string_view text, std::size_t bytesPerUnit,
                             AppendCharacter append) {
    EncodedText result;
    result.bytes.reserve(text.size() * bytesPerUnit);
    for (std::size_t index = 0; index < text.size();) {
        // ReadCharacter moves index past the character, two units for a pair, so the start is
        // saved first for badIndex.
        const std::size_t start = index;
        const char32_t character = utf16::ReadCharacter(text, index);
        if (IsCarriedByte(character)) {
            result.bytes += static_cast<char>(CarriedByteValue(character));
        } else if (!append(character, result.bytes)) {
            result.ok = false;
            result.bytes.clear();
            result.badIndex = start;
            result.badChar = character;
            return result;
        }
    }
    return result;
}

}  // namespace platform
