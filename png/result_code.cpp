#include "png/result_code.h"

const char* ResultCodeName(int code) {
    static const char* const kNames[] = {"OK", "NotPNG", "BadCRC", "NoMemory", "IOError", "Broken"};
    if (code < rcOK || code > rcBroken) return "Unknown";
    return kNames[code];
}
