/*
 * Builds a complete PNG in memory from a recipe: generated pixels are wrapped in a zlib stream of
 * uncompressed blocks, which is then cut into IDAT chunks with the texts around them. As nothing
 * is compressed, the file size follows from the dimensions, and HeightForSize relies on that. The
 * output depends on the recipe alone, so equal recipes give equal bytes.
 */
#include "synthetic_png.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kStoredBlock = 65535;  // the most one stored deflate block holds

// Built once, on the first call; entry n is the CRC remainder of the single byte n, worked out bit
// by bit.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutU32BE(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

void PutChunk(std::string& out, const char* type, const char* data, std::size_t length) {
    PutU32BE(out, static_cast<std::uint32_t>(length));
    // Taken after the length is written, because a PNG chunk's CRC covers the type and data but
    // not the length.
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data, length);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = start; i < out.size(); ++i)
        crc = CrcTable()[(crc ^ static_cast<unsigned char>(out[i])) & 0xFFu] ^ (crc >> 8);
    PutU32BE(out, crc ^ 0xFFFFFFFFu);
}

void PutTexts(std::string& out, const std::vector<std::pair<std::string, std::string>>& texts) {
    for (const auto& [keyword, text] : texts) {
        const std::string data = keyword + '\0' + text;
        PutChunk(out, "tEXt", data.data(), data.size());
    }
}

// Filter byte 0 and a cheap pattern per row; the pattern only needs to vary.
std::string RawImage(const PngRecipe& recipe) {
    // One filter byte plus three bytes per pixel: a width of 64 gives 193.
    const std::size_t stride = 1 + std::size_t{3} * recipe.width;
    std::string raw(stride * recipe.height, '\0');
    std::uint32_t state = recipe.seed * 2654435761u + 1u;
    for (std::size_t row = 0; row < recipe.height; ++row) {
        char* line = &raw[row * stride];
        // Starts at 1 to leave the row's filter byte at the zero that the string was filled with.
        for (std::size_t i = 1; i < stride; ++i) {
            state = state * 1664525u + 1013904223u;
            // Takes the top byte because the low bits of such a generator repeat after short
            // periods.
            line[i] = static_cast<char>(state >> 24);
        }
    }
    return raw;
}

std::uint32_t Adler32(const std::string& bytes) {
    constexpr std::uint32_t kBase = 65521;
    constexpr std::size_t kRun = 5552;  // the longest run whose sums cannot overflow
    std::uint32_t a = 1, b = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kRun) {
        const std::size_t end = std::min(bytes.size(), at + kRun);
        for (std::size_t i = at; i < end; ++i) {
            a += static_cast<unsigned char>(bytes[i]);
            b += a;
        }
        // Reducing once per run instead of once per byte is enough, as long as the runs stay
        // within kRun.
        a %= kBase;
        b %= kBase;
    }
    return (b << 16) | a;
}

std::string StoredZlib(const std::string& raw) {
    std::string z = "\x78\x01";  // deflate, 32K window, no dictionary, fastest level
    std::size_t at = 0;
    // The body runs at least once, so empty input still gets its final block. 100000 bytes make
    // two blocks: 65535, then 34465 marked as last.
    do {
        const std::size_t n = std::min(kStoredBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        // A stored block repeats its length as a one's complement, low byte first like the length
        // itself.
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    PutU32BE(z, Adler32(raw));
    return z;
}

}  // namespace

// Rounds down and leaves out the chunk overhead: 48 MiB at width 2048 is 50331648 / 6145, or 8190
// rows. The result is at least 1, as PNG allows no zero height.
std::uint32_t HeightForSize(std::uint32_t width, std::size_t bytes) {
    const std::size_t stride = 1 + std::size_t{3} * width;
    return static_cast<std::uint32_t>(std::max<std::size_t>(1, bytes / stride));
}

void AddTypicalTexts(PngRecipe& recipe) {
    recipe.textsBefore = {{"Title", "Harbour at dusk"},
                          {"Author", "A. Photographer"},
                          {"Software", "quillet_make_png"},
                          {"Comment", "Shot from the north pier.\nTripod, 30 s exposure."},
                          {"Creation Time", "Wed, 01 May 2024 19:42:00 GMT"}};
}

std::string MakeSyntheticPng(const PngRecipe& recipe) {
    const std::string zlib = StoredZlib(RawImage(recipe));
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Twelve bytes per IDAT for length, type and CRC, plus room for the rest; longer texts merely
    // make the string grow.
    png.reserve(zlib.size() + zlib.size() / std::max<std::size_t>(recipe.idatSize, 1) * 12 + 4096);
    std::string header;
    PutU32BE(header, recipe.width);
    PutU32BE(header, recipe.height);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no interlace
    PutChunk(png, "IHDR", header.data(), header.size());
    PutTexts(png, recipe.textsBefore);
    // A step of 0 would keep the loop below from ever advancing. The cuts ignore the deflate
    // blocks, since readers join the IDAT data into one stream.
    const std::size_t step = std::max<std::size_t>(recipe.idatSize, 1);
    for (std::size_t at = 0; at < zlib.size(); at += step)
        PutChunk(png, "IDAT", zlib.data() + at, std::min(step, zlib.size() - at));
    PutTexts(png, recipe.textsAfter);
    PutChunk(png, "IEND", "", 0);
    return png;
}
