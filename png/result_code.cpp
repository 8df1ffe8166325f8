#include "png/result_code.h"

#include "res/string_ids.h"

namespace {

struct ResultInfo {
    int code;
    const char* name;
    int messageId;      // when loading
    int saveMessageId;  // when saving: what a save reports only as memory or I/O is unknown
    const char* gloss;
};

// One row per code, in code order; the last row stands for any code not listed.
const ResultInfo kResults[] = {
    {rcOK, "OK", sidUnknownError, sidUnknownError, "no error"},
    {rcNotPNG, "NotPNG", sidNotPNG, sidUnknownError, "not a PNG file"},
    {rcBadCRC, "BadCRC", sidBadCRC, sidUnknownError,
     "a CRC does not match: the file may be damaged"},
    {rcNoMemory, "NoMemory", sidNoMemory, sidNoMemory, "out of memory"},
    {rcIOError, "IOError", sidIOError, sidIOError, "the file could not be read or written"},
    {rcBroken, "Broken", sidUnknownError, sidUnknownError,
     "the chunks do not fill the file exactly"},
};
const ResultInfo kUnknown = {-1, "Unknown", sidUnknownError, sidUnknownError, "unknown error"};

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

int MessageIdForSaveResult(int code) {
    return InfoOf(code).saveMessageId;
}

const char* ResultGloss(int code) {
    return InfoOf(code).gloss;
}
