#include "cli/show_command.h"

#include <cstdio>
#include <string>

#include "cli/chunk_format.h"
#include "cli/failure_report.h"
#include "cli/show_format.h"
#include "cli/text_chunks.h"
#include "cli/text_display.h"
#include "data/cquillet.h"

namespace cli {
namespace {

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Loads the file, reporting a failure; `bytes` are handed over for --all, which reads every
// text chunk from them.
int Load(const std::string& file, bool all, CQuillet& document, FileBytes& bytes) {
    Outcome why;
    const int result = all ? document.LoadPNG(file, why, bytes) : document.LoadPNG(file, why);
    if (result != rcOK) ReportFailure(file, why);
    return result;
}

// Each chunk is written as soon as it is read, so that only one inflated text is held at once.
void WriteChunksJson(const FileBytes& bytes) {
    bool first = true;
    ForEachTextChunk(bytes.data.get(), bytes.size, [&](const TextChunk& chunk) {
        WriteOut((first ? "" : ",") + FormatChunkJson(chunk));
        first = false;
    });
}

// A failed file still gets its object, so the array lists every file given; the failure is
// also reported on standard error like any other.
int ShowJson(const Arguments& arguments) {
    int status = 0;
    WriteOut("[\n");
    for (std::size_t index = 0; index < arguments.files.size(); ++index) {
        const std::string& file = arguments.files[index];
        CQuillet document;
        FileBytes bytes;
        const int result = Load(file, arguments.all, document, bytes);
        if (result != rcOK) status = 1;
        if (index > 0) WriteOut(",\n");
        if (!arguments.all) {
            WriteOut(FormatJson(file, result, document));
            continue;
        }
        WriteOut(FormatJsonFields(file, result, document) + ",\"chunks\":[");
        if (result == rcOK) WriteChunksJson(bytes);
        WriteOut("]}");
    }
    WriteOut("\n]\n");
    return status;
}

int ShowPlain(const Arguments& arguments) {
    int status = 0;
    for (const std::string& file : arguments.files) {
        CQuillet document;
        FileBytes bytes;
        if (Load(file, arguments.all, document, bytes) != rcOK) {
            status = 1;
        } else if (!arguments.all) {
            WriteOut(FormatPlain(file, document));
        } else {
            WriteOut(DisplayName(file) + ": " + document.Info + '\n');
            ForEachTextChunk(bytes.data.get(), bytes.size,
                             [](const TextChunk& chunk) { WriteOut(FormatChunkPlain(chunk)); });
        }
    }
    return status;
}

}  // namespace

int RunShow(const Arguments& arguments) {
    return arguments.json ? ShowJson(arguments) : ShowPlain(arguments);
}

}  // namespace cli
