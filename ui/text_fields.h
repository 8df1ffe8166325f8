// Between the window's text controls and the core's edit API: what a field shows for the
// bytes it was loaded with. What a save writes back for it is the core's (texts/field_changes.h).
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <string_view>

#include "png/keyword_table.h"
#include "texts/field_changes.h"
#include "texts/text_edit.h"

// The text a control shows for loaded bytes read in `encoding`.
QString ShownText(std::string_view loaded, TextEncoding encoding);

// Whether loaded bytes are shown for editing, or are too long for that: a text widget given
// millions of characters (or of lines) would keep the window from appearing for many seconds.
// Longer texts are shown as a note and written back unchanged.
constexpr std::size_t kLongestFieldText = 64 * 1024;
constexpr std::size_t kLongestMemoText = 1024 * 1024;
constexpr std::size_t kMostMemoLines = 20000;
bool FitsAField(std::string_view loaded);
bool FitsTheMemo(std::string_view loaded);
