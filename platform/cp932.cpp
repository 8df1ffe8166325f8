#include "platform/cp932.h"

#include <algorithm>
#include <iterator>

#include "platform/carried_byte.h"
#include "platform/cp932_table.inc"

namespace platform::cp932 {
namespace {

constexpr char16_t kNoCharacter = 0;
constexpr unsigned char kFirstTrailByte = 0x40;
constexpr unsigned char kLastTrailByte = 0xFC;
constexpr unsigned char kFirstKatakanaByte = 0xA1;
constexpr unsigned char kLastKatakanaByte = 0xDF;
constexpr char16_t kFirstKatakana = 0xFF61;
constexpr char16_t kLastKatakana = 0xFF9F;

bool IsKatakanaByte(unsigned char byte) {
    return byte >= kFirstKatakanaByte && byte <= kLastKatakanaByte;
}

// Rows of the decode table: 0x81-0x9F first, then 0xE0-0xFC.
int DecodeRow(unsigned char lead) {
    // 31 rows come first, so 0x9F gives row 30, 0xE0 row 31 and 0xFC row 59. Bytes between 0xA0
    // and 0xDF would give a wrong or negative row, so callers must check IsLeadByte first.
    constexpr int kRowsBelowE0 = 0x9F - 0x81 + 1;
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + kRowsBelowE0;
}

char16_t DecodePair(unsigned char lead, unsigned char trail) {
    if (trail < kFirstTrailByte || trail > kLastTrailByte) return kNoCharacter;
    return table::kDecode[DecodeRow(lead)][trail - kFirstTrailByte];
}

// 0x80, 0xA0 and 0xFD-0xFF are carried rather than given the private-use or control
// characters some decoders invent for them; so is a lead byte that does not start a pair,
// and its follower is read again on its own.
Decoded DecodeAt(std::string_view bytes, std::size_t index) {
    const auto byte = static_cast<unsigned char>(bytes[index]);
    if (byte < 0x80) return {byte, 1};
    if (IsKatakanaByte(byte)) {
        return {static_cast<char16_t>(kFirstKatakana + (byte - kFirstKatakanaByte)), 1};
    }
    if (IsLeadByte(byte) && index + 1 < bytes.size()) {
        const char16_t unit = DecodePair(byte, static_cast<unsigned char>(bytes[index + 1]));
        if (unit != kNoCharacter) return {unit, 2};
    }
    return {CarryByte(byte), 1};
}

const table::EncodeEntry* FindPair(char32_t character) {
    const auto* end = std::end(table::kEncode);
    // The binary search relies on kEncode being sorted by ascending code.
    const auto* entry = std::lower_bound(
        std::begin(table::kEncode), end, character,
        [](const table::EncodeEntry& e, char32_t c) { return char32_t{e.code} < c; });
    return entry != end && entry->code == character ? entry : nullptr;
}

// Appends the bytes of `character`; false when code page 932 has none for it.
bool AppendEncoded(char32_t character, std::string& out) {
    if (character < 0x80) {
        out += static_cast<char>(character);
        return true;
    }
    if (character >= kFirstKatakana && character <= kLastKatakana) {
        out += static_cast<char>(kFirstKatakanaByte + (character - kFirstKatakana));
        return true;
    }
    const table::EncodeEntry* entry = FindPair(character);
    if (entry == nullptr) return false;
    out += static_cast<char>(entry->bytes >> 8);
    out += static_cast<char>(entry->bytes & 0xFF);
    return true;
}

}  // namespace

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::u16string Decode(std::string_view bytes) {
    return DecodeCharacters(bytes, DecodeAt);
}

EncodedText Encode(std::u16string_view text) {
    return EncodeCharacters(text, 2, AppendEncoded);
}

std::size_t FindReadBackOtherwise(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const table::EncodeEntry* entry = FindPair(text[i]);  // a surrogate finds none
        if (entry != nullptr &&
            DecodePair(static_cast<unsigned char>(entry->bytes >> 8),
                       static_cast<unsigned char>(entry->bytes & 0xFF)) != text[i])
            return i;
    }
    return std::u16string_view::npos;
}

}  // namespace platform::cp932
