/*
 * Checks a keyword, turns it into Latin-1 bytes and compares two byte strings regardless of case.
 * CheckKeyword returns the first fault it meets. KeywordBytes checks nothing itself, so it relies
 * on that acceptance.
 */
#include "texts/keyword_rules.h"

namespace {

bool IsPrintableLatin1(char16_t unit) {
    return (unit >= 0x20 && unit <= 0x7E) || (unit >= 0xA1 && unit <= 0xFF);
}

}  // namespace

KeywordCheck CheckKeyword(std::u16string_view keyword) {
    if (keyword.empty()) return {KeywordFault::Empty, 0};
    for (std::size_t index = 0; index < keyword.size(); ++index) {
        if (!IsPrintableLatin1(keyword[index])) return {KeywordFault::NotPrintable, index};
        // This runs before the checks of the two ends, so two leading spaces give DoubledSpace at
        // index 1, while a lone space gives LeadingSpace.
        if (index > 0 && keyword[index] == u' ' && keyword[index - 1] == u' ')
            return {KeywordFault::DoubledSpace, index};
    }
    // Counted after the characters: a surrogate pair is refused as not printable first.
    if (keyword.size() > kMaxKeywordLength) return {KeywordFault::TooLong, kMaxKeywordLength};
    if (keyword.front() == u' ') return {KeywordFault::LeadingSpace, 0};
    if (keyword.back() == u' ') return {KeywordFault::TrailingSpace, keyword.size() - 1};
    return {};
}

std::string KeywordBytes(std::u16string_view keyword) {
    std::string bytes;
    bytes.reserve(keyword.size());
    // The mask drops the high byte: U+00E9 becomes 0xE9, but U+0141 would become 'A' (0x41).
    for (const char16_t unit : keyword) bytes += static_cast<char>(unit & 0xFF);
    return bytes;
}

namespace {

// Upper-case letters of Latin-1 (PNG's keyword encoding) as lower-case ones.
char FoldCase(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // 0xD7 is the multiplication sign amid the letters; folded, it would equal 0xF7, the division
    // sign.
    const bool upper =
        (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7);
    return upper ? static_cast<char>(byte + 0x20) : c;
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t index = 0; index < a.size(); ++index)
        if (FoldCase(a[index]) != FoldCase(b[index])) return false;
    return true;
}
