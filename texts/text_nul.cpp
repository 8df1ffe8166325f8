#include "texts/text_nul.h"

bool HoldsNul(std::string_view bytes) {
    return bytes.find('\0') != std::string_view::npos;
}

bool MayStoreChange(const std::string& loaded, const SlotChange& change) {
    if (change.action != SlotAction::Set || !HoldsNul(change.bytes)) return true;
    return ChangesNothing(loaded, change);
}
