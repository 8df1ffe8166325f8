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

// The changes in the slots' encodings, each set text typed.
GatheredChanges GatherInEncodings(const LoadedTexts& loaded, const FilledTexts& filled,
                                  const ControlTexts& controls, SlotEncodings encodings) {
    // A memo text that moves to the other keyword is read from its bytes in their encoding.
    const MemoHeld held = MemoHeldBy(loaded);
    const int holder = MemoSlotOnOpen(held);
    if (!held.Both() && holder != kNoMemoSlot && controls.memoSlot != kNoMemoSlot)
        encodings[controls.memoSlot] = encodings[holder];
    GatheredChanges result;
    SlotChanges& changes = result.changes;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        if (!controls.ticked[slot])
            changes[slot] = Remove();
        else if (controls.fieldText[slot] == filled.fieldText[slot])
            changes[slot] = Keep();
        else if (!Encoded(EncodeEdit(slot, controls.fieldText[slot], encodings[slot]),
                          changes[slot], result))
            return result;
    }
    const MemoChanges memo = ChangesOfMemo(loaded, MemoState(filled, controls),
                                           encodings[kCommentSlot], encodings[kDescriptionSlot]);
    if (!memo.bad.ok) {
        NameBadCharacter(memo.bad, result);
        return result;
    }
    changes[kCommentSlot] = memo.comment;
    changes[kDescriptionSlot] = memo.description;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SlotChange& change = changes[slot];
        // The text as the bytes hold it, line ends and carried bytes alike.
        if (change.action != SlotAction::Set) continue;
        std::u16string text = DecodeText(encodings[slot], change.bytes);
        change = SlotChange::Typed(std::move(text), std::move(change.bytes));
    }
    if (!held.Both() && holder != kNoMemoSlot && controls.memoSlot != kNoMemoSlot &&
        controls.memoSlot != holder && changes[controls.memoSlot].action == SlotAction::Set)
        changes[controls.memoSlot].movedFrom = holder;
    return result;
}

}  // namespace

GatheredChanges GatherTypedChanges(const LoadedTexts& loaded, const FilledTexts& filled,
                                   const ControlTexts& controls, SlotEncodings encodings,
                                   bool fallBackToUtf8) {
    for (;;) {
        GatheredChanges result = GatherInEncodings(loaded, filled, controls, encodings);
        const bool utf8Holds = result.badChar != 0;  // UTF-8 holds all but U+0000
        if (result.ok || !fallBackToUtf8 || !utf8Holds ||
            encodings[result.badSlot] == TextEncoding::Utf8)
            return result;
        encodings[result.badSlot] = TextEncoding::Utf8;
    }
}

GatheredChanges TemplateTexts(const LoadedTexts& loaded, const FilledTexts& filled,
                              const std::array<std::u16string, kFieldCount>& fieldText,
                              const SlotEncodings& encodings,
                              std::array<std::string, kFieldCount>& texts) {
    GatheredChanges result;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        const bool untouched = fieldText[slot] == filled.fieldText[slot];
        const TextEncoding encoding = encodings[slot];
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
