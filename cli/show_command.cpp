#include "cli/show_command.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cli/chunk_format.h"
#include "cli/failure_report.h"
#include "cli/output_pieces.h"
#include "cli/show_format.h"
#include "cli/text_display.h"
#include "editing/cquillet.h"
#include "loading/png_read.h"
#include "loading/read_ahead.h"
#include "png/metadata_chunks.h"
#include "png/result_code.h"
#include "png/text_chunks.h"
#include "reasons/reason_text.h"
#include "texts/other_contents.h"
#include "texts/slot_reading.h"

namespace cli {
namespace {

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The encoding a listed tEXt or zTXt text is shown in: the one named, or the one that reads it.
TextEncoding ChunkEncoding(const TextChunk& chunk, const EncodingChoice& choice) {
    return choice.automatic ? AutomaticEncoding(chunk.text) : choice.named;
}

// What PNG forbids in a file that loads all the same goes to standard error, once per file.
void WarnOfStructure(const std::string& file, const StructureNotes& notes) {
    for (const std::string& note : DescribeStructureNotes(notes))
        ReportError(file + ": warning: " + note);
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

    // Loads the file at `index`, a failure in `why` (for its caller to report).
    int Load(std::size_t index, CQuillet& document, Outcome& why) {
        OpenedFile opened = ahead_.Take(index);
        damaged_ = false;
        const int result =
            document.LoadPNG(files_[index], why, bytes_, &opened, TextsHeld::CopiesOnly);
        if (result == rcOK) WarnOfStructure(files_[index], document.Notes);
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

// One file as the loop meets it: what its load said, whether its chunks are listed (--all,
// and the chunks can be read), and the names of what else it holds.
struct ShownFile {
    const std::string& file;
    int result;
    const CQuillet& document;
    const Outcome& why;
    bool listed;
    const std::vector<std::u16string>& other;
    const std::vector<UnreadCopy>& unread;  // why keywords of the ten show nothing, when asked
};

// What a listing ends with: the metadata chunks, and what the walk met at the end of the file.
struct ListedEnd {
    std::vector<MetadataChunk> metadata;
    ChunkTrail trail;
};

// The pieces of output a layout writes around the loop over files and chunks. A head or a
// chunk goes out a line at a time once a piece's worth is made (OutputPieces), so that a long
// text is never held whole as output; the others are made whole before they are written.
class Layout {
  public:
    virtual ~Layout() = default;
    virtual std::string Begin() const { return {}; }
    virtual void Head(const ShownFile& shown, bool firstFile, OutputPieces& out) const = 0;
    virtual void Chunk(const TextChunk& chunk, bool firstChunk, OutputPieces& out) const = 0;
    // `end` is empty when the chunks are not listed.
    virtual std::string Tail(const ShownFile& shown, const ListedEnd& end) const = 0;
    virtual std::string End() const { return {}; }
};

// The header of a damaged file under --all: what is wrong with it, in place of its summary.
std::string DamagedHeader(const std::string& file, const Outcome& why) {
    return DisplayName(file) + ": damaged: " + ResultGloss(why.code) + "; " +
           DisplayName(DescribeReason(why)) + '\n';
}

class PlainLayout : public Layout {
  public:
    explicit PlainLayout(const Arguments& arguments) : arguments_(arguments) {}

    // A file that did not load shows nothing here (its failure went to standard error), unless
    // its damaged chunks are listed.
    void Head(const ShownFile& shown, bool, OutputPieces& out) const override {
        if (!arguments_.all) {
            if (shown.result == rcOK)
                FormatPlain(shown.file, shown.document, arguments_.encoding, shown.other, out,
                            shown.unread);
        } else if (shown.result == rcOK) {
            out.Text() += DisplayName(shown.file) + ": " + shown.document.Info + '\n';
        } else if (shown.listed) {
            out.Text() += DamagedHeader(shown.file, shown.why);
        }
    }
    void Chunk(const TextChunk& chunk, bool, OutputPieces& out) const override {
        FormatChunkPlain(chunk, ChunkEncoding(chunk, arguments_.encoding), out);
    }
    std::string Tail(const ShownFile&, const ListedEnd& end) const override {
        std::string out;
        for (const MetadataChunk& chunk : end.metadata) out += FormatMetadataPlain(chunk);
        return out + FormatTrailPlain(end.trail);
    }

  private:
    const Arguments& arguments_;
};

// A failed file still gets its object, so the array lists every file given; the failure is
// also reported on standard error like any other.
class JsonLayout : public Layout {
  public:
    explicit JsonLayout(const Arguments& arguments) : arguments_(arguments) {}

    std::string Begin() const override { return "[\n"; }
    void Head(const ShownFile& shown, bool firstFile, OutputPieces& out) const override {
        if (!firstFile) out.Text() += ",\n";
        FormatJsonFields(shown.file, shown.result, shown.document, arguments_.encoding, shown.other,
                         out);
        out.Text() += arguments_.all ? ",\"chunks\":[" : "}";
    }
    void Chunk(const TextChunk& chunk, bool firstChunk, OutputPieces& out) const override {
        if (!firstChunk) out.Text() += ',';
        FormatChunkJson(chunk, ChunkEncoding(chunk, arguments_.encoding), out);
    }
    std::string Tail(const ShownFile&, const ListedEnd& end) const override {
        if (!arguments_.all) return {};
        std::string out = "],\"metadata\":[";
        for (std::size_t index = 0; index < end.metadata.size(); ++index)
            out += (index > 0 ? "," : "") + FormatMetadataJson(end.metadata[index]);
        return out + "]" + FormatTrailJson(end.trail) + "}";
    }
    std::string End() const override { return "\n]\n"; }

  private:
    const Arguments& arguments_;
};

// Runs `make`; false when it ran out of memory. What it was making is then dropped whole.
template <typename Make>
bool Contained(Make&& make) {
    try {
        make();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Runs `make` into `out`; false when it ran out of memory. What it made and did not write is
// then dropped; `started` tells whether some of it went out already (pieces of a long text).
template <typename Make>
bool ContainedPieces(OutputPieces& out, bool& started, Make&& make) {
    const std::uint64_t before = out.Written();
    const bool made = Contained(make);
    started = out.Written() > before;
    if (!made) out.Drop();
    return made;
}

// The chunk as listed without its text, which could not be shown for want of memory.
TextChunk Unshown(const TextChunk& chunk) {
    TextChunk unshown;
    unshown.kind = chunk.kind;
    unshown.offset = chunk.offset;
    unshown.keyword = chunk.keyword;
    unshown.compressed = chunk.compressed;
    unshown.hasLanguage = chunk.hasLanguage;
    unshown.language = chunk.language;
    unshown.translatedKeyword = chunk.translatedKeyword;
    unshown.status = TextChunk::Status::NoMemory;
    return unshown;
}

// Each chunk is written as soon as it is read, so that only one inflated text is held at once.
// False when a text could not be shown for want of memory; the chunks after it still are.
bool WriteChunks(const Layout& layout, const ChunkWalk& walk) {
    bool whole = true;
    bool first = true;
    OutputPieces out(WriteOut);
    ForEachTextChunk(walk, [&](const TextChunk& chunk) {
        bool started = false;
        const bool made = ContainedPieces(out, started, [&] { layout.Chunk(chunk, first, out); });
        // A chunk of which nothing went out yet is listed as not shown; one cut short after
        // pieces of its text went out is left so, and reported.
        if (!made && !started) layout.Chunk(Unshown(chunk), first, out);
        if (!made || chunk.status == TextChunk::Status::NoMemory) whole = false;
        out.Flush();
        first = false;
    });
    return whole;
}

void ReportNoMemory(const std::string& file) {
    ReportFailure(file, Failure(rcNoMemory, Step::None, std::string()));
}

// Shows the file at `index`; false when it did not load or part of it could not be shown. A
// file that cannot be shown for want of memory is reported as such, and the run goes on.
bool ShowFile(const Layout& layout, ShowFiles& files, const Arguments& arguments,
              std::size_t index) {
    const std::string& file = arguments.files[index];
    CQuillet document;
    Outcome why;
    const int result = files.Load(index, document, why);
    const bool listed =
        arguments.all && (result == rcOK || (IsDamaged(result) && files.ListsDamaged()));
    if (result != rcOK) ReportFailure(file, why, listed);
    std::vector<std::u16string> other;
    std::vector<UnreadCopy> unread;
    const ShownFile shown{file, result, document, why, listed, other, unread};
    OutputPieces out(WriteOut);
    bool started = false;
    const bool made = ContainedPieces(out, started, [&] {
        if (result == rcOK || listed) other = OtherContentNames(files.Walk());
        if (result == rcOK && !arguments.all && !arguments.json)
            unread = UnreadCopies(document.Copies, files.Walk());
        layout.Head(shown, index == 0, out);
    });
    if (!made) {
        ReportNoMemory(file);
        const CQuillet none;
        other.clear();
        unread.clear();
        // A head of which pieces went out already is left cut short.
        if (!started)
            layout.Head(ShownFile{file, rcNoMemory, none, why, false, other, unread}, index == 0,
                        out);
        out.Text() += layout.Tail(shown, ListedEnd());
        out.Flush();
        return false;
    }
    out.Flush();
    bool whole = result == rcOK;
    ListedEnd end;
    if (listed) {
        // Written: a long text is not held beside its chunk's, as a slot's copy nor as output.
        document.Copies = LoadedCopies();
        out.Drop();  // and the room its last piece took
        const bool chunksShown = WriteChunks(layout, files.Walk());
        const bool endRead = Contained([&] {
            end.metadata = ListMetadataChunks(files.Walk());
            end.trail = ReadChunkTrail(files.Walk());
        });
        if (!chunksShown || !endRead) {
            ReportNoMemory(file);
            whole = false;
        }
    }
    WriteOut(layout.Tail(shown, end));
    return whole;
}

}  // namespace

int RunShow(const Arguments& arguments) {
    const PlainLayout plain(arguments);
    const JsonLayout json(arguments);
    const Layout& layout = arguments.json ? static_cast<const Layout&>(json) : plain;
    int status = 0;
    WriteOut(layout.Begin());
    ShowFiles files(arguments.files);
    for (std::size_t index = 0; index < arguments.files.size(); ++index)
        if (!ShowFile(layout, files, arguments, index)) status = 1;
    WriteOut(layout.End());
    return status;
}

}  // namespace cli
