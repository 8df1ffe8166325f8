/*
 * Turns a slot's stored CP932 bytes into text for editing and an edit back into bytes, then merges
 * the changes of the slots into the records for a save. Line breaks are the delicate part: the
 * breaks of the loaded bytes are noted first, so that those the edit left alone can be put back
 * before encoding. No state is kept between calls.
 */
#include "data/text_edit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/png_write.h"
#include "platform/cp932.h"
#include "png/keyword_table.h"

std::u16string EditableText(const std::string& loaded) {
    std::u16string decoded = platform::cp932::Decode(loaded);
    std::u16string text;
    text.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        // The bound is tested before the next character is read. A CR at the end or before
        // anything but LF stays: "a\r\nb\rc" becomes "a\nb\rc".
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

namespace {

// Per line break of the loaded text, in order: true for a lone CR, false for CR LF.
std::vector<bool> LoadedBreaks(const std::string& loaded) {
    // Bytes can be scanned without decoding because a CP932 trail byte is 0x40 or higher, so CR
    // and LF are never half of a character. "a\rb\r\nc\n" gives true, false, false.
    std::vector<bool> loneCR;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (loaded[i] == '\n') {
            loneCR.push_back(false);
        } else if (loaded[i] == '\r') {
            const bool crLf = i + 1 < loaded.size() && loaded[i + 1] == '\n';
            loneCR.push_back(!crLf);
            // Steps over the LF, which would otherwise count as a second break.
            if (crLf) ++i;
        }
    }
    return loneCR;
}

}  // namespace

EncodedEdit EncodeEditKeepingBreaks(int slot, std::u16string_view edited, std::u16string_view shown,
                                    const std::string& loaded) {
    const std::vector<bool> loneCR = LoadedBreaks(loaded);
    const auto breaks = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), u'\n'));
    // Breaks are paired by number, so with unequal counts none can be matched and the edit is
    // encoded as it stands.
    if (breaks != loneCR.size() || breaks == 0) return EncodeEdit(slot, edited);
    const std::size_t most = std::min(edited.size(), shown.size());
    std::size_t prefix = 0;
    while (prefix < most && edited[prefix] == shown[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The limit keeps the two unchanged ends from overlapping: for shown "aa" and edited "aaa" the
    // prefix is 2 and the suffix 0.
    while (suffix < most - prefix &&
           edited[edited.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
        ++suffix;
    // Break k of `shown` is break k of the loaded text; the same length keeps every index (and
    // so the place of a character that cannot be stored) as the control has it.
    std::u16string text(edited);
    std::size_t breakNumber = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != u'\n') continue;
        const bool kept = i < prefix || i >= shown.size() - suffix;
        // A break in the suffix moves by the change in length. With shown "a\nb\nc" and edited
        // "a\nXb\nc", prefix is 2 and suffix 3, so the break at 3 lands at 3 + 6 - 5 = 4. Adding
        // first keeps the unsigned sum from going below zero.
        const std::size_t at = i < prefix ? i : i + edited.size() - shown.size();
        if (kept && loneCR[breakNumber]) text[at] = u'\r';
        // Breaks the edit removed are counted too, so that later ones still meet their own entry
        // in loneCR.
        ++breakNumber;
    }
    // A lone CR right before a line break would be read back as one CR LF break.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'\r' && text[i + 1] == u'\n' && edited[i] == u'\n') text[i] = u'\n';
    return EncodeEdit(slot, text);
}

TextRecords MakeRecords(const LoadedTexts& loaded, const SlotChanges& changes) {
    // The temporary copy selects the overload below, which moves texts out of its argument;
    // passing `loaded` itself would call this function again without end.
    return MakeRecords(LoadedTexts(loaded), changes);
}

TextRecords MakeRecords(LoadedTexts&& loaded, const SlotChanges& changes) {
    TextRecords records;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotChange& change = changes[slot];
        switch (change.action) {
            case SlotAction::Keep:
                // Must come before the move, after which the loaded string's content can't be
                // relied on.
                records[slot].Use = !loaded[slot].empty();
                records[slot].Text = std::move(loaded[slot]);
                break;
            case SlotAction::Remove:
                records[slot] = {false, std::string()};
                break;
            case SlotAction::Set:
                // Setting an empty text gives an unused record, just as Remove does.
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
            // Texts that differ as strings still count as equal when they give the same chunk
            // data. Slot 0 serves both sides, so only the texts can make a difference.
            return change.bytes == loaded ||
                   MakeTextChunkData(0, change.bytes) == MakeTextChunkData(0, loaded);
    }
    return false;
}
