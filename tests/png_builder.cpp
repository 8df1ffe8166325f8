/*
 * Assembles PNG files in memory from chunks, takes them apart again for comparison, and gives
 * tests their files and folders on disk. PngBuilder appends to one string in call order and checks
 * nothing, so damaged or oddly ordered files can be built as easily as good ones. ChunkOrder and
 * UnmanagedChunks both read through WalkChunks, which goes by the length fields and ignores the
 * CRCs.
 */
#include "png_builder.h"

#ifndef _WIN32
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "png/bytes.h"
#include "png/crc32.h"
#include "png/keyword_table.h"

namespace {

std::string U32BE(std::uint32_t value) {
    std::uint8_t bytes[4];
    WriteU32BE(bytes, value);
    return std::string(reinterpret_cast<const char*>(bytes), 4);
}

// The checksum covers the type and the data but not the length field, as PNG defines it.
std::uint32_t CrcOf(const std::string& typeAndData) {
    CRCTable table;
    MakeCRCTable(table);
    return CRC32(table, reinterpret_cast<const std::uint8_t*>(typeAndData.data()),
                 typeAndData.size());
}

bool IsTextType(const std::string& type) {
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// Calls visit(type, data, whole chunk) for every chunk that fits; stops at the first that does not.
template <typename Visit>
void WalkChunks(const std::string& png, Visit visit) {
    // The walk starts behind the 8 signature bytes without looking at them.
    std::size_t offset = 8;
    // 12 is the size of an empty chunk: length, type and CRC of 4 bytes each.
    while (offset + 12 <= png.size()) {
        const std::uint32_t length =
            ReadU32BE(reinterpret_cast<const std::uint8_t*>(png.data() + offset));
        // The loop condition keeps this subtraction from wrapping, and subtracting avoids a sum
        // that a huge claimed length could overflow.
        if (length > png.size() - offset - 12) return;
        visit(png.substr(offset + 4, 4), png.substr(offset + 8, length),
              png.substr(offset, 12 + std::size_t{length}));
        // The length is widened first, as a 32-bit sum could wrap. In MinimalPng the 13 data bytes
        // of IHDR move the offset from 8 to 33.
        offset += 12 + std::size_t{length};
    }
}

}  // namespace

std::string ChunkBytes(const std::string& type, const std::string& data) {
    return U32BE(static_cast<std::uint32_t>(data.size())) + type + data + U32BE(CrcOf(type + data));
}

PngBuilder::PngBuilder() : bytes_("\x89PNG\r\n\x1a\n") {}

PngBuilder& PngBuilder::Chunk(const std::string& type, const std::string& data) {
    bytes_ += ChunkBytes(type, data);
    return *this;
}

PngBuilder& PngBuilder::ChunkWithBadCRC(const std::string& type, const std::string& data) {
    // The length stays right and one bit of the checksum is flipped, so the chunk still frames
    // correctly and its CRC is certain to be wrong.
    bytes_ += U32BE(static_cast<std::uint32_t>(data.size())) + type + data +
              U32BE(CrcOf(type + data) ^ 1u);
    return *this;
}

PngBuilder& PngBuilder::IHDR(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType,
                             int interlace) {
    std::string data = U32BE(width) + U32BE(height);
    data += static_cast<char>(bitDepth);
    data += static_cast<char>(colorType);
    // Compression and filter method, both 0. They are appended as characters because the string
    // literal "\0" would append nothing. With them the data has its 13 bytes.
    data += '\0';
    data += '\0';
    data += static_cast<char>(interlace);
    return Chunk("IHDR", data);
}

PngBuilder& PngBuilder::Text(const std::string& keyword, const std::string& text) {
    // The separator needs an explicit count, since a "\0" literal converts to an empty string.
    return Chunk("tEXt", keyword + std::string(1, '\0') + text);
}

PngBuilder& PngBuilder::IDAT(const std::string& data) {
    return Chunk("IDAT", data);
}

PngBuilder& PngBuilder::IEND() {
    return Chunk("IEND", "");
}

// Adds bytes without length or CRC, for content that is no proper chunk.
PngBuilder& PngBuilder::Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
}

std::string MinimalPng() {
    // 8 + 25 + 22 + 12 = 67 bytes, with IEND at byte 55; tests of offsets count on these numbers.
    return PngBuilder().IHDR().IDAT().IEND().Bytes();
}

std::string ChunkOrder(const std::string& png) {
    std::string order;
    WalkChunks(png, [&](const std::string& type, const std::string& data, const std::string&) {
        if (!order.empty()) order += ' ';
        order += type;
        // Without a NUL in the data, all of it is shown as the keyword.
        if (IsTextType(type)) order += "(" + data.substr(0, data.find('\0')) + ")";
    });
    return order;
}

std::vector<std::string> UnmanagedChunks(const std::string& png) {
    std::vector<std::string> chunks;
    WalkChunks(png, [&](const std::string& type, const std::string& data, const std::string& all) {
        // A zTXt or iTXt counts as unmanaged even under a managed keyword. The whole chunk is
        // kept, so a change in its length or CRC shows up as well.
        const bool managed =
            type == "tEXt" &&
            FindManagedSlot(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()) >= 0;
        if (!managed) chunks.push_back(all);
    });
    return chunks;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order, so tests can compare the list only once it is
    // sorted.
    std::sort(names.begin(), names.end());
    return names;
}

#ifdef _WIN32
// Windows has no extended attributes of this kind.
std::string Attribute(const std::string&, const char*) {
    return "<none>";
}

TempDir::TempDir(const std::string& base) {
    const std::filesystem::path folder =
        base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const std::filesystem::path made = folder / ("quillet-test-" + std::to_string(random()));
        // create_directory returns false for a folder that already exists, and the next attempt
        // draws another number.
        if (std::filesystem::create_directory(made)) path_ = made.string();
    }
    if (path_.empty()) std::abort();
}

std::string TempDir::File(const std::string& name) const {
    std::string path = path_ + "\\" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
#else
std::string Attribute(const std::string& path, const char* name) {
    char value[4096];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("<none>") : std::string(value, static_cast<std::size_t>(size));
}

TempDir::TempDir(const std::string& base) {
    const std::filesystem::path folder =
        base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
    std::string pattern = (folder / "quillet-test-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the X characters, hence the
    // modifiable string.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

std::string TempDir::File(const std::string& name) const {
    return path_ + "/" + name;
}
#endif

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not report a failed removal by throwing, which would
    // end the program from inside a destructor.
    std::filesystem::remove_all(path_, ignored);
}
