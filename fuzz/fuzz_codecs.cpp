// The codecs and the \xNN escapes on any bytes, read once as bytes and once as UTF-16 units
// (pairs of bytes, low byte first). What must hold:
//   - code page 932: decoding then encoding gives the same bytes, undecodable bytes carried,
//     but for a character with two pairs, which gets its preferred one; a text without carried
//     bytes that encodes decodes back to itself (a few JIS forms as their Windows characters);
//     one that does not encode names a character it holds;
//   - UTF-8: valid exactly when no byte is carried, and then written back byte for byte; a file
//     name escaped for JSON and read back is the same bytes;
//   - escapes: a text escaped for JSON and read back is the same text, whether it came from a
//     file's bytes or is any UTF-16 (where a surrogate without its pair, which UTF-8 cannot
//     hold, becomes U+FFFD);
//   - the texts' UTF-8 and Latin-1: decoding then encoding gives the same bytes, and the text
//     decodes whole exactly when no byte is carried; UTF-16 without carried bytes either
//     encodes into bytes that decode back to it, or is refused naming the character at the
//     index given (carried bytes that were never decoded together may join into a character).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/byte_escapes.h"
#include "cli/text_display.h"
#include "platform/carried_byte.h"
#include "platform/cp932.h"
#include "platform/utf16.h"
#include "platform/utf8.h"
#include "texts/text_encoding.h"

namespace {

namespace cp932 = platform::cp932;
namespace utf8 = platform::utf8;

[[noreturn]] void Fail(const char* what, std::size_t at = 0) {
    std::fprintf(stderr, "fuzz_codecs: %s (%zu)\n", what, at);
    __builtin_trap();
}

using platform::IsCarriedByte;
using platform::utf16::IsHighSurrogate;
using platform::utf16::IsSurrogate;
using platform::utf16::PairAt;

bool HoldsCarriedByte(std::u16string_view units) {
    return platform::FindCarriedByte(units) != std::u16string_view::npos;
}

// The text as UTF-8 can hold it: a surrogate without its pair becomes U+FFFD unless it
// carries a byte.
std::u16string Storable(std::u16string_view units) {
    std::u16string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (PairAt(units, i)) {
            out += unit;
            out += units[++i];
        } else if (IsSurrogate(unit) && !IsCarriedByte(unit)) {
            out += u'\xFFFD';
        } else {
            out += unit;
        }
    }
    return out;
}

// The character at `index`, joining a surrogate pair.
char32_t CharacterAt(std::u16string_view units, std::size_t index) {
    return platform::utf16::ReadCharacter(units, index);
}

// Pairs that decode to a character that has another pair, which encoding prefers: NEC row 13
// copies of JIS symbols, the NEC-selected IBM extensions, and IBM copies of JIS or NEC row 13.
bool IsDuplicatePair(unsigned pair) {
    constexpr unsigned kRanges[][2] = {{0x8790, 0x8792}, {0x8795, 0x8797}, {0x879A, 0x879C},
                                       {0xED40, 0xEEFC}, {0xFA4A, 0xFA54}, {0xFA58, 0xFA5B}};
    for (const auto& range : kRanges)
        if (pair >= range[0] && pair <= range[1]) return true;
    return false;
}

// The bytes of one character decoded at `at`: two for a lead byte whose pair decodes.
std::size_t CharacterBytes(std::string_view bytes, std::size_t at) {
    if (at + 1 >= bytes.size() || !cp932::IsLeadByte(static_cast<unsigned char>(bytes[at])))
        return 1;
    const std::u16string pair = cp932::Decode(bytes.substr(at, 2));
    return pair.size() == 1 && !IsCarriedByte(pair[0]) ? 2 : 1;
}

// Encoding what was decoded gives the bytes back, but for a duplicate pair, which becomes the
// preferred pair of its character. The text read from them again is the same, unless a lead
// byte that did not decode stands before such a pair: it may start a pair with the new bytes.
void CheckCp932Bytes(std::string_view bytes) {
    const std::u16string decoded = cp932::Decode(bytes);
    const platform::EncodedText encoded = cp932::Encode(decoded);
    if (!encoded.ok) Fail("decoded bytes do not encode", encoded.badIndex);
    if (encoded.bytes.size() != bytes.size()) Fail("code page 932 gives other bytes back");
    const auto byte = [&bytes](std::size_t at) {
        return unsigned{static_cast<unsigned char>(bytes[at])};
    };
    bool joinable = false;
    for (std::size_t at = 0, last = 1; at < bytes.size(); at += last) {
        const bool afterLoneLead = at > 0 && last == 1 && cp932::IsLeadByte(byte(at - 1));
        last = CharacterBytes(bytes, at);
        if (bytes.compare(at, last, encoded.bytes, at, last) == 0) continue;
        if (last != 2 || !IsDuplicatePair(byte(at) << 8 | byte(at + 1)))
            Fail("code page 932 does not give its bytes back", at);
        joinable = joinable || afterLoneLead;
    }
    if (!joinable && cp932::Decode(encoded.bytes) != decoded)
        Fail("code page 932 gives another text back");
}

