// What PNG forbids in a file that loads all the same: an image header whose fields no PNG may
// hold, a second header, a keyword longer than PNG allows, no IEND. Found by the walk that
// loads the texts (cpngtext.h), kept as facts; reasons/reason_text.h words them. None of them
// stops a load or a save: the chunks are the file's, and a save keeps them as they are.
#pragma once

#include <cstdint>

// An IHDR chunk's fields, as stored.
struct ImageHeader {
    bool present = false;
    std::uint32_t length = 0;  // of its data: 13 in a valid PNG
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colorType = 0;
    std::uint8_t compression = 0;
    std::uint8_t filter = 0;
    std::uint8_t interlace = 0;
};

// Which fields of the header no PNG may hold.
struct HeaderFaults {
    bool missing = false;  // no IHDR at all
    bool length = false;
    bool width = false;     // 0, or more than 2^31 - 1
    bool height = false;    // likewise
    bool bitDepth = false;  // not one the colour type allows
    bool colorType = false;
    bool compression = false;
    bool filter = false;
    bool interlace = false;

    bool Any() const {
        return missing || length || width || height || bitDepth || colorType || compression ||
               filter || interlace;
    }
};

HeaderFaults FindHeaderFaults(const ImageHeader& header);

// The longest keyword PNG allows, in bytes.
constexpr std::uint32_t kMaxKeywordLength = 79;

// The rest of what PNG forbids, noted while the chunks are walked.
struct StructureNotes {
    int headers = 0;                      // IHDR chunks met
    std::uint64_t longKeywordAt = 0;      // the first text chunk whose keyword is too long; 0: none
    std::uint32_t longKeywordLength = 0;  // the length of that keyword
    bool hasEnd = false;                  // an IEND chunk was met

    bool Any() const { return headers > 1 || longKeywordAt != 0 || !hasEnd; }
};
