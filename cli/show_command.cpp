#include "cli/show_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/chunk_format.h"
#include "cli/failure_report.h"
#include "cli/show_format.h"
#include "cli/text_display.h"
#include "editing/cquillet.h"
#include "loading/png_read.h"
#include "loading/read_ahead.h"
#include "reasons/reason_text.h"
#include "png/text_chunks.h"
#include "png/result_code.h"

namespace cli {
namespace {

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// A file whose chunks are damaged (a CRC that does not match, bytes that are no chunk) does not
// load, yet --all still lists what can be read of it.
bool IsDamaged(int result) {
    return result == rcBadCRC || result == rcBroken;
}

// The files of a run, read one after the other into one buffer (or mapped) while the next few
// are opened and read ahead. Each file's bytes stay until the next is loaded: --all reads every
// text chunk from them.
class ShowFiles {
  public:
    explicit ShowFiles(const std::vector<std::string>& files) : files_(files), ahead_(files) {}

    // Loads the file at `index`, reporting a failure in `why`.
    int Load(std::size_t index, CQuillet& document, Outcome& why) {
        OpenedFile opened = ahead_.Take(index);
        damaged_ = false;
        const int result = document.LoadPNG(files_[index], why, bytes_, &opened);
        if (result != rcOK) ReportFailure(files_[index], why);
        return result;
    }
    // Whether the damaged file just loaded can be listed: from what its load read, which
    // loading keeps (a mapped file's list of chunks, or the bytes read), never read again.
    bool ListsDamaged() {
        damaged_ = bytes_.HasLastRead();
        return damaged_;
    }
    // The walk over the chunks of the file just loaded, or of the damaged one.
    ChunkWalk Walk() const { return damaged_ ? bytes_.WalkLastRead() : bytes_.Walk(); }

  private:
    const std::vector<std::string>& files_;
    ReadAhead ahead_;
    FileBytes bytes_;
    bool damaged_ = false;
};

// Each chunk is written as soon as it is read, so that only one inflated text is held at once.
void WriteChunksJson(const ChunkWalk& walk, TextEncoding encoding) {
    bool first = true;
    ForEachTextChunk(walk, [&](const TextChunk& chunk) {
        WriteOut((first ? "" : ",") + FormatChunkJson(chunk, encoding));
        first = false;
    });
}

void WriteChunksPlain(const ChunkWalk& walk, TextEncoding encoding) {
    ForEachTextChunk(walk,
                     [&](const TextChunk& chunk) { WriteOut(FormatChunkPlain(chunk, encoding)); });
    WriteOut(FormatTrailPlain(ReadChunkTrail(walk)));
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
        Outcome why;
        const int result = files.Load(index, document, why);
        if (result != rcOK) status = 1;
        if (index > 0) WriteOut(",\n");
        if (!arguments.all) {
            WriteOut(FormatJson(file, result, document, arguments.encoding));
            continue;
        }
        WriteOut(FormatJsonFields(file, result, document, arguments.encoding) + ",\"chunks\":[");
        const bool listed = result == rcOK || (IsDamaged(result) && files.ListsDamaged());
        if (listed) WriteChunksJson(files.Walk(), arguments.encoding);
        WriteOut("]");
        if (listed) WriteOut(FormatTrailJson(ReadChunkTrail(files.Walk())));
        WriteOut("}");
    }
    WriteOut("\n]\n");
    return status;
}

// The header of a damaged file under --all: what is wrong with it, in place of its summary.
std::string DamagedHeader(const std::string& file, const Outcome& why) {
    return DisplayName(file) + ": damaged: " + ResultGloss(why.code) + "; " +
           DisplayName(DescribeReason(why)) + '\n';
}

int ShowPlain(const Arguments& arguments) {
    int status = 0;
    ShowFiles files(arguments.files);
    for (std::size_t index = 0; index < arguments.files.size(); ++index) {
        const std::string& file = arguments.files[index];
        CQuillet document;
        Outcome why;
        const int result = files.Load(index, document, why);
        if (result != rcOK) status = 1;
        if (result == rcOK && !arguments.all) {
            WriteOut(FormatPlain(file, document, arguments.encoding));
        } else if (result == rcOK) {
            WriteOut(DisplayName(file) + ": " + document.Info + '\n');
            WriteChunksPlain(files.Walk(), arguments.encoding);
        } else if (arguments.all && IsDamaged(result) && files.ListsDamaged()) {
            WriteOut(DamagedHeader(file, why));
            WriteChunksPlain(files.Walk(), arguments.encoding);
        }
    }
    return status;
}

}  // namespace

int RunShow(const Arguments& arguments) {
    return arguments.json ? ShowJson(arguments) : ShowPlain(arguments);
}

}  // namespace cli
