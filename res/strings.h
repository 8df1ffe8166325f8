// The program's string table: numbered texts shared by the window and the command line.
#pragma once

#include "res/string_ids.h"

struct StringResource {
    int id;
    const char* text;  // UTF-8
};

extern const StringResource kStringTable[];
extern const int kStringTableSize;

// The text with that number, or an empty text for a number the table lacks.
const char* LoadStr(int id);
