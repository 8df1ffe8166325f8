// What an eXIf chunk tells of an image that a person should know before sharing it: the camera,
// the date, the name of who made it, and whether it holds a GPS position. Only these few entries
// are read, each bounds-checked against the chunk: the reading allocates nothing beyond the
// short texts it returns, and reads at most three directories, never following a chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct ExifFacts {
    bool readable = false;  // a TIFF header and a first directory that lie inside the data
    std::string make;       // the bytes of each ASCII entry, up to its first NUL, at most
    std::string model;      // kMaxExifText of them; empty when absent
    std::string date;       // when it was taken (DateTimeOriginal), else when last changed
    std::string artist;
    bool gps = false;  // the GPS directory holds a latitude or longitude
};

constexpr std::size_t kMaxExifText = 128;

// The facts of the data of an eXIf chunk (a TIFF header and its directories, as PNG stores them).
ExifFacts ReadExifFacts(const std::uint8_t* data, std::size_t size);
