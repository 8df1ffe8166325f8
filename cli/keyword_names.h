// The ten keywords as people type them on the command line and in JSON: in any case, and
// "Creation Time" also without its space (CreationTime, creationtime), as exiftool spells its
// tags. The stored keyword is always the one of the table.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The slot of a typed keyword, or -1 when it names none of the ten.
int SlotOfTypedKeyword(std::string_view typed);

// "Title, Author, ..., Description", for messages that list the keywords.
std::string KeywordList();

// The keyword of the ten that a typed keyword outside them is likely a slip for (a letter off
// a short one, two off a long one, in any case: "Titel", "Comments", "Creation Tmie"), or empty.
std::string NearKeyword(std::string_view typed);

// Why a typed keyword (UTF-8) outside the ten cannot name a text chunk, or empty when it can:
// "the keyword holds two spaces side by side (...)". The keyword itself is not repeated: the
// message names its place.
std::string KeywordFaultOf(const std::string& typed);

}  // namespace cli
