#include "cli/show_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/chunk_format.h"
#include "cli/failure_report.h"
#include "cli/show_format.h"
#include "cli/text_chunks.h"
#include "cli/text_display.h"
#include "data/cquillet.h"
#include "data/read_ahead.h"

namespace cli {
namespace {

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The files of a run, read one after the other into one buffer while the next few are read
// ahead. Each file's bytes stay until the next is loaded: --all reads every text chunk from them.
class ShowFiles {
  public:
    explicit ShowFiles(const std::vector<std::string>& files) : files_(files), ahead_(files) {}

    // Loads the file at `index`, reporting a failure.
    int Load(std::size_t index, CQuillet& document) {
        ahead_.Before(index);
        Outcome why;
        const int result = document.LoadPNG(files_[index], why, bytes_);
        if (result != rcOK) ReportFailure(files_[index], why);
        return result;
    }
    const FileBytes& Bytes() const { return bytes_; }

  private:
    const std::vector<std::string>& files_;
    ReadAhead ahead_;
    FileBytes bytes_;
};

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
    ShowFiles files(arguments.files);
    for (std::size_t index = 0; index < arguments.files.size(); ++index) {
        const std::string& file = arguments.files[index];
        CQuillet document;
        const int result = files.Load(index, document);
        if (result != rcOK) status = 1;
        if (index > 0) WriteOut(",\n");
        if (!arguments.all) {
            WriteOut(FormatJson(file, result, document));
            continue;
        }
        WriteOut(FormatJsonFields(file, result, document) + ",\"chunks\":[");
        if (result == rcOK) WriteChunksJson(files.Bytes());
        WriteOut("]}");
    }
    WriteOut("\n]\n");
    return status;
}

int ShowPlain(const Arguments& arguments) {
    int status = 0;
    ShowFiles files(arguments.files);
    for (std::size_t index = 0; index < arguments.files.size(); ++index) {
        const std::string& file = arguments.files[index];
        CQuillet document;
        if (files.Load(index, document) != rcOK) {
            status = 1;
        } else if (!arguments.all) {
            WriteOut(FormatPlain(file, document));
        } else {
            WriteOut(DisplayName(file) + ": " + document.Info + '\n');
            ForEachTextChunk(files.Bytes().data.get(), files.Bytes().size,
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
