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

void ReportFailure(const std::string& file, int code) {
    // Some messages span two lines in the window; one line per file suits logs and grep.
    std::string message = platform::LoadStr(platform::MessageIdForResult(code));
    std::replace(message.begin(), message.end(), '\n', ' ');
    WriteLine(file + ": " + message + " (" + ResultCodeName(code) + ")");
}

void ReportError(const std::string& text) {
    WriteLine(text);
}

}  // namespace cli
