// The comment document: the ten slot texts of one PNG file and a summary of its header. It
// keeps nothing between calls and has no notion of a current file. Reading and parsing the
// file live in png_read.h, writing a new one in png_write.h; the calls here are the document's
// entries to them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "loading/file_bytes.h"
#include "loading/png_read.h"
#include "platform/file.h"
#include "platform/file_status.h"
#include "png/cpngtext.h"
#include "png/keyword_table.h"
#include "png/result_code.h"
#include "reasons/outcome.h"
#include "texts/slot_reading.h"
#include "texts/stext_data.h"

// What a load keeps of the tEXt texts: both the fields' Texts and the slot copies, or only the
// copies, for a caller that reads nothing but Copies (a long text is then held once, not twice).
enum class TextsHeld { FieldsAndCopies, CopiesOnly };

class CQuillet {
  public:
    std::string Info;                           // the image summary line
    std::array<std::string, kSlotCount> Texts;  // empty when the file has no such chunk
    // Per slot: the keyword also stands in a zTXt or iTXt chunk. Saving keeps such chunks, and
    // other programs may show their text instead of ours.
    std::array<bool, kSlotCount> OtherTextChunks{};
    // Per slot: the keyword stands in more than one tEXt chunk; the text is the first one's,
    // and a save keeps only that one.
    std::array<bool, kSlotCount> RepeatedTextChunks{};
    // Per slot: every copy of the keyword's text, of every kind (Texts holds the tEXt one), for
    // ReadSlots to choose what a field shows and ResolveWrites what a save writes.
    LoadedCopies Copies;
    // What PNG forbids that the file holds all the same (a second IHDR, a keyword too long, no
    // IEND): a front end notes it; a save keeps those chunks as they are.
    StructureNotes Notes;
    // The file the texts were loaded from, as it was then: a save refuses to replace it once
    // another program has changed it.
    platform::FileStatus LoadedFrom;

    // Loads the texts and the summary; on any result but rcOK the document is unchanged.
    int LoadPNG(const std::string& path);

    // LoadPNG that says in `why` which step failed on which file, with the system's error, and
    // hands over the file's bytes as they were read (their status is LoadedFrom), so that a save
    // can write from them instead of reading the file again. The buffer `bytes` already holds
    // is reused when it is large enough. On any result but rcOK, `bytes` holds no file (size 0,
    // no status); it may keep its buffer for the next load. `openedAhead`, when given, is the
    // file a run opened ahead (when its file is not open, the load opens `path` itself). With
    // TextsHeld::CopiesOnly, Texts stays empty and only Copies holds the texts.
    int LoadPNG(const std::string& path, Outcome& why, FileBytes& bytes,
                OpenedFile* openedAhead = nullptr, TextsHeld held = TextsHeld::FieldsAndCopies);

    // The slot's text, or empty for an index outside 0..9.
    void GetText(int slot, std::string& text) const;

    void BuildInfo(const CPNGText& png);

    // SavePNG and WriteTextChunks are the document's writer, not the program's save: they take
    // no lock, check nothing, make no backup and write `target` directly rather than replacing
    // it atomically. A save that may replace a file goes through saving/save_path.h.
    //
    // Writes a chunk-by-chunk copy of source into target with the managed tEXt chunks replaced
    // by the used slots, placed right after IHDR. Returns rcOK, rcNoMemory, rcIOError or rcBroken.
    int SavePNG(const std::string& source, const std::string& target, const TextRecords& texts);

    // Writes one tEXt chunk per used, non-empty slot at the file's current position.
    int WriteTextChunks(platform::File& file, const TextRecords& texts);

  private:
    Outcome LoadInto(const std::string& path, OpenedFile& opened, FileBytes& bytes, TextsHeld held);
};
