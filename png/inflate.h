// The zlib streams of zTXt and compressed iTXt chunks, inflated for showing. A stream may
// claim any size: inflating stops at a ceiling, so a small chunk that would inflate to
// gigabytes costs no more than the ceiling in time and memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "png/text_fault.h"

// 16 MiB: far above any text a person writes or an image generator stores, far below what
// would strain a machine.
constexpr std::size_t kMaxInflatedSize = std::size_t{16} << 20;

struct Inflated {
    enum class Status {
        Ok,
        Damaged,   // the stream is not a whole, valid zlib stream; `fault` says how
        TooLarge,  // it inflates to more than the ceiling
        NoMemory,  // zlib or the text could not have the memory they need
    };
    Status status = Status::Ok;
    std::string bytes;  // when Ok
    TextFault fault;    // when Damaged
};

// Inflates one zlib stream that must fill the `size` bytes exactly.
Inflated InflateStream(const std::uint8_t* data, std::size_t size,
                       std::size_t ceiling = kMaxInflatedSize);
