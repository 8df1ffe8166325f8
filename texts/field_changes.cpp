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

// The memo's two keywords for the memo's rules: each text now and as the open showed it.
MemoAtSave MemoState(const FilledTexts& filled, const ControlTexts& controls) {
    MemoAtSave memo;
    memo.chosen = controls.memoSlot;
    const bool showsOther =
        controls.memoShows != kNoMemoSlot && controls.memoShows != filled.memoSlot;
    memo.memo = {controls.memoText, showsOther ? filled.otherMemoText : filled.memoText};
    memo.other = {controls.otherMemoText, showsOther ? filled.memoText : filled.otherMemoText};
    return memo;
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
    const MemoChanges memo = ChangesOfMemo(loaded, MemoState(filled, controls), encoding);
    if (!memo.bad.ok) {
        NameBadCharacter(memo.bad, result);
        return result;
    }
    changes[kCommentSlot] = memo.comment;
    changes[kDescriptionSlot] = memo.description;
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
