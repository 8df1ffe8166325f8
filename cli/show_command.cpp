#include "cli/show_command.h"

#include <cstdio>
#include <string>

#include "cli/failure_report.h"
#include "cli/show_format.h"
#include "data/cquillet.h"

namespace cli {
namespace {

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// A failed file still gets its object, so the array lists every file given; the failure is
// also reported on standard error like any other.
int ShowJson(const std::vector<std::string>& files) {
    int status = 0;
    WriteOut("[\n");
    for (std::size_t index = 0; index < files.size(); ++index) {
        CQuillet document;
        Outcome why;
        const int result = document.LoadPNG(files[index], why);
        if (result != rcOK) {
            ReportFailure(files[index], why);
            status = 1;
        }
        if (index > 0) WriteOut(",\n");
        WriteOut(FormatJson(files[index], result, document));
    }
    WriteOut("\n]\n");
    return status;
}

int ShowPlain(const std::vector<std::string>& files) {
    int status = 0;
    for (const std::string& file : files) {
        CQuillet document;
        Outcome why;
        if (document.LoadPNG(file, why) == rcOK) {
            WriteOut(FormatPlain(file, document));
        } else {
            ReportFailure(file, why);
            status = 1;
        }
    }
    return status;
}

}  // namespace

int RunShow(const Arguments& arguments) {
    return arguments.json ? ShowJson(arguments.files) : ShowPlain(arguments.files);
}

}  // namespace cli
