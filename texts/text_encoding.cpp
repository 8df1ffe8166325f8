#include "texts/text_encoding.h"

#include <cctype>
#include <utility>

#include "platform/cp932.h"
#include "platform/utf8.h"

namespace {

constexpr char16_t kCarryBase = 0xDC00;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
bool IsC1(char32_t code) {
    return code >= 0x80 && code <= 0x9F;
}

bool HoldsCarriedByte(std::u16string_view units) {
    for (std::size_t index = 0; index < units.size(); ++index) {
        if (IsHighSurrogate(units[index]) && index + 1 < units.size() &&
            IsLowSurrogate(units[index + 1])) {
            ++index;  // a character past U+FFFF: its low half carries no byte
        } else if (platform::cp932::IsEscapedByte(units[index])) {
            return true;
        }
    }
    return false;
}

std::u16string DecodeLatin1(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        units += static_cast<char16_t>(IsC1(byte) ? kCarryBase + byte : byte);
    }
    return units;
}

// The character at `index` (a surrogate pair as one), moving `index` past it.
char32_t NextCharacter(std::u16string_view text, std::size_t& index) {
    const char16_t unit = text[index++];
    if (IsHighSurrogate(unit) && index < text.size() && IsLowSurrogate(text[index]))
        return 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[index++] - 0xDC00);
    return unit;
}

EncodedText Refused(std::size_t index, char32_t character) {
    EncodedText result;
    result.ok = false;
    result.badIndex = index;
    result.badChar = character;
    return result;
}

EncodedText EncodeLatin1(std::u16string_view text) {
    EncodedText result;
    result.bytes.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) {
        const std::size_t start = index;
        const char32_t character = NextCharacter(text, index);
        if (character <= 0xFF && !IsC1(character)) {
            result.bytes += static_cast<char>(character);
        } else if (character <= 0xFFFF &&
                   platform::cp932::IsEscapedByte(static_cast<char16_t>(character))) {
            result.bytes += static_cast<char>(
                platform::cp932::EscapedByteValue(static_cast<char16_t>(character)));
        } else {
            return Refused(start, character);
        }
    }
    return result;
}

EncodedText EncodeUtf8(std::u16string_view text) {
    EncodedText result;
    result.bytes.reserve(text.size() * 3);
    for (std::size_t index = 0; index < text.size();) {
        const std::size_t start = index;
        const char32_t character = NextCharacter(text, index);
        const bool unpaired =
            character <= 0xFFFF && (IsHighSurrogate(character) || IsLowSurrogate(character));
        if (!unpaired) {
            platform::utf8::AppendUtf8(character, result.bytes);
        } else if (platform::cp932::IsEscapedByte(static_cast<char16_t>(character))) {
            result.bytes += static_cast<char>(
                platform::cp932::EscapedByteValue(static_cast<char16_t>(character)));
        } else {
            return Refused(start, character);  // half a character: nothing to store
        }
    }
    return result;
}

bool HasByteAbove7F(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F) return true;
    return false;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const char* SettingsName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::ShiftJis:
            break;
        case TextEncoding::Utf8:
            return "UTF-8";
        case TextEncoding::Latin1:
            return "Latin-1";
    }
    return "Shift_JIS";
}

TextEncoding EncodingFromSettings(std::string_view value) {
    if (value == "UTF-8") return TextEncoding::Utf8;
    if (value == "Latin-1") return TextEncoding::Latin1;
    return TextEncoding::ShiftJis;
}

bool ParseEncodingName(std::string_view name, TextEncoding& encoding) {
    static const struct {
        const char* name;
        TextEncoding encoding;
    } kNames[] = {
        {"shift_jis", TextEncoding::ShiftJis}, {"cp932", TextEncoding::ShiftJis},
        {"sjis", TextEncoding::ShiftJis},      {"utf-8", TextEncoding::Utf8},
        {"latin-1", TextEncoding::Latin1},
    };
    for (const auto& entry : kNames) {
        if (EqualsIgnoringCase(name, entry.name)) {
            encoding = entry.encoding;
            return true;
        }
    }
    return false;
}

const char* EncodingNameList() {
    return "shift_jis, cp932, sjis, utf-8, latin-1";
}

const char* EncodingLabel(TextEncoding encoding) {
    return encoding == TextEncoding::ShiftJis ? "code page 932" : SettingsName(encoding);
}

std::u16string DecodeText(TextEncoding encoding, std::string_view bytes) {
    switch (encoding) {
        case TextEncoding::ShiftJis:
            break;
        case TextEncoding::Utf8:
            return platform::utf8::ToUtf16(bytes);
        case TextEncoding::Latin1:
            return DecodeLatin1(bytes);
    }
    return platform::cp932::Decode(bytes);
}

bool DecodesWhole(TextEncoding encoding, std::string_view bytes) {
    switch (encoding) {
        case TextEncoding::ShiftJis:
            break;
        case TextEncoding::Utf8:
            return platform::utf8::IsValid(bytes);
        case TextEncoding::Latin1:
            for (const char c : bytes)
                if (IsC1(static_cast<unsigned char>(c))) return false;
            return true;
    }
    return !HoldsCarriedByte(platform::cp932::Decode(bytes));
}

EncodedText EncodeText(TextEncoding encoding, std::u16string_view text) {
    switch (encoding) {
        case TextEncoding::ShiftJis:
            break;
        case TextEncoding::Utf8:
            return EncodeUtf8(text);
        case TextEncoding::Latin1:
            return EncodeLatin1(text);
    }
    platform::cp932::EncodeResult encoded = platform::cp932::Encode(text);
    EncodedText result;
    result.ok = encoded.ok;
    result.bytes = std::move(encoded.bytes);
    result.badIndex = encoded.badIndex;
    result.badChar = encoded.badChar;
    return result;
}

std::optional<TextEncoding> LooksLike(TextEncoding chosen, std::string_view bytes) {
    if (chosen != TextEncoding::Utf8 && HasByteAbove7F(bytes) && platform::utf8::IsValid(bytes))
        return TextEncoding::Utf8;
    if (DecodesWhole(chosen, bytes)) return std::nullopt;
    for (const TextEncoding other :
         {TextEncoding::Utf8, TextEncoding::ShiftJis, TextEncoding::Latin1})
        if (other != chosen && DecodesWhole(other, bytes)) return other;
    return std::nullopt;
}
