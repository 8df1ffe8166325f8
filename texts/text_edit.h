// Between the stored bytes of a slot and the text a person edits, shared by the window and
// the command line so that both write a file the same way.
//
// A slot nobody changed is written from the bytes it was loaded with, whatever they hold (a
// lone CR, bytes that do not decode): a text that only passed through an editor would lose
// them, since text widgets turn a lone CR into a line break.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "texts/stext_data.h"
#include "texts/text_encoding.h"

// Every call takes the encoding the texts are read and written in.
//
// The text a person edits for a slot's loaded bytes: decoded, each CR LF shown as one line
// break (LF); a byte that does not decode is carried losslessly and comes back as the same byte
// from EncodeEdit.
std::u16string EditableText(std::string_view loaded, TextEncoding encoding);

struct EncodedEdit {
    bool ok = true;
    std::string bytes;         // encoded; line breaks as typed (the writer stores LF)
    int slot = -1;             // the slot the text was meant for
    std::size_t badIndex = 0;  // when not ok: the UTF-16 index of the first character that
    char32_t badChar = 0;      // the encoding cannot hold, and that character
};

// Encodes a text a person typed for `slot`. Never replaces a character: one that cannot be
// stored (U+0000 among them, which a PNG text cannot hold) makes the result not ok.
EncodedEdit EncodeEdit(int slot, std::u16string_view text, TextEncoding encoding);

// EncodeEdit for a text that may come back from the file itself (a script's round trip): a
// U+0000 is carried as the byte 0, for the caller to check against what the file holds
// (MayStoreChange) before anything is written.
EncodedEdit EncodeCarryingNul(int slot, std::u16string_view text, TextEncoding encoding);

// EncodeEdit for a text edited from one a control was filled with: `shown` is the control's
// text right after it was filled from `loaded`, with each line break as the control shows it (a
// stored LF, CR LF or lone CR) as one LF. The line breaks of the unchanged start and end of the
// text keep the form the file stored them in, so editing one line of a text does not turn its
// CRs or CR LFs into line feeds elsewhere; the breaks of the changed middle are typed ones. Where
// the breaks of `shown` cannot be matched with the loaded ones, every break is a typed one.
EncodedEdit EncodeEditKeepingBreaks(int slot, std::u16string_view edited, std::u16string_view shown,
                                    const std::string& loaded, TextEncoding encoding);

// What a save does with one slot.
enum class SlotAction {
    Keep,    // write the loaded bytes unchanged (nothing when the slot was empty)
    Remove,  // remove the keyword
    Set,     // write `bytes` (an empty text removes the keyword)
};

struct SlotChange {
    SlotChange() = default;
    SlotChange(SlotAction action_, std::string bytes_)
        : action(action_), bytes(std::move(bytes_)) {}
    // A Set of a typed text, with its bytes in the encoding of the run.
    static SlotChange Typed(std::u16string text_, std::string bytes_) {
        SlotChange change(SlotAction::Set, std::move(bytes_));
        change.hasText = true;
        change.text = std::move(text_);
        return change;
    }

    SlotAction action = SlotAction::Keep;
    std::string bytes;  // for Set
    // For Set: the text, when given (`hasText`), in the form `bytes` has (a CR before an LF is
    // not stored). The save then encodes it in the encoding the slot's text is written in
    // (ResolveWrites), rather than taking `bytes`.
    bool hasText = false;
    std::u16string text;
    // For Set: a text moved here from another slot that the file holds it in (the memo's other
    // keyword), or -1. Where this slot holds no text, it is written in the form that slot's text
    // was read in (an iTXt stays an iTXt), as an edited text is.
    int movedFrom = -1;
};

using SlotChanges = std::array<SlotChange, kSlotCount>;
using LoadedTexts = std::array<std::string, kSlotCount>;

// The ten records for the writer: every slot as its change says, from the texts loaded. A Set
// of the text the slot holds keeps the loaded bytes (see ChangesNothing).
TextRecords MakeRecords(const LoadedTexts& loaded, const SlotChanges& changes,
                        TextEncoding encoding);
// The same, taking the loaded texts over instead of copying them (a long text is then held
// once, not twice).
TextRecords MakeRecords(LoadedTexts&& loaded, const SlotChanges& changes, TextEncoding encoding);

// True when a save with this change leaves the slot's stored bytes as they are: Keep, a Set
// of the text the slot holds (compared as stored, with each CR before an LF left out, and as
// characters where code page 932 has two pairs for one: MakeRecords keeps the file's), or a
// Remove or an empty Set of a slot that holds no text. A file whose ten slots all change
// nothing need not be written at all.
bool ChangesNothing(const std::string& loaded, const SlotChange& change, TextEncoding encoding);
