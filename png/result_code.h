// Result codes of the loader and the writer. The numbers are part of the interface: the
// window maps each to a message of the string table.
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

// The number of the string table's failure message for a result (34 for any unknown one).
int MessageIdForResult(int code);

// The same for a failed save: 32 for rcNoMemory, 33 for rcIOError, 34 for any other.
int MessageIdForSaveResult(int code);

// What the result means, in English, for readers of a log.
const char* ResultGloss(int code);
