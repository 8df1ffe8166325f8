// What the window's fields give a save and a template, from their texts as UTF-16.
//
// A field the person did not change gives back exactly the bytes it was loaded from (a lone
// CR, bytes that do not decode), since a text widget keeps neither. So each field is compared
// with the text its control showed right after it was filled, and counts as changed only when
// it differs from that.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "png/keyword_table.h"
#include "texts/memo_keywords.h"
#include "texts/text_edit.h"
#include "texts/text_encoding.h"

// What the controls showed right after the last open filled them (all empty when no file is
// open); the bytes they were filled from are the document's.
struct FilledTexts {
    std::array<std::u16string, kFieldCount> fieldText;  // each field's control text
    int memoSlot = kNoMemoSlot;                         // the slot the memo was filled from
    std::u16string memoText;                            // the memo's control text
    std::u16string otherMemoText;  // where the file holds both: the other keyword's, as shown
};

// What the controls hold when a save starts.
struct ControlTexts {
    std::array<bool, kFieldCount> ticked{};
    std::array<std::u16string, kFieldCount> fieldText;
    int memoSlot = kNoMemoSlot;  // the chosen radio: kCommentSlot, kDescriptionSlot or none
    std::u16string memoText;
    int memoShows = kNoMemoSlot;   // where the file holds both: the keyword the memo's text is of
    std::u16string otherMemoText;  // and the other one's text, as the person left it
};

// The changes a save makes, or the first character that the chosen encoding cannot hold.
struct GatheredChanges {
    bool ok = true;
    SlotChanges changes;
    int badSlot = -1;          // when not ok: the field's slot (8 or 9 for the memo)
    std::size_t badIndex = 0;  // the UTF-16 index of the character in the control's text
    int badLength = 0;         // 1, or 2 for a character outside the BMP
    char32_t badChar = 0;      // the character
};

// The encoding each of the ten slots' texts was read in (the field's own, where each has one).
using SlotEncodings = std::array<TextEncoding, kSlotCount>;

// Per field: unticked removes, unchanged keeps the loaded bytes, changed sets the typed text.
// Comment and Description as the memo's rules say (texts/memo_keywords.h). `loaded`: the bytes
// each control was filled from, read in `encodings`. Every text set is a typed text
// (SlotChange::Typed), so that the save writes it in the form its reading gives
// (ResolveWrites). Where `fallBackToUtf8` (each text has its own encoding, or the standard form
// is written), a text that its slot's encoding cannot hold is taken as UTF-8 instead of
// refused: the save writes it in a form that holds it, or names the character then.
GatheredChanges GatherTypedChanges(const LoadedTexts& loaded, const FilledTexts& filled,
                                   const ControlTexts& controls, SlotEncodings encodings,
                                   bool fallBackToUtf8);

// The eight fields' texts as a template keeps them: code page 932 bytes, whatever encoding each
// field's text was read in (`encodings`). A field nobody edited gives the file's text, not its
// control's (a text too long to edit shows a note there): its bytes when the files are read in code
// page 932, else its text carried over. Not ok, naming the field and character, when one cannot be
// held; `texts` may then be partly written.
GatheredChanges TemplateTexts(const LoadedTexts& loaded, const FilledTexts& filled,
                              const std::array<std::u16string, kFieldCount>& fieldText,
                              const SlotEncodings& encodings,
                              std::array<std::string, kFieldCount>& texts);
