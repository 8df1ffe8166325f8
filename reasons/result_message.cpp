#include "reasons/result_message.h"

#include "png/result_code.h"
#include "res/string_ids.h"

namespace {

struct ResultMessages {
    int code;
    int whenLoading;
    int whenSaving;  // what a save reports only as memory or I/O is unknown
};

// One row per code; any code not listed picks the unknown error's message.
const ResultMessages kMessages[] = {
    {rcOK, sidUnknownError, sidUnknownError}, {rcNotPNG, sidNotPNG, sidUnknownError},
    {rcBadCRC, sidBadCRC, sidUnknownError},   {rcNoMemory, sidNoMemory, sidNoMemory},
    {rcIOError, sidIOError, sidIOError},      {rcBroken, sidUnknownError, sidUnknownError},
};
const ResultMessages kUnknown = {-1, sidUnknownError, sidUnknownError};

const ResultMessages& MessagesOf(int code) {
    for (const ResultMessages& messages : kMessages)
        if (messages.code == code) return messages;
    return kUnknown;
}

}  // namespace

int MessageIdForResult(int code) {
    return MessagesOf(code).whenLoading;
}

int MessageIdForSaveResult(int code) {
    return MessagesOf(code).whenSaving;
}
