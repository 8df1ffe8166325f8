#include "png/result_code.h"

#include "res/string_ids.h"

namespace {

struct ResultInfo {
    int code;
    const char* name;
    int messageId;
    const char* gloss;
};

// One row per code, in code order; the last row stands for any code not listed.
const ResultInfo kResults[] = {
    {rcOK, "OK", sidUnknownError, "no error"},
    {rcNotPNG, "NotPNG", sidNotPNG, "not a PNG file"},
    {rcBadCRC, "BadCRC", sidBadCRC, "a CRC does not match: the file may be damaged"},
    {rcNoMemory, "NoMemory", sidNoMemory, "out of memory"},
    {rcIOError, "IOError", sidIOError, "the file could not be read or written"},
    {rcBroken, "Broken", sidUnknownError, "the chunks do not fill the file exactly"},
};
const ResultInfo kUnknown = {-1, "Unknown", sidUnknownError, "unknown error"};

const ResultInfo& InfoOf(int code) {
    for (const ResultInfo& info : kResults)
        if (info.code == code) return info;
    return kUnknown;
}

}  // namespace

const char* ResultCodeName(int code) {
    return InfoOf(code).name;
}

int MessageIdForResult(int code) {
    return InfoOf(code).messageId;
}

const char* ResultGloss(int code) {
    return InfoOf(code).gloss;
}
