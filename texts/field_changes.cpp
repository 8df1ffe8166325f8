#include "texts/field_changes.h"

namespace {

SlotChange Keep() {
    return {SlotAction::Keep, {}};
}
SlotChange Remove() {
    return {SlotAction::Remove, {}};
}

// The bad character of an encoding that failed, for the control to select.
void NameBadCharacter(const EncodedEdit& encoded, GatheredChanges& result) {
    result.ok = false;
    result.badSlot = encoded.slot;
    result.badChar = encoded.badChar;
    result.badIndex = encoded.badIndex;
    result.badLength = encoded.badChar > 0xFFFF ? 2 : 1;
}

// The change for a text typed into a slot's control; false with the bad character's place when
// the encoding cannot hold it.
bool Encoded(const EncodedEdit& encoded, SlotChange& change, GatheredChanges& result) {
    if (!encoded.ok) {
        NameBadCharacter(encoded, result);
        return false;
    }
    change = {SlotAction::Set, encoded.bytes};
    return true;
}

// The memo's change for the chosen slot: unchanged, it carries the bytes it was filled from,
// even when those now go to the other memo slot.
bool MemoChange(const LoadedTexts& loaded, const FilledTexts& filled, const ControlTexts& controls,
                TextEncoding encoding, SlotChange& change, GatheredChanges& result) {
    if (controls.memoText != filled.memoText) {
        if (filled.memoSlot == kNoMemoSlot)
            return Encoded(EncodeEdit(controls.memoSlot, controls.memoText, encoding), change,
                           result);
        // The lone CRs of the lines nobody touched stay lone CRs.
        return Encoded(EncodeEditKeepingBreaks(controls.memoSlot, controls.memoText,
                                               filled.memoText, loaded[filled.memoSlot], encoding),
                       change, result);
    }
    if (controls.memoSlot == filled.memoSlot)
        change = Keep();
    else
        change = {SlotAction::Set,
                  filled.memoSlot == kNoMemoSlot ? std::string() : loaded[filled.memoSlot]};
    return true;
}

}  // namespace

GatheredChanges GatherChanges(const LoadedTexts& loaded, const FilledTexts& filled,
                              const ControlTexts& controls, TextEncoding encoding) {
    GatheredChanges result;
    SlotChanges& changes = result.changes;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        if (!controls.ticked[slot])
            changes[slot] = Remove();
        else if (controls.fieldText[slot] == filled.fieldText[slot])
            changes[slot] = Keep();
        else if (!Encoded(EncodeEdit(slot, controls.fieldText[slot], encoding), changes[slot],
                          result))
            return result;
    }
    changes[kCommentSlot] = Remove();
    changes[kDescriptionSlot] = Remove();
    if (controls.memoSlot == kNoMemoSlot) return result;
    if (!MemoChange(loaded, filled, controls, encoding, changes[controls.memoSlot], result))
        return result;
    // The Comment that the memo could not show, behind a Description, stays in the file.
    if (controls.memoSlot == kDescriptionSlot && filled.memoSlot == kDescriptionSlot)
        changes[kCommentSlot] = Keep();
    return result;
}

GatheredChanges TemplateTexts(const LoadedTexts& loaded, const FilledTexts& filled,
                              const std::array<std::u16string, kFieldCount>& fieldText,
                              TextEncoding encoding, std::array<std::string, kFieldCount>& texts) {
    GatheredChanges result;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        const bool untouched = fieldText[slot] == filled.fieldText[slot];
        if (untouched && encoding == TextEncoding::ShiftJis) {
            texts[slot] = loaded[slot];
            continue;
        }
        const std::u16string text =
            untouched ? EditableText(loaded[slot], encoding) : fieldText[slot];
        const EncodedEdit encoded = EncodeEdit(slot, text, TextEncoding::ShiftJis);
        if (!encoded.ok) {
            NameBadCharacter(encoded, result);
            return result;
        }
        texts[slot] = encoded.bytes;
    }
    return result;
}
