// What a metadata chunk tells, in words: the camera, date, artist and GPS position of an eXIf
// chunk, the time of a tIME chunk, who signed the content credentials of a caBX chunk and with
// what they were made, and that a chunk of unknown type is one. English for the command line,
// Japanese for the window; only this file turns MetadataChunk into words.
#pragma once

#include <string>

#include "png/language.h"
#include "png/metadata_chunks.h"

// One line (UTF-8): "camera Canon EOS R5, taken 2024:01:02 10:00:00, GPS position". Texts from
// the file are UTF-8 where they are valid UTF-8 and Latin-1 otherwise; control characters stay
// for the front end to make safe.
std::string DescribeMetadataChunk(const MetadataChunk& chunk, Language language);

// Why a save that would change a file holding content credentials was refused; each front end
// adds its own ways out (remove them, or keep them knowing they no longer verify).
std::string DescribeCredentialsRefusal(Language language);
