#include "cli/failure_report.h"

#include <algorithm>
#include <cstdio>

#include "platform/string_table.h"
#include "png/result_code.h"

namespace cli {
namespace {

// Standard output is flushed first so that a log taking both streams keeps their order.
void WriteLine(std::string line) {
    line += '\n';
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

// What each result means, for readers of the log who do not read the Japanese message.
static const char* Gloss(int code) {
    switch (code) {
        case rcNotPNG:
            return "not a PNG file";
        case rcBadCRC:
            return "a CRC does not match: the file may be damaged";
        case rcNoMemory:
            return "out of memory";
        case rcIOError:
            return "the file could not be read or written";
        case rcBroken:
            return "a chunk runs past the end of the file";
        default:
            return "unknown error";
    }
}

void ReportFailure(const std::string& file, int code) {
    // Some messages span two lines in the window; one line per file suits logs and grep.
    std::string message = platform::LoadStr(platform::MessageIdForResult(code));
    std::replace(message.begin(), message.end(), '\n', ' ');
    WriteLine(file + ": " + message + " (" + ResultCodeName(code) + ": " + Gloss(code) + ")");
}

void ReportError(const std::string& text) {
    WriteLine(text);
}

}  // namespace cli
