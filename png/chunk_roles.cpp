#include "png/chunk_roles.h"

#include <cstring>

#include "png/text_kind.h"

namespace {

// The types of the PNG standard and its registered extensions that say how the image is
// drawn (APNG's frames among them). A strip keeps every one of them byte for byte.
constexpr const char* kImageTypes[] = {
    "IHDR", "PLTE", "IDAT", "IEND", "tRNS", "cHRM", "gAMA", "iCCP", "sBIT",
    "sRGB", "cICP", "mDCV", "mDCv", "cLLI", "cLLi", "bKGD", "hIST", "pHYs",
    "sPLT", "acTL", "fcTL", "fdAT", "oFFs", "pCAL", "sCAL", "sTER", "gIFg",
};

constexpr const char* kMetadataTypes[] = {"eXIf", "tIME", "caBX"};

template <std::size_t N>
bool Listed(const std::uint8_t* type, const char* const (&types)[N]) {
    for (const char* known : types)
        if (std::memcmp(type, known, 4) == 0) return true;
    return false;
}

bool IsLetter(std::uint8_t byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

}  // namespace

ChunkRole RoleOf(const std::uint8_t* type) {
    if (IsTextChunkType(type)) return ChunkRole::Text;
    if (Listed(type, kImageTypes)) return ChunkRole::Image;
    if (Listed(type, kMetadataTypes)) return ChunkRole::Metadata;
    return ChunkRole::Unknown;
}

bool IsChunkTypeName(const std::uint8_t* type) {
    for (int index = 0; index < 4; ++index)
        if (!IsLetter(type[index])) return false;
    return true;
}
