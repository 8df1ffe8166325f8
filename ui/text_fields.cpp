#include "ui/text_fields.h"

#include <QChar>
#include <algorithm>

namespace {

SlotChange Keep() {
    return {SlotAction::Keep, {}};
}
SlotChange Remove() {
    return {SlotAction::Remove, {}};
}

// The change for a text typed into `slot`'s control; false with the bad character's place
// when code page 932 cannot hold it.
bool Encoded(const EncodedEdit& encoded, SlotChange& change, GatheredChanges& result) {
    if (!encoded.ok) {
        result.ok = false;
        result.badSlot = encoded.slot;
        result.badChar = encoded.badChar;
        result.badIndex = encoded.badIndex;
        result.badLength = encoded.badChar > 0xFFFF ? 2 : 1;
        return false;
    }
    change = {SlotAction::Set, encoded.bytes};
    return true;
}

bool EncodeTyped(int slot, const QString& text, TextEncoding encoding, SlotChange& change,
                 GatheredChanges& result) {
    return Encoded(EncodeEdit(slot, text.toStdU16String(), encoding), change, result);
}

// The memo's change for the chosen slot: unchanged, it carries the bytes it was filled from,
// even when those now go to the other memo slot.
bool MemoChange(const LoadedTexts& loaded, const FilledTexts& filled, const ControlTexts& controls,
                TextEncoding encoding, SlotChange& change, GatheredChanges& result) {
    if (controls.memoText != filled.memoText) {
        if (filled.memoSlot == kNoMemoSlot)
            return EncodeTyped(controls.memoSlot, controls.memoText, encoding, change, result);
        // The lone CRs of the lines nobody touched stay lone CRs.
        return Encoded(EncodeEditKeepingBreaks(
                           controls.memoSlot, controls.memoText.toStdU16String(),
                           filled.memoText.toStdU16String(), loaded[filled.memoSlot], encoding),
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

QString ShownText(const std::string& loaded, TextEncoding encoding) {
    return QString::fromStdU16String(EditableText(loaded, encoding));
}

bool FitsAField(const std::string& loaded) {
    return loaded.size() <= kLongestFieldText;
}

bool FitsTheMemo(const std::string& loaded) {
    return loaded.size() <= kLongestMemoText &&
           static_cast<std::size_t>(std::count(loaded.begin(), loaded.end(), '\n')) <=
               kMostMemoLines;
}

GatheredChanges GatherChanges(const LoadedTexts& loaded, const FilledTexts& filled,
                              const ControlTexts& controls, TextEncoding encoding) {
    GatheredChanges result;
    SlotChanges& changes = result.changes;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        if (!controls.ticked[slot])
            changes[slot] = Remove();
        else if (controls.fieldText[slot] == filled.fieldText[slot])
            changes[slot] = Keep();
        else if (!EncodeTyped(slot, controls.fieldText[slot], encoding, changes[slot], result))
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
