/*
 * Converts text between bytes and UTF-16 in three encodings, and finds the encoding a name or a
 * run of bytes points to. Each encoding is one row of a constant table, and the calls that decode,
 * check or encode look up the row and go through its function pointers. The guess at another
 * encoding builds on the same whole-decoding checks, so a row's check has to agree with its
 * decoder.
 */
#include "texts/text_encoding.h"

#include <algorithm>
#include <cctype>

#include "platform/carried_byte.h"
#include "platform/cp932.h"
#include "platform/utf16.h"
#include "platform/utf8.h"

namespace {

// Decoding, checking and encoding Latin-1 all ask this, which keeps the three in step on the range
// that has no characters.
bool IsC1(char32_t code) {
    return code >= 0x80 && code <= 0x9F;
}

// Byte 0xE9 gives U+00E9, while 0x85 gives a carried byte instead of U+0085.
platform::Decoded DecodeLatin1At(std::string_view bytes, std::size_t index) {
    const auto byte = static_cast<unsigned char>(bytes[index]);
    return {IsC1(byte) ? char32_t{platform::CarryByte(byte)} : char32_t{byte}, 1};
}

std::u16string DecodeLatin1(std::string_view bytes) {
    return platform::DecodeCharacters(bytes, DecodeLatin1At);
}

bool DecodesWholeLatin1(std::string_view bytes) {
    for (const char c : bytes)
        if (IsC1(static_cast<unsigned char>(c))) return false;
    return true;
}

// U+0085 is refused although it would fit in a byte: the byte 0x85 would be read back as a carried
// byte, not as that character.
bool AppendAsLatin1(char32_t character, std::string& out) {
    if (character > 0xFF || IsC1(character)) return false;
    out += static_cast<char>(character);
    return true;
}

EncodedText EncodeLatin1(std::u16string_view text) {
    return platform::EncodeCharacters(text, 1, AppendAsLatin1);
}

bool AppendAsUtf8(char32_t character, std::string& out) {
    if (platform::utf16::IsSurrogate(character))
        return false;  // half a character: nothing to store
    platform::utf8::AppendUtf8(character, out);
    return true;
}

EncodedText EncodeUtf8(std::u16string_view text) {
    return platform::EncodeCharacters(text, 3, AppendAsUtf8);
}

// The least a piece advances before a cut is looked for, 65536 bytes. A piece runs longer when no
// cut follows at once.
constexpr std::size_t kDecodedPiece = std::size_t{64} << 10;

// Where a piece of code page 932 bytes may end at or after `from`: after an ASCII byte that
// follows another, which no double-byte character can hold as its trail (a lead is never
// ASCII). The end of the bytes when there is no such place.
std::size_t PieceEnd(std::string_view bytes, std::size_t from) {
    // Starting at 1 at the lowest keeps `at - 1` inside the text. In the bytes 41 83 41 42 the
    // second 41 follows 83 and may be its trail, so the cut comes after 42, at 4.
    for (std::size_t at = std::max<std::size_t>(from, 1); at < bytes.size(); ++at)
        if (static_cast<unsigned char>(bytes[at]) < 0x80 &&
            static_cast<unsigned char>(bytes[at - 1]) < 0x80)
            return at + 1;
    return bytes.size();
}

// A piece at a time, so that a long text is never held decoded whole.
bool DecodesWholeCp932(std::string_view bytes) {
    for (std::size_t start = 0; start < bytes.size();) {
        // The end is always past `start`, so the loop advances; near the end of the text `start +
        // kDecodedPiece` may lie beyond it, and PieceEnd then gives the size.
        const std::size_t end = PieceEnd(bytes, start + kDecodedPiece);
        const std::u16string piece = platform::cp932::Decode(bytes.substr(start, end - start));
        if (platform::FindCarriedByte(piece) != std::u16string::npos) return false;
        start = end;
    }
    return true;
}

// Each encoding in one row: its names and its codec.
struct Codec {
    TextEncoding encoding;
    const char* settingsName;
    const char* label;
    std::u16string (*decode)(std::string_view bytes);
    bool (*decodesWhole)(std::string_view bytes);
    EncodedText (*encode)(std::u16string_view text);
};

// The first row doubles as the fallback of CodecOf, so Shift_JIS has to stay first.
const Codec kCodecs[] = {
    {TextEncoding::ShiftJis, "Shift_JIS", "code page 932", platform::cp932::Decode,
     DecodesWholeCp932, platform::cp932::Encode},
    {TextEncoding::Utf8, "UTF-8", "UTF-8", platform::utf8::ToUtf16, platform::utf8::IsValid,
     EncodeUtf8},
    {TextEncoding::Latin1, "Latin-1", "Latin-1", DecodeLatin1, DecodesWholeLatin1, EncodeLatin1},
};

// The row of an encoding; Shift_JIS's for a value no enumerator names.
const Codec& CodecOf(TextEncoding encoding) {
    for (const Codec& codec : kCodecs)
        if (codec.encoding == encoding) return codec;
    return kCodecs[0];
}

// Plain ASCII is valid UTF-8 too; this test keeps LooksLike from suggesting UTF-8 for it.
bool HasByteAbove7F(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F) return true;
    return false;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative value other than EOF, which a
    // plain char above 0x7F can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const char* SettingsName(TextEncoding encoding) {
    return CodecOf(encoding).settingsName;
}

// Compared exactly, case included: "utf-8" is not the stored name "UTF-8" and so gives Shift_JIS,
// though ParseEncodingName takes it.
TextEncoding EncodingFromSettings(std::string_view value) {
    for (const Codec& codec : kCodecs)
        if (value == codec.settingsName) return codec.encoding;
    return TextEncoding::ShiftJis;
}

// `encoding` is left as it was when the name is unknown.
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

// Written out by hand, so a name added to kNames has to be added here as well.
const char* EncodingNameList() {
    return "shift_jis, cp932, sjis, utf-8, latin-1";
}

const char* EncodingLabel(TextEncoding encoding) {
    return CodecOf(encoding).label;
}

std::u16string DecodeText(TextEncoding encoding, std::string_view bytes) {
    return CodecOf(encoding).decode(bytes);
}

bool DecodesWhole(TextEncoding encoding, std::string_view bytes) {
    return CodecOf(encoding).decodesWhole(bytes);
}

EncodedText EncodeText(TextEncoding encoding, std::u16string_view text) {
    return CodecOf(encoding).encode(text);
}

std::optional<TextEncoding> LooksLike(TextEncoding chosen, std::string_view bytes) {
    // This comes before the check of `chosen` because UTF-8 bytes often decode whole in the other
    // encodings too. C3 A9 is two half-width katakana in code page 932 and two characters in
    // Latin-1, yet the answer is UTF-8.
    if (chosen != TextEncoding::Utf8 && HasByteAbove7F(bytes) && platform::utf8::IsValid(bytes))
        return TextEncoding::Utf8;
    if (DecodesWhole(chosen, bytes)) return std::nullopt;
    // Latin-1 comes last because it refuses only 0x80-0x9F and would otherwise win over stricter
    // encodings.
    for (const TextEncoding other :
         {TextEncoding::Utf8, TextEncoding::ShiftJis, TextEncoding::Latin1})
        if (other != chosen && DecodesWhole(other, bytes)) return other;
    return std::nullopt;
}
