// Builds small PNG files chunk by chunk for tests, and describes a file's chunk order as one
// line ("IHDR tEXt(Title) IDAT IEND") so that tests compare layouts at a glance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string ChunkBytes(const std::string& type, const std::string& data);

class PngBuilder {
  public:
    PngBuilder();  // starts with the PNG signature

    PngBuilder& Chunk(const std::string& type, const std::string& data);
    PngBuilder& ChunkWithBadCRC(const std::string& type, const std::string& data);
    PngBuilder& IHDR(std::uint32_t width = 1, std::uint32_t height = 1, int bitDepth = 8,
                     int colorType = 0, int interlace = 0);
    PngBuilder& Text(const std::string& keyword, const std::string& text);
    PngBuilder& IDAT(
        const std::string& data = std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10));
    PngBuilder& IEND();
    PngBuilder& Raw(const std::string& bytes);

    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// IHDR, IDAT and IEND: a valid 1x1 grey image.
std::string MinimalPng();

// The chunk types in file order, tEXt/zTXt/iTXt with their keyword in parentheses.
std::string ChunkOrder(const std::string& png);

// Every chunk that is not a managed tEXt chunk, as raw bytes, in file order.
std::vector<std::string> UnmanagedChunks(const std::string& png);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// The names in a folder, sorted: a test sees that no new or staged file stayed behind.
std::vector<std::string> Listing(const std::string& dir);

// The value of a file's extended attribute, or "<none>".
std::string Attribute(const std::string& path, const char* name);

// A fresh directory under the temporary directory, removed with everything in it at the end.
class TempDir {
  public:
    // A fresh folder in `base`, or in the system's temporary directory when it is empty.
    explicit TempDir(const std::string& base = std::string());
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    // NAME in the folder; on Windows with "\" between all its parts, as the system spells it.
    std::string File(const std::string& name) const;

  private:
    std::string path_;
};
