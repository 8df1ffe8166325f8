/*
 * Converts between UTF-8 and UTF-16 without stopping at malformed input, and makes text fit to
 * show to a person. Validation and decoding rest on the same strict decoder of one sequence, which
 * reports a bad one as length 0: validation stops there, while decoding carries the byte and goes
 * on. The display side turns carried bytes and direction controls into visible escapes.
 */
#include "platform/utf8.h"

#include "platform/carried_byte.h"
#include "platform/codec_loops.h"
#include "platform/utf16.h"

namespace platform::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence `lead` starts; 0 for a byte that starts none. 0xC0, 0xC1 and
// 0xF5-0xFF can only begin overlong or out-of-range sequences.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The second byte is narrower after some leads: that is where overlong forms, UTF-16
// surrogates and code points past U+10FFFF would be.
bool IsValidSecondByte(unsigned char lead, unsigned char byte) {
    switch (lead) {
        case 0xE0:
            return byte >= 0xA0 && byte <= 0xBF;
        case 0xED:
            return byte >= 0x80 && byte <= 0x9F;
        case 0xF0:
            return byte >= 0x90 && byte <= 0xBF;
        case 0xF4:
            return byte >= 0x80 && byte <= 0x8F;
        default:
            return IsContinuation(byte);
    }
}

struct DecodedCharacter {
    char32_t code;
    std::size_t length;  // 0 when the bytes at the index are not a valid sequence
};

DecodedCharacter DecodeAt(std::string_view bytes, std::size_t index) {
    const auto lead = static_cast<unsigned char>(bytes[index]);
    const std::size_t length = SequenceLength(lead);
    // Checked before the loop, so the reads of later bytes stay inside the text; a sequence cut
    // off by the end counts as invalid.
    if (length == 0 || index + length > bytes.size()) return {0, 0};
    if (length == 1) return {lead, 1};
    // The shift leaves only the lead's payload bits: 0x0F for three bytes. E2 82 AC thus gives
    // 0x2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[index + i]);
        const bool valid = i == 1 ? IsValidSecondByte(lead, byte) : IsContinuation(byte);
        if (!valid) return {0, 0};
        code = (code << 6) | (byte & 0x3F);
    }
    return {code, length};
}

// The character at `index`, or the carried unit of its byte. Only the first byte is carried: the
// next one may start a valid sequence.
Decoded DecodeOrCarry(std::string_view bytes, std::size_t index) {
    const DecodedCharacter decoded = DecodeAt(bytes, index);
    // With E2 82 41, E2 is carried alone, then 82 is too, and 41 still decodes as the letter A.
    if (decoded.length == 0) return {CarryByte(static_cast<unsigned char>(bytes[index])), 1};
    return {decoded.code, decoded.length};
}

void AppendEscapedByte(unsigned char byte, std::string& out) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

}  // namespace

// The limits follow the payload of each form: 7, 11, 16 and 21 bits. U+00E9 takes two bytes, C3
// A9.
void AppendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsValid(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = DecodeAt(utf8, i).length;
        if (length == 0) return false;
        // A valid length is at least 1, so the loop moves on each time.
        i += length;
    }
    return true;
}

std::u16string ToUtf16(std::string_view utf8) {
    return DecodeCharacters(utf8, DecodeOrCarry);
}

std::string ToDisplayUtf8(std::u16string_view text) {
    std::string out;
    // A guess, not a limit: a pair needs four bytes for two units, but a carried byte needs four
    // for one, and the string then grows.
    out.reserve(text.size() * 3);
    for (std::size_t index = 0; index < text.size();) {
        const char32_t character = utf16::ReadCharacter(text, index);
        // Asked before the surrogate test: a carried byte is itself an unpaired surrogate and
        // would otherwise end as U+FFFD, its value lost.
        if (IsCarriedByte(character)) {
            AppendEscapedByte(CarriedByteValue(character), out);
        } else {
            AppendUtf8(utf16::IsSurrogate(character) ? kReplacement : character, out);
        }
    }
    return out;
}

bool IsBidiControl(char32_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

std::u16string WithBidiControlsShown(std::u16string_view name) {
    constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
    std::u16string shown;
    shown.reserve(name.size());
    // Single units are enough: these controls all lie below U+10000 and outside the surrogates, so
    // the halves of a pair pass unchanged.
    for (const char16_t unit : name) {
        if (!IsBidiControl(unit)) {
            shown += unit;
            continue;
        }
        // U+202E becomes the bytes E2 80 AE and is shown as \xE2\x80\xAE, twelve characters.
        std::string bytes;
        AppendUtf8(unit, bytes);
        for (const char byte : bytes) {
            // Where char is signed, these bytes are negative, and without the cast the shift would
            // index before the digits.
            const auto value = static_cast<unsigned char>(byte);
            shown += u"\\x";
            shown += kHexDigits[value >> 4];
            shown += kHexDigits[value & 0xF];
        }
    }
    return shown;
}

}  // namespace platform::utf8
