// Other programs that judge what a save wrote: Pillow reads the texts as most image tools do,
// pngcheck finds fault with any chunk PNG does not allow.
#pragma once

#include <string>

// What a program printed on its standard output (and error) and how it ended.
struct PeerRun {
    int status = -1;
    std::string out;
};

PeerRun RunPeer(const std::string& command);

// The texts of every kind as Pillow reads them, one "keyword=text" a line in keyword order, the
// text as JSON (non-ASCII kept).
std::string PillowTextsOf(const std::string& path);

// pngcheck -t on the file: its output; a failure of the test when it finds fault.
std::string PngcheckPasses(const std::string& path);
