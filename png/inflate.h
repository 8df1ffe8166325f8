// The zlib streams of zTXt and compressed iTXt chunks, inflated for showing. A stream may
// claim any size: inflating stops at a ceiling, so a small chunk that would inflate to
// gigabytes costs no more than the ceiling in time and memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// 16 MiB: far above any text a person writes or an image generator stores, far below what
// would strain a machine.
constexpr std::size_t kMaxInflatedSize = std::size_t{16} << 20;

struct Inflated {
    enum class Status {
        Ok,
        Damaged,   // the stream is not a whole, valid zlib stream; `reason` says how
        TooLarge,  // it inflates to more than the ceiling
    };
    Status status = Status::Ok;
    std::string bytes;   // when Ok
    std::string reason;  // when Damaged
};

// Inflates one zlib stream that must fill the `size` bytes exactly. Throws std::bad_alloc
// when zlib cannot have the memory it needs.
Inflated InflateStream(const std::uint8_t* data, std::size_t size,
                       std::size_t ceiling = kMaxInflatedSize);