// Text from outside Windows may hold the JIS X 0208 forms of a few symbols: they encode to the
// pair of the Windows character, which is what decoding gives back.
std::u16string AsWindowsForms(std::u16string_view units) {
    constexpr char16_t kForms[][2] = {{0x301C, 0xFF5E}, {0x2016, 0x2225}, {0x2212, 0xFF0D},
                                      {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2},
                                      {0x2014, 0x2015}};
    std::u16string out(units);
    for (char16_t& unit : out)
        for (const auto& form : kForms)
            if (unit == form[0]) unit = form[1];
    return out;
}

void CheckCp932Units(std::u16string_view units) {
    const platform::EncodedText encoded = cp932::Encode(units);
    if (!encoded.ok) {
        if (encoded.badIndex >= units.size()) Fail("refused character out of the text");
        if (CharacterAt(units, encoded.badIndex) != encoded.badChar)
            Fail("refused character is not the one at its index", encoded.badIndex);
        return;
    }
    // A carried byte may join the next character's bytes into another character.
    if (!HoldsCarriedByte(units) && cp932::Decode(encoded.bytes) != AsWindowsForms(units))
        Fail("an encoded text decodes to another text");
}

void CheckUtf8(std::string_view bytes) {
    const std::u16string decoded = utf8::ToUtf16(bytes);
    if (utf8::IsValid(bytes) == HoldsCarriedByte(decoded))
        Fail("validity disagrees with the bytes carried");
    if (!HoldsCarriedByte(decoded) && utf8::ToDisplayUtf8(decoded) != bytes)
        Fail("valid UTF-8 is not written back as it was");
    if (cli::UnescapedBytes(cli::Utf8Name(bytes)) != bytes)
        Fail("a file name does not read back from its JSON form");
}

void CheckEscapes(std::string_view bytes, std::u16string_view units) {
    // A stored text as show --json writes it and set --json reads it.
    const std::u16string text = cp932::Decode(bytes);
    const std::u16string back = cli::UnescapedUtf16(utf8::ToUtf16(cli::EscapedUtf8(text)));
    if (back != text) Fail("a decoded text does not read back from its escaped form");
    const platform::EncodedText encoded = cp932::Encode(back);
    if (!encoded.ok || encoded.bytes != cp932::Encode(text).bytes)
        Fail("escaped text does not give the text's bytes back");

    const std::string escaped = cli::EscapedUtf8(units);
    if (!utf8::IsValid(escaped)) Fail("escaped text is not UTF-8");
    if (cli::UnescapedUtf16(utf8::ToUtf16(escaped)) != Storable(units))
        Fail("a text does not read back from its escaped form");
}

void CheckTextEncodings(std::string_view bytes, std::u16string_view units) {
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Latin1}) {
        const std::u16string decoded = DecodeText(encoding, bytes);
        const EncodedText back = EncodeText(encoding, decoded);
        if (!back.ok || back.bytes != bytes)
            Fail("decoded bytes do not encode back", back.badIndex);
        if (DecodesWhole(encoding, bytes) == HoldsCarriedByte(decoded))
            Fail("a text decodes whole though a byte is carried, or the other way round");
        const EncodedText encoded = EncodeText(encoding, units);
        if (encoded.ok) {
            if (!HoldsCarriedByte(units) && DecodeText(encoding, encoded.bytes) != units)
                Fail("encoded text does not decode back to itself");
            continue;
        }
        if (encoded.badIndex >= units.size())
            Fail("a refusal names no character", encoded.badIndex);
        const char16_t first = units[encoded.badIndex];
        const bool named =
            encoded.badChar == first || (IsHighSurrogate(first) && encoded.badChar >= 0x10000);
        if (!named) Fail("a refusal names another character than the one at its index");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    CheckCp932Bytes(bytes);
    CheckCp932Units(units);
    CheckUtf8(bytes);
    CheckEscapes(bytes, units);
    CheckTextEncodings(bytes, units);
    return 0;
}
