// Result codes of the loader and the writer, their names and what they mean in English. The
// numbers are part of the interface; which message of the string table each one picks is
// reasons/result_message.h's business, so this layer knows nothing of the string table.
#pragma once

enum ResultCode : int {
    rcOK = 0,
    rcNotPNG = 1,
    rcBadCRC = 2,
    rcNoMemory = 3,
    rcIOError = 4,
    rcBroken = 5,  // a chunk that does not fit in the file
};

// The code's name without its prefix ("OK", "NotPNG", ...); "Unknown" for any other value.
const char* ResultCodeName(int code);

// What the result means, in English, for readers of a log.
const char* ResultGloss(int code);
