// The program's string table: numbered texts shared by the window and the command line, one
// row per string id in the ids' order (checked when it is compiled).
#pragma once

#include "res/string_ids.h"

struct StringResource {
    StringId id;
    const char* text;  // UTF-8
};

extern const StringResource kStringTable[];
extern const int kStringTableSize;

// The text with that number, or an empty text for a number the table lacks.
const char* LoadStr(int id);
