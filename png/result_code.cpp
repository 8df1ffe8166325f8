#include "png/result_code.h"

namespace {

struct ResultInfo {
    int code;
    const char* name;
    const char* gloss;
};

// One row per code, in code order; the last row stands for any code not listed.
const ResultInfo kResults[] = {
    {rcOK, "OK", "no error"},
    {rcNotPNG, "NotPNG", "not a PNG file"},
    {rcBadCRC, "BadCRC", "a CRC does not match: the file may be damaged"},
    {rcNoMemory, "NoMemory", "out of memory"},
    {rcIOError, "IOError", "the file could not be read or written"},
    {rcBroken, "Broken", "the chunks do not fill the file exactly"},
};
const ResultInfo kUnknown = {-1, "Unknown", "unknown error"};

const ResultInfo& InfoOf(int code) {
    for (const ResultInfo& info : kResults)
        if (info.code == code) return info;
    return kUnknown;
}

}  // namespace

const char* ResultCodeName(int code) {
    return InfoOf(code).name;
}

const char* ResultGloss(int code) {
    return InfoOf(code).gloss;
}
