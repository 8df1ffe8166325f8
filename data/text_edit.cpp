#include "data/text_edit.h"

#include <utility>

#include "data/cquillet.h"
#include "platform/cp932.h"

std::u16string EditableText(const std::string& loaded) {
    std::u16string decoded = platform::cp932::Decode(loaded);
    std::u16string text;
    text.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const bool crBeforeLf =
            decoded[i] == u'\r' && i + 1 < decoded.size() && decoded[i + 1] == u'\n';
        if (!crBeforeLf) text.push_back(decoded[i]);
    }
    return text;
}

EncodedEdit EncodeEdit(int slot, std::u16string_view text) {
    platform::cp932::EncodeResult encoded = platform::cp932::Encode(text);
    EncodedEdit edit;
    edit.ok = encoded.ok;
    edit.slot = slot;
    edit.bytes = std::move(encoded.bytes);
    edit.badIndex = encoded.badIndex;
    edit.badChar = encoded.badChar;
    return edit;
}

TextRecords MakeRecords(const LoadedTexts& loaded, const SlotChanges& changes) {
    return MakeRecords(LoadedTexts(loaded), changes);
}

TextRecords MakeRecords(LoadedTexts&& loaded, const SlotChanges& changes) {
    TextRecords records;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotChange& change = changes[slot];
        switch (change.action) {
            case SlotAction::Keep:
                records[slot].Use = !loaded[slot].empty();
                records[slot].Text = std::move(loaded[slot]);
                break;
            case SlotAction::Remove:
                records[slot] = {false, std::string()};
                break;
            case SlotAction::Set:
                records[slot] = {!change.bytes.empty(), change.bytes};
                break;
        }
    }
    return records;
}

bool ChangesNothing(const std::string& loaded, const SlotChange& change) {
    switch (change.action) {
        case SlotAction::Keep:
            return true;
        case SlotAction::Remove:
            return loaded.empty();
        case SlotAction::Set:
            return change.bytes == loaded ||
                   MakeTextChunkData(0, change.bytes) == MakeTextChunkData(0, loaded);
    }
    return false;
}
