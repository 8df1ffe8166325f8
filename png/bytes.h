// Big-endian integers as PNG stores them.
#pragma once

#include <cstdint>

// Moves whole bytes by shifts, so neither the host's byte order nor alignment matters: 00 00 01 02
// reads as 258.
inline std::uint32_t ReadU32BE(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The casts keep the low eight bits of each shift.
inline void WriteU32BE(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value >> 24);
    p[1] = static_cast<std::uint8_t>(value >> 16);
    p[2] = static_cast<std::uint8_t>(value >> 8);
    p[3] = static_cast<std::uint8_t>(value);
}
