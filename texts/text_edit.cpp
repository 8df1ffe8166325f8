#include "texts/text_edit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "png/keyword_table.h"
#include "texts/stored_text.h"

std::u16string EditableText(std::string_view loaded, TextEncoding encoding) {
    return StoredText(DecodeText(encoding, loaded));
}

EncodedEdit EncodeCarryingNul(int slot, std::u16string_view text, TextEncoding encoding) {
    EncodedText encoded = EncodeText(encoding, text);
    EncodedEdit edit;
    edit.ok = encoded.ok;
    edit.slot = slot;
    edit.bytes = std::move(encoded.bytes);
    edit.badIndex = encoded.badIndex;
    edit.badChar = encoded.badChar;
    return edit;
}

EncodedEdit EncodeEdit(int slot, std::u16string_view text, TextEncoding encoding) {
    EncodedEdit edit = EncodeCarryingNul(slot, text, encoding);
    // A NUL would end the text early for every reader of the PNG: it is not stored either.
    const std::size_t nul = text.find(u'\0');
    if (nul != std::u16string_view::npos && (edit.ok || nul < edit.badIndex)) {
        edit.ok = false;
        edit.bytes.clear();
        edit.badIndex = nul;
        edit.badChar = 0;
    }
    return edit;
}

namespace {

// A line break as the file stores it; a text widget shows each as one break.
enum class Break { LF, CR, CRLF };

// The loaded text's line breaks in order, as a text widget counts them. Loading gave each stored
// LF a CR before it, so a stored CR LF was loaded as CR CR LF.
std::vector<Break> LoadedBreaks(const std::string& loaded) {
    std::vector<Break> breaks;
    const auto crLfAt = [&](std::size_t i) { return i < loaded.size() && IsCrBeforeLf(loaded, i); };
    for (std::size_t i = 0; i < loaded.size();) {
        if (crLfAt(i)) {
            breaks.push_back(Break::LF);
            i += 2;
        } else if (loaded[i] == '\r') {
            breaks.push_back(crLfAt(i + 1) ? Break::CRLF : Break::CR);
            i += crLfAt(i + 1) ? 3 : 1;
        } else {
            i += 1;
        }
    }
    return breaks;
}

// What a break is written as for the writer, which leaves out each CR directly before an LF.
std::u16string_view WrittenForm(Break form) {
    switch (form) {
        case Break::CR:
            return u"\r";
        case Break::CRLF:
            return u"\r\r\n";
        case Break::LF:
            break;
    }
    return u"\n";
}

}  // namespace

EncodedEdit EncodeEditKeepingBreaks(int slot, std::u16string_view edited, std::u16string_view shown,
                                    const std::string& loaded, TextEncoding encoding) {
    // Checked as the control holds it, so that a refused character's index is the control's.
    EncodedEdit checked = EncodeEdit(slot, edited, encoding);
    if (!checked.ok) return checked;
    const std::vector<Break> breaks = LoadedBreaks(loaded);
    const auto shownBreaks =
        static_cast<std::size_t>(std::count(shown.begin(), shown.end(), u'\n'));
    if (shownBreaks != breaks.size() || shownBreaks == 0) return checked;
    const std::size_t most = std::min(edited.size(), shown.size());
    std::size_t prefix = 0;
    while (prefix < most && edited[prefix] == shown[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < most - prefix &&
           edited[edited.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
        ++suffix;
    // Break k of `shown` is break k of the loaded text: in the unchanged start and end it is
    // written in its loaded form, in the changed middle as typed.
    std::u16string text;
    text.reserve(edited.size() + 2 * breaks.size());
    std::size_t suffixBreak = breaks.size();  // the number of the first break of the end
    for (std::size_t i = shown.size() - suffix; i < shown.size(); ++i)
        if (shown[i] == u'\n') --suffixBreak;
    std::size_t breakNumber = 0;
    std::vector<std::size_t> loneCRs;  // where a break written as a lone CR stands in `text`
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const char16_t unit = edited[i];
        const bool inPrefix = i < prefix;
        const bool inSuffix = i >= edited.size() - suffix;
        if (unit != u'\n' || (!inPrefix && !inSuffix)) {
            text.push_back(unit);
            continue;
        }
        const Break form = breaks[inPrefix ? breakNumber++ : suffixBreak++];
        if (form == Break::CR) loneCRs.push_back(text.size());
        text.append(WrittenForm(form));
    }
    // A lone CR right before a line feed would be read back as one CR LF break: two breaks
    // would become one.
    for (const std::size_t at : loneCRs)
        if (at + 1 < text.size() && text[at + 1] == u'\n') text[at] = u'\n';
    return EncodeEdit(slot, text, encoding);
}

namespace {

// Whether `bytes` give the text `loaded` holds, as stored: the same bytes, or the same characters
// where code page 932 has two pairs for one (a NEC-selected IBM extension and the IBM pair that
// encoding prefers), so that a text read out and given back unedited keeps the file's bytes. The
// other two encodings have one form for each character.
bool ReadsAsLoaded(const std::string& loaded, const std::string& bytes, TextEncoding encoding) {
    if (bytes == loaded) return true;
    const std::string stored = StoredText(loaded);
    const std::string given = StoredText(bytes);
    if (given == stored) return true;
    return encoding == TextEncoding::ShiftJis &&
           platform::cp932::Decode(given) == platform::cp932::Decode(stored);
}

}  // namespace

TextRecords MakeRecords(const LoadedTexts& loaded, const SlotChanges& changes,
                        TextEncoding encoding) {
    return MakeRecords(LoadedTexts(loaded), changes, encoding);
}

TextRecords MakeRecords(LoadedTexts&& loaded, const SlotChanges& changes, TextEncoding encoding) {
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
                if (!loaded[slot].empty() && ReadsAsLoaded(loaded[slot], change.bytes, encoding)) {
                    records[slot] = {true, std::move(loaded[slot])};
                } else {
                    records[slot] = {!change.bytes.empty(), change.bytes};
                }
                break;
        }
    }
    return records;
}

bool ChangesNothing(const std::string& loaded, const SlotChange& change, TextEncoding encoding) {
    switch (change.action) {
        case SlotAction::Keep:
            return true;
        case SlotAction::Remove:
            return loaded.empty();
        case SlotAction::Set:
            return ReadsAsLoaded(loaded, change.bytes, encoding);
    }
    return false;
}
