/*
 * Finds a text by scanning the table from the start, so the first entry with the id wins, and
 * turns result codes into the numbers of their messages.
 */
#include "platform/string_table.h"

#include "res/strings.h"

namespace platform {

const char* LoadStr(int id) {
    for (int i = 0; i < kStringTableSize; ++i)
        if (kStringTable[i].id == id) return kStringTable[i].text;
    return "";
}

int MessageIdForResult(int code) {
    switch (code) {
        case rcNotPNG:
            return 30;
        case rcBadCRC:
            return 31;
        case rcNoMemory:
            return 32;
        case rcIOError:
            return 33;
        default:
            return 34;  // rcBroken and anything unknown
    }
}

}  // namespace platform
