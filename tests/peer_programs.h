// Other programs that judge what a save wrote: Pillow and exiftool read the texts as most image
// tools do, pngcheck finds fault with any chunk PNG does not allow.
#pragma once

#include <string>

#include "peer_run.h"

// The texts of every kind as Pillow reads them, one "keyword=text" a line in keyword order, the
// text as JSON (non-ASCII kept). Pillow keeps the last chunk of a keyword.
std::string PillowTextsOf(const std::string& path);

// The texts of every kind as exiftool reads them, in the lines of PillowTextsOf, but one line
// for every text chunk: a keyword that stands in several chunks has a line for each, in file
// order. exiftool reads a tEXt or uncompressed zTXt as Latin-1 (code page 1252 in fact, which
// only differs in 0x80 to 0x9F, where PNG allows no character), so a tEXt in any other encoding
// reads as mojibake, as it should; it turns a Creation Time in RFC 1123 form into its own date
// form; the XMP packet (XML:com.adobe.xmp) it reads as XMP, not as a text; an iTXt that is not
// UTF-8 comes as "base64:" and its bytes, which no text typed reads as.
std::string ExiftoolTextsOf(const std::string& path);

// The line both print for a text: "keyword=" and the text as JSON.
std::string PeerTextLine(const std::string& keyword, const std::string& text);

// Lines as ExiftoolTextsOf prints them: in keyword order, those of one keyword in their order.
std::string SortedByKeyword(const std::string& lines);

// Of such lines, what Pillow reads: the last line of each keyword.
std::string LastOfEachKeyword(const std::string& lines);

// Of such lines, those of `keyword`.
std::string LinesOfKeyword(const std::string& lines, const std::string& keyword);

// pngcheck -t on the file: its output; a failure of the test when it finds fault.
std::string PngcheckPasses(const std::string& path);
