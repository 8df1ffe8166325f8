// The zlib stream of a zTXt or compressed iTXt chunk that a save writes anew.
#pragma once

#include <string>
#include <string_view>

// `bytes` compressed as one whole zlib stream into `stream`. rcOK, or rcNoMemory when zlib or
// the stream could not have the memory they need.
int DeflateStream(std::string_view bytes, std::string& stream);
