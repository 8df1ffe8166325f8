#include "texts/slot_reading.h"

#include "platform/carried_byte.h"
#include "platform/utf8.h"
#include "texts/text_edit.h"

namespace {

bool HasByteAbove7F(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F) return true;
    return false;
}

bool IsHalfWidthKana(char16_t unit) {
    return unit >= 0xFF61 && unit <= 0xFF9F;
}

bool IsAsciiLetterOrDigit(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
           (unit >= u'0' && unit <= u'9');
}

// Whether a text that code page 932 and Latin-1 both read whole is more likely Latin-1. Latin-1
// reading it means it holds no byte 0x80-0x9F, the lead bytes of hiragana, full-width katakana
// and the first-level kanji: any double-byte character code page 932 reads is then a second-level
// or extension kanji or a user-defined one, which Japanese text is never made of alone, while
// accented Latin-1 letters read so ("Crème" as "Cr鑪e", "Jörg"). Of single bytes, a half-width
// katakana standing alone against an ASCII letter or digit is a Latin-1 capital or sign such as
// Ä, £ or ± ("Äpfel", "£5", "±3"): Japanese text writes half-width katakana in runs, and not
// glued to Latin letters or figures.
bool ReadsLikeLatin1(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) continue;
        if (!IsHalfWidthKana(unit)) return true;  // every other character is a double-byte one
        const char16_t before = i > 0 ? text[i - 1] : u' ';
        const char16_t after = i + 1 < text.size() ? text[i + 1] : u' ';
        if (IsHalfWidthKana(before) || IsHalfWidthKana(after)) continue;
        if (IsAsciiLetterOrDigit(before) || IsAsciiLetterOrDigit(after)) return true;
    }
    return false;
}

TextEncoding EncodingOf(TextKind kind, std::string_view text, const EncodingChoice& choice) {
    if (kind == TextKind::iTXt) return TextEncoding::Utf8;
    return choice.automatic ? AutomaticEncoding(text) : choice.named;
}

// A copy that reads as another text than the one shown.
bool Differs(TextKind kind, const std::optional<std::string>& copy, const SlotReading& shown,
             const std::u16string& shownText, const EncodingChoice& choice) {
    if (!copy || kind == shown.kind) return false;
    if (*copy == shown.text) return false;
    return EditableText(*copy, EncodingOf(kind, *copy, choice)) != shownText;
}

}  // namespace

TextEncoding AutomaticEncoding(std::string_view bytes) {
    if (!HasByteAbove7F(bytes)) return TextEncoding::ShiftJis;
    if (platform::utf8::IsValid(bytes)) return TextEncoding::Utf8;
    const bool latin1 = DecodesWhole(TextEncoding::Latin1, bytes);
    if (DecodesWhole(TextEncoding::ShiftJis, bytes) &&
        !(latin1 && ReadsLikeLatin1(DecodeText(TextEncoding::ShiftJis, bytes))))
        return TextEncoding::ShiftJis;
    return latin1 ? TextEncoding::Latin1 : TextEncoding::ShiftJis;
}

SlotReading ReadSlot(const SlotCopies& copies, const EncodingChoice& choice) {
    SlotReading reading;
    const struct {
        TextKind kind;
        const std::optional<std::string>& text;
    } kOrder[] = {{TextKind::iTXt, copies.international},
                  {TextKind::tEXt, copies.plain},
                  {TextKind::zTXt, copies.compressed}};
    // An iTXt that is not UTF-8 is shown only where the keyword has no other text: readers that
    // prefer iTXt skip it too.
    const bool itxtWhole = copies.international && platform::utf8::IsValid(*copies.international);
    const bool itxtLast = !itxtWhole && !copies.plain && !copies.compressed;
    for (const auto& candidate : kOrder) {
        if (!candidate.text || (candidate.kind == TextKind::iTXt && !itxtWhole && !itxtLast))
            continue;
        reading.present = true;
        reading.kind = candidate.kind;
        reading.text = *candidate.text;
        break;
    }
    if (!reading.present) {
        reading.encoding = choice.named;
        reading.copiesDiffer = !copies.copyOffsets.empty();  // chunks that could not be read
        return reading;
    }
    reading.encoding = EncodingOf(reading.kind, reading.text, choice);
    reading.readsWhole = DecodesWhole(reading.encoding, reading.text);
    // Decoded only where another kind's copy differs in its bytes: a long text alone is not
    // held decoded beside itself.
    std::optional<std::u16string> shownText;
    for (const auto& other : kOrder) {
        if (!other.text || other.kind == reading.kind || *other.text == reading.text) continue;
        if (!shownText) shownText = EditableText(reading.text, reading.encoding);
        if (Differs(other.kind, other.text, reading, *shownText, choice))
            reading.copiesDiffer = true;
    }
    // A copy that was not read (it does not read whole, or a later one of its kind) may hold
    // anything: it counts as another text.
    const std::size_t read = (copies.compressed ? 1 : 0) + (copies.international ? 1 : 0);
    if (copies.copyOffsets.size() > read) reading.copiesDiffer = true;
    return reading;
}

SlotReadings ReadSlots(const LoadedCopies& copies, const EncodingChoice& choice) {
    SlotReadings readings;
    for (int slot = 0; slot < kSlotCount; ++slot) readings[slot] = ReadSlot(copies[slot], choice);
    return readings;
}

WrittenForm StandardForm(std::u16string_view text, TextEncoding readIn) {
    if (EncodeText(TextEncoding::Latin1, text).ok) return {TextKind::tEXt, TextEncoding::Latin1};
    if (platform::FindCarriedByte(text) != std::u16string_view::npos)
        return {TextKind::tEXt, readIn};
    return {TextKind::iTXt, TextEncoding::Utf8};
}

WrittenForm EditedForm(const SlotReading& reading, std::u16string_view text,
                       const EncodingChoice& choice, bool standard) {
    if (standard) return StandardForm(text, reading.present ? reading.encoding : choice.named);
    const bool carries = platform::FindCarriedByte(text) != std::u16string_view::npos;
    if (reading.present && reading.kind == TextKind::iTXt) {
        // An iTXt holds UTF-8 only: a byte no encoding read is stored as it is, in a tEXt.
        if (!carries) return {TextKind::iTXt, TextEncoding::Utf8};
        return {TextKind::tEXt, choice.automatic ? TextEncoding::Utf8 : choice.named};
    }
    const TextEncoding encoding = reading.present ? reading.encoding : choice.named;
    // Where each text has its own encoding, one its own cannot hold is written whole in UTF-8,
    // which reads it back.
    if (choice.automatic && !EncodeText(encoding, text).ok)
        return {TextKind::tEXt, TextEncoding::Utf8};
    return {TextKind::tEXt, encoding};
}
