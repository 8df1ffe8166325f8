// The ten managed tEXt keywords, in slot order.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kSlotCount = 10;
constexpr int kFieldCount =
    8;  // the single-line slots 0..7 (Title to Source), each with a check box
constexpr int kCommentSlot = 8;
constexpr int kDescriptionSlot = 9;

extern const char* const KeywordTable[kSlotCount];

// The slot of a tEXt chunk's data, or -1 when the chunk is not managed. The keyword must end
// with a NUL inside the data; one that runs to the end of the chunk is unmanaged, so nothing
// past the chunk is ever read.
int FindManagedSlot(const std::uint8_t* data, std::size_t length);

// The slot of a keyword given as text ("Creation Time"), or -1.
int FindSlotByKeyword(const char* keyword);
