// Text chunks as people meet them today, for the tests of listing and removing texts.
#pragma once

#include <string>

// `text` as a zlib stream.
std::string Deflated(const std::string& text);
// The data of a zTXt chunk, and of an uncompressed iTXt chunk.
std::string Ztxt(const std::string& keyword, const std::string& text);
std::string Itxt(const std::string& keyword, const std::string& language,
                 const std::string& translated, const std::string& text);

extern const std::string kXmp;
extern const std::string kJapaneseUtf8;  // 夕焼け

// What people hold in their files today: a generator's parameters, a prompt and workflow pair,
// UTF-8 Japanese in a managed keyword (and its iTXt copy), XMP, a zTXt comment, Exif, and chunks
// that must stay.
std::string GeneratedImage();
