// A fuzz input read as a text of UTF-16 units: one byte a unit when the first byte is even,
// else pairs of bytes, low byte first (so every unit, lone surrogates included, can be had).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline std::u16string Utf16Units(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (size == 0) return text;
    if (data[0] % 2 == 0) return std::u16string(data + 1, data + size);
    for (std::size_t at = 1; at + 1 < size; at += 2)
        text += static_cast<char16_t>(data[at] | data[at + 1] << 8);
    return text;
}
