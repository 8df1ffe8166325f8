/*
 * Checks a stored image header field by field against the values PNG allows, setting one flag per
 * fault so that several can be reported together.
 */
#include "png/image_header.h"

namespace {

constexpr std::uint32_t kHeaderLength = 13;
constexpr std::uint32_t kMaxDimension = 0x7FFFFFFFu;

bool ValidDimension(std::uint32_t n) {
    return n >= 1 && n <= kMaxDimension;
}

bool ValidColorType(std::uint8_t type) {
    return type == 0 || type == 2 || type == 3 || type == 4 || type == 6;
}

// The bit depths a colour type allows; for a colour type PNG does not know, any PNG allows.
bool ValidBitDepth(std::uint8_t type, std::uint8_t depth) {
    const bool anyDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    switch (type) {
        case 0:
            return anyDepth;
        case 3:
            return anyDepth && depth != 16;
        case 2:
        case 4:
        case 6:
            // So colour type 2 with depth 4 is a fault, though type 0 may have it.
            return depth == 8 || depth == 16;
        default:
            return anyDepth;
    }
}

}  // namespace

HeaderFaults FindHeaderFaults(const ImageHeader& header) {
    HeaderFaults faults;
    if (!header.present) {
        // Returns at once, or the zeros of an unread header would count as faults of their own.
        faults.missing = true;
        return faults;
    }
    faults.length = header.length != kHeaderLength;
    faults.width = !ValidDimension(header.width);
    faults.height = !ValidDimension(header.height);
    faults.colorType = !ValidColorType(header.colorType);
    // An unknown colour type such as 5 with depth 8 sets only the colorType flag, not this one as
    // well.
    faults.bitDepth = !ValidBitDepth(header.colorType, header.bitDepth);
    faults.compression = header.compression != 0;
    faults.filter = header.filter != 0;
    faults.interlace = header.interlace > 1;
    return faults;
}
