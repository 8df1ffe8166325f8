// Why a text chunk, or the compressed stream in it, cannot be read: facts that
// reasons/reason_text.h words in English and Japanese.
#pragma once

#include <cstdint>
#include <string>

enum class TextFaultKind {
    None,
    BadCRC,                 // the chunk's CRC does not match
    NoKeyword,              // the keyword does not end inside the chunk
    NoMethod,               // the compression method is missing
    UnknownMethod,          // `number`: the method, which is not 0
    NoFlag,                 // iTXt: the compression flag is missing
    UnknownFlag,            // iTXt: `number`: the flag, neither 0 nor 1
    NoLanguage,             // iTXt: the language tag does not end inside the chunk
    NoTranslatedKeyword,    // iTXt: the translated keyword does not end inside the chunk
    StreamTooLong,          // the compressed text is longer than zlib takes in one call
    StreamEndsEarly,        // the compressed text ends before its stream does
    StreamNeedsDictionary,  // the stream asks for a preset dictionary, which PNG never gives
    StreamDamaged,          // zlib found invalid data: `zlibMessage` says what, in zlib's words
    StreamFailed,           // zlib returned the unexpected code `number`
    BytesAfterStream,       // `number` bytes follow the end of the stream inside the chunk
};

struct TextFault {
    TextFaultKind kind = TextFaultKind::None;
    std::int64_t number = 0;
    std::string zlibMessage;  // empty when zlib gave none
};
