// One slot handed to the writer.
#pragma once

#include <array>
#include <string>

#include "png/keyword_table.h"

// After a save the slot's keyword holds Text when Use is set and Text is not empty; otherwise
// the keyword is removed from the file. There is no "leave the file's chunk alone": the writer
// drops every managed tEXt chunk, so a slot to keep must carry the text it was loaded with.
struct STextData {
    bool Use = false;
    // The bytes to store. A CR directly before an LF is left out when written, so the CR LF
    // line ends that loading gives are stored as LF; every other byte is stored as it is.
    std::string Text;
};

using TextRecords = std::array<STextData, kSlotCount>;
