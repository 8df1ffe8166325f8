// Every reason the program gives for a failure, in English for the command line and in Japanese
// for the window: the words for each step of a load, a save or a settings write, for what was
// found, for a framing fault and for a bad CRC. The facts come from Outcome and IniWrite; only
// this file turns them into words.
#pragma once

#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "png/chunk.h"
#include "png/image_header.h"
#include "png/language.h"
#include "png/text_chunks.h"
#include "reasons/outcome.h"

// One line for a person: "writing the new file /tmp/QLTab12cd: No space left on device", or in
// Japanese for the window. The file's name and the system's error stand as they are. Empty for
// success.
std::string DescribeReason(const Outcome& outcome, Language language = Language::English);

// What went wrong writing the settings file, without its name (the message names it): "creating
// the new file beside it: No space left on device". Empty for success.
std::string DescribeSettingsWrite(const platform::IniWrite& write, Language language);

// Where the chunks stop filling the file ("3 bytes from byte 57 on that are no whole chunk ...");
// empty for kind None.
std::string DescribeFramingFault(const FramingFault& fault, Language language = Language::English);

// Why a listed text chunk shows no text: what is damaged in it ("unknown compression method 1",
// "the compressed text is damaged (invalid block type)": zlib's words stand as it gives them),
// that it inflates past the ceiling, or that there was no memory to hold it. Empty for status
// Ok.
std::string DescribeTextChunk(const TextChunk& chunk, Language language);

// A copy a rewrite that was cut short left beside `file`, which is not whole: where its earlier
// content is. `file` empty: no name in the copy's folder leads to the file any more.
std::string DescribeKeptCopy(const std::string& file, const std::string& copy,
                             Language language = Language::English);

// What is wrong with an image header that has faults, in place of its summary: "the image
// header (IHDR) is damaged: height 4294967295 (PNG allows 1 to 2147483647); bit depth 77 (colour
// type 2 allows 8 or 16)". In English, as the summary is.
std::string DescribeHeaderFaults(const ImageHeader& header, const HeaderFaults& faults);

// One line for each thing PNG forbids that a file which loads holds, in English.
std::vector<std::string> DescribeStructureNotes(const StructureNotes& notes);
