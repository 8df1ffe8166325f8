#include "texts/slot_writes.h"

#include <algorithm>
#include <utility>

#include "platform/carried_byte.h"
#include "platform/cp932.h"
#include "texts/stored_text.h"
#include "texts/text_nul.h"

namespace {

const SlotReading kNoReading;

// The text a Set change gives, as the field would show it.
std::u16string GivenText(const SlotChange& change, const WriteRules& rules) {
    return change.hasText ? change.text : DecodeText(rules.bytesIn, change.bytes);
}

void Keep(const SlotCopies& copies, STextData& record) {
    record.Use = copies.plain && !copies.plain->empty();
    record.Text = copies.plain ? *copies.plain : std::string();
    record.Kind = TextKind::tEXt;
}

// Whether the copies hold only one chunk of the keyword, of `form`, with these stored bytes.
bool AlreadyInForm(const SlotCopies& copies, const WrittenForm& form, const std::string& bytes) {
    if (form.kind == TextKind::tEXt)
        return copies.plain && !copies.repeatedPlain && copies.copyOffsets.empty() &&
               StoredText(*copies.plain) == StoredText(bytes);
    return !copies.plain && copies.international && copies.copyOffsets.size() == 1 &&
           StoredText(*copies.international) == StoredText(bytes);
}

void DropCopies(const SlotCopies& copies, TextRecords& records) {
    for (const std::uint64_t offset : copies.copyOffsets) records.DropChunk(offset);
}

// A recode reads each text in the encoding that reads it, whatever encoding it writes in.
EncodingChoice ReadingChoice(const WriteRules& rules) {
    return rules.recode ? EncodingChoice{true, rules.choice.named} : rules.choice;
}

// Whether the bytes of a text written in `form` read back as it where each text has its own
// encoding: code page 932 bytes may be valid UTF-8 ("凜三") or read as Latin-1 ("Aｱ"), Latin-1
// ones as code page 932 ("ÝÞ"). A text carrying a byte no encoding read cannot do better.
bool ReadsBack(const WriteRules& rules, const WrittenForm& form, std::u16string_view text,
               const std::string& bytes) {
    if (!rules.choice.automatic || form.kind == TextKind::iTXt ||
        form.encoding == TextEncoding::Utf8 ||
        platform::FindCarriedByte(text) != std::u16string_view::npos)
        return true;
    const TextEncoding read = AutomaticEncoding(bytes);
    if (read != form.encoding) return DecodeText(read, bytes) == text;
    // Latin-1 writes each character as itself; code page 932 writes a few JIS forms as the
    // Windows character they read back as.
    return form.encoding != TextEncoding::ShiftJis ||
           platform::cp932::FindReadBackOtherwise(text) == std::u16string_view::npos;
}

// What a text that would not read back is written as instead: UTF-8, which auto reads back;
// an iTXt where the standard's form is asked.
WrittenForm Utf8Form(const WriteRules& rules) {
    return {rules.standard ? TextKind::iTXt : TextKind::tEXt, TextEncoding::Utf8};
}

class Resolver {
  public:
    // `taken`, when given, is `copies` itself: a kept text is moved out of it, not copied.
    Resolver(const LoadedCopies& copies, const WriteRules& rules, LoadedCopies* taken)
        : copies_(copies),
          taken_(taken),
          rules_(rules),
          readings_(ReadSlots(copies, ReadingChoice(rules))) {}

    SlotWrites Resolve(const SlotChanges& changes) {
        for (int slot = 0; slot < kSlotCount && !writes_.Refused(); ++slot)
            ResolveSlot(slot, changes[slot]);
        return std::move(writes_);
    }

  private:
    // The last use of the slot's copies: nothing reads them after.
    void Keep(int slot, STextData& record) {
        if (!taken_ || !(*taken_)[slot].plain) return ::Keep(copies_[slot], record);
        std::string& text = *(*taken_)[slot].plain;
        record.Use = !text.empty();
        record.Text = std::move(text);
        record.Kind = TextKind::tEXt;
    }

    bool LosesACopy(int slot) const {
        for (const std::uint64_t offset : copies_[slot].copyOffsets)
            if (std::binary_search(rules_.droppedFirst.begin(), rules_.droppedFirst.end(), offset))
                return true;
        return false;
    }

    // Whether a removal takes the copy the slot's text is read from, and no tEXt that reads the
    // same stays: the text kept is then written anew, as it reads, rather than lost with it.
    bool LosesItsReading(int slot) const {
        const SlotReading& reading = readings_[slot];
        if (!reading.present || reading.kind == TextKind::tEXt || rules_.removedFirst[slot])
            return false;
        return LosesACopy(slot) && (!copies_[slot].plain || reading.copiesDiffer);
    }

    bool Holds(int slot) const {
        const SlotCopies& copies = copies_[slot];
        return copies.plain || !copies.copyOffsets.empty();
    }

