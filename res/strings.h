// The program's string table: numbered texts shared by the window and the command line.
#pragma once

struct StringResource {
    int id;
    const char* text;  // UTF-8
};

extern const StringResource kStringTable[];
extern const int kStringTableSize;
