/*
 * Judges slot changes by the NULs they carry: a change passes when it sets no NUL or leaves the
 * slot's text as it was.
 */
#include "texts/text_nul.h"

bool HoldsNul(std::string_view bytes) {
    return bytes.find('\0') != std::string_view::npos;
}

bool MayStoreChange(const std::string& loaded, const SlotChange& change, TextEncoding encoding) {
    // Anything but a Set passes whatever its bytes hold; a Set with a NUL must be compared with
    // the loaded text.
    if (change.action != SlotAction::Set || !HoldsNul(change.bytes)) return true;
    return ChangesNothing(loaded, change, encoding);
}

int SlotGivenANul(const LoadedTexts& loaded, const SlotChanges& changes, TextEncoding encoding) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!MayStoreChange(loaded[slot], changes[slot], encoding)) return slot;
    return -1;
}

int SlotSetWithNul(const SlotChanges& changes) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (changes[slot].action == SlotAction::Set && HoldsNul(changes[slot].bytes)) return slot;
    return -1;
}
