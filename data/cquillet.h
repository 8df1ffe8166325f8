// The comment document: the ten slot texts of one PNG file and a summary of its header. It
// keeps nothing between calls and has no notion of a current file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/outcome.h"
#include "data/stext_data.h"
#include "platform/buffer.h"
#include "platform/file.h"
#include "platform/file_status.h"
#include "png/cpngtext.h"
#include "png/keyword_table.h"
#include "png/result_code.h"

using Buffer = platform::Buffer;

// A whole file in a buffer of its own. Shared by loading, saving and the save check. A run of
// many files reads each into the same FileBytes: its buffer is kept and grown when needed, so
// the run neither allocates nor faults in fresh pages for every file.
//
// A big file with big chunks is loaded through a read-only mapping instead: `mapping` holds
// the whole file, and `data` only what the chunk walks read (see mapped_read.h). A save
// writes from the whole file and checks against it, reading the mapping only under a guard.
struct FileBytes {
    Buffer data;
    std::size_t size = 0;
    std::size_t capacity = 0;     // what `data` can hold
    Buffer mapping;               // the whole file when mapped, else null
    platform::FileStatus status;  // of the file as it was opened

    // The file's bytes as a save copies them: the mapping, or the buffer read.
    const std::uint8_t* Whole() const { return mapping ? mapping.get() : data.get(); }
};

class CQuillet {
  public:
    std::string Info;                           // the image summary line
    std::array<std::string, kSlotCount> Texts;  // empty when the file has no such chunk
    // Per slot: the keyword also stands in a zTXt or iTXt chunk. Saving keeps such chunks, and
    // other programs may show their text instead of ours.
    std::array<bool, kSlotCount> OtherTextChunks{};
    // The file the texts were loaded from, as it was then: a save refuses to replace it once
    // another program has changed it.
    platform::FileStatus LoadedFrom;

    // Loads the texts and the summary; on any result but rcOK the document is unchanged and
    // `why` says which step failed on which file, with the system's error.
    int LoadPNG(const std::string& path, Outcome& why);

    // Loads the texts and the summary; on any result but rcOK the document is unchanged.
    int LoadPNG(const std::string& path);

    // LoadPNG that also hands over the file's bytes as they were read (their status is
    // LoadedFrom), so that a save can write from them instead of reading the file again. The
    // buffer `bytes` already holds is reused when it is large enough. On any result but rcOK,
    // `bytes` holds no file (size 0, no status); it may keep its buffer for the next load.
    int LoadPNG(const std::string& path, Outcome& why, FileBytes& bytes);

    // The slot's text, or empty for an index outside 0..9.
    void GetText(int slot, std::string& text) const;

    void BuildInfo(const CPNGText& png);

    // An uninitialised buffer of n + 1 bytes, or null when it cannot be had.
    static Buffer AllocBuffer(std::size_t n);

    // Writes a chunk-by-chunk copy of source into target with the managed tEXt chunks replaced
    // by the used slots, placed right after IHDR. Returns rcOK, rcNoMemory, rcIOError or rcBroken.
    int SavePNG(const std::string& source, const std::string& target, const TextRecords& texts);

    // Writes one tEXt chunk per used, non-empty slot at the file's current position.
    int WriteTextChunks(platform::File& file, const TextRecords& texts);

    // SavePNG with the failing step and the system's error.
    Outcome SaveWithReason(const std::string& source, const std::string& target,
                           const TextRecords& texts);

    // SaveWithReason from a source already in memory (`sourcePath` names it in reasons). The new
    // file goes out in one gathered write: the kept chunks straight from `source`.
    Outcome SaveWithReason(const FileBytes& source, const std::string& sourcePath,
                           const std::string& target, const TextRecords& texts);

  private:
    Outcome LoadInto(const std::string& path, FileBytes* handOver);
};

// Reads the whole file into `bytes`, reusing its buffer when it is large enough.
Outcome ReadWholeFile(const std::string& path, FileBytes& bytes);

// The tEXt chunks of the used, non-empty slots, one after the other as they are written after
// IHDR. rcOK, rcNoMemory, or rcIOError (errno EFBIG) for a text no chunk can hold.
int MakeTextChunks(const TextRecords& texts, std::string& chunks);

// The data of the tEXt chunk written for a slot: keyword, NUL, text with CR LF made LF.
std::string MakeTextChunkData(int slot, const std::string& text);