    void ResolveSlot(int slot, const SlotChange& change) {
        STextData& record = writes_.records[slot];
        const SlotReading& reading = readings_[slot];
        switch (change.action) {
            case SlotAction::Keep:
                if ((rules_.recode || LosesItsReading(slot)) && reading.present)
                    return Write(slot, DecodeText(reading.encoding, reading.text), true, -1);
                return Keep(slot, record);
            case SlotAction::Remove:
                return Remove(slot);
            case SlotAction::Set:
                break;
        }
        std::u16string text = GivenText(change, rules_);
        if (StoredText(text).empty()) return Remove(slot);
        const bool same =
            reading.present && StoredText(text) == EditableText(reading.text, reading.encoding);
        if (same && !rules_.recode && !LosesACopy(slot)) return Keep(slot, record);
        Write(slot, std::move(text), same, change.movedFrom);
    }

    void Remove(int slot) {
        writes_.records[slot] = STextData();
        if (!Holds(slot)) return;
        writes_.changesAny = true;
        DropCopies(copies_[slot], writes_.records);
    }

    // The reading whose form the slot's text is written in: its own, else, for a text moved
    // from another slot, that slot's.
    const SlotReading& FormReading(int slot, int movedFrom) const {
        if (!rules_.removedFirst[slot] && readings_[slot].present) return readings_[slot];
        if (movedFrom >= 0 && movedFrom < kSlotCount && movedFrom != slot &&
            !rules_.removedFirst[movedFrom])
            return readings_[movedFrom];
        return kNoReading;
    }

    // Writes `text` in its form; `asRead` says it reads as the file holds it, so that no NUL is
    // brought in.
    void Write(int slot, std::u16string text, bool asRead, int movedFrom) {
        const SlotReading& reading = FormReading(slot, movedFrom);
        WrittenForm form = rules_.recode && !rules_.standard
                               ? WrittenForm{TextKind::tEXt, rules_.choice.named}
                               : EditedForm(reading, text, rules_.choice, rules_.standard);
        EncodedEdit encoded = EncodeCarryingNul(slot, text, form.encoding);
        if (encoded.ok && !ReadsBack(rules_, form, text, encoded.bytes)) {
            form = Utf8Form(rules_);
            encoded = EncodeCarryingNul(slot, text, form.encoding);
        }
        if (!encoded.ok) {
            writes_.badSlot = slot;
            writes_.badIndex = encoded.badIndex;
            writes_.badChar = encoded.badChar;
            writes_.badEncoding = form.encoding;
            return;
        }
        if (!asRead && HoldsNul(encoded.bytes)) {
            writes_.nulSlot = slot;
            return;
        }
        STextData& record = writes_.records[slot];
        if (asRead && !LosesACopy(slot) && AlreadyInForm(copies_[slot], form, encoded.bytes)) {
            if (form.kind == TextKind::tEXt) Keep(slot, record);
            return;  // an iTXt already so stays where it lies
        }
        writes_.changesAny = true;
        record.Use = true;
        record.Text = std::move(encoded.bytes);
        record.Kind = form.kind;
        // An iTXt written again keeps the language tag and translated keyword of the one the text
        // was read from; a new text, or one moved from another slot, has none.
        if (form.kind == TextKind::iTXt && &reading == &readings_[slot] &&
            reading.kind == TextKind::iTXt) {
            record.Language = copies_[slot].language;
            record.TranslatedKeyword = copies_[slot].translatedKeyword;
        }
        DropCopies(copies_[slot], writes_.records);
    }

    const LoadedCopies& copies_;
    LoadedCopies* const taken_;
    const WriteRules& rules_;
    const SlotReadings readings_;
    SlotWrites writes_;
};

}  // namespace

SlotWrites ResolveWrites(const LoadedCopies& copies, const SlotChanges& changes,
                         const WriteRules& rules) {
    return Resolver(copies, rules, nullptr).Resolve(changes);
}

SlotWrites ResolveWrites(LoadedCopies&& copies, const SlotChanges& changes,
                         const WriteRules& rules) {
    return Resolver(copies, rules, &copies).Resolve(changes);
}

std::array<bool, kSlotCount> ChangedSlots(const LoadedCopies& copies, const SlotWrites& writes) {
    std::array<bool, kSlotCount> changed{};
    const std::vector<std::uint64_t>& dropped = writes.records.droppedChunks;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        STextData kept;
        Keep(copies[slot], kept);
        const STextData& record = writes.records[slot];
        changed[slot] = record.Use != kept.Use ||
                        (record.Use && (record.Text != kept.Text || record.Kind != kept.Kind));
        for (const std::uint64_t offset : copies[slot].copyOffsets)
            if (std::find(dropped.begin(), dropped.end(), offset) != dropped.end())
                changed[slot] = true;
    }
    return changed;
}
