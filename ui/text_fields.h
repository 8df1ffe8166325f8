// Between the window's text controls and the core's edit API: what a field shows for the
// bytes it was loaded with, and what a save writes back for it.
//
// A field the person did not change gives back exactly the bytes it was loaded from (a lone
// CR, bytes that do not decode), since a text widget keeps neither. So each field remembers
// its loaded bytes and the widget's text right after filling, and counts as changed only when
// its text differs from that.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <string>

#include "texts/text_edit.h"
#include "png/keyword_table.h"

constexpr int kNoMemoSlot = -1;

// The text a control shows for loaded bytes read in `encoding`.
QString ShownText(const std::string& loaded, TextEncoding encoding = kDefaultEncoding);

// Whether loaded bytes are shown for editing, or are too long for that: a text widget given
// millions of characters (or of lines) would keep the window from appearing for many seconds.
// Longer texts are shown as a note and written back unchanged.
constexpr std::size_t kLongestFieldText = 64 * 1024;
constexpr std::size_t kLongestMemoText = 1024 * 1024;
constexpr std::size_t kMostMemoLines = 20000;
bool FitsAField(const std::string& loaded);
bool FitsTheMemo(const std::string& loaded);

// What the controls showed right after the last open filled them (all empty when no file is
// open); the bytes they were filled from are the document's.
struct FilledTexts {
    std::array<QString, kFieldCount> fieldText;  // each field's widget text
    int memoSlot = kNoMemoSlot;                  // the slot the memo was filled from
    QString memoText;                            // the memo's widget text
};

// What the controls hold when a save starts.
struct ControlTexts {
    std::array<bool, kFieldCount> ticked{};
    std::array<QString, kFieldCount> fieldText;
    int memoSlot = kNoMemoSlot;  // the chosen radio: kCommentSlot, kDescriptionSlot or none
    QString memoText;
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

// Per field: unticked removes, unchanged keeps the loaded bytes, changed sets the typed text.
// The memo writes the chosen slot; of the other memo slot, a Comment hidden behind a shown
// Description is kept while Description stays chosen, and removed otherwise.
// `loaded`: the ten slots as the open file held them; typed texts are encoded in `encoding`.
GatheredChanges GatherChanges(const LoadedTexts& loaded, const FilledTexts& filled,
                              const ControlTexts& controls,
                              TextEncoding encoding = kDefaultEncoding);
