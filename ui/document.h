// The window's document, with no widgets: the path of the open file and what was loaded from it
// (its texts, its other text chunks, its summary line and the file it was then), and the other
// texts marked for removal. Load and save go through the core's loader, its edit API and the one
// save path that quillet-cli uses too, so the two front ends never disagree about a file.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/cquillet.h"
#include "loading/content_digest.h"
#include "loading/digest_worker.h"
#include "reasons/outcome.h"
#include "texts/other_texts.h"
#include "texts/slot_reading.h"
#include "texts/slot_writes.h"
#include "texts/text_edit.h"

class Document {
  public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Loads `path`, reading the ten texts as `choice` says; on success it becomes the open file
    // with nothing marked for removal, on failure nothing changes.
    Outcome Load(const std::string& path, const EncodingChoice& choice);
    // Leaves no file open.
    void Close();
    // Writes the loaded texts with `changes` into `target` (the open file or another name),
    // leaving out the other texts marked for removal. Every other chunk, and each text nobody
    // edited, comes from the open file as it is on disk now: the core refuses the save once
    // another program has changed it since it was loaded.
    Outcome Save(const std::string& target, TextRecords records, bool makeBackup) const;
    // What a save of `changes` writes for the ten keywords, from every copy of their texts.
    SlotWrites Resolve(const SlotChanges& changes, const WriteRules& rules) const {
        return ResolveWrites(loaded_.Copies, changes, rules);
    }

    // The open file's path as given (its exact bytes), or empty when none is open.
    const std::string& Path() const { return path_; }
    bool IsOpen() const { return !path_.empty(); }
    // What the last successful load read: the ten texts, the summary line, the other text chunks
    // of the managed keywords and the file's status then.
    const CQuillet& Loaded() const { return loaded_; }
    // The encoding named for the ten texts (that of new texts, and of the other texts' list).
    TextEncoding Encoding() const { return encoding_; }
    // What each field shows: the chunk, its bytes and the encoding they are read in.
    const SlotReadings& Readings() const { return readings_; }
    // The bytes of each reading (empty where none is present): what the fields were filled from.
    const LoadedTexts& ShownTexts() const { return shown_; }
    // Every text chunk besides the ten keywords' tEXt, in file order, decoded for showing.
    const std::vector<OtherText>& OtherTexts() const { return otherTexts_; }

    // Whether the digest of the open file's content is made (a big file's is made apart).
    bool DigestMade() const {
        return !content_.valid() ||
               content_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Removal marks, named by where the chunk starts. Each change of the marks can be taken back
    // (UndoRemoval) until the next load.
    bool IsMarked(std::uint64_t offset) const;
    bool HasMarks() const { return !marked_.empty(); }
    // Marks (or unmarks) the chunks; false when that changes nothing.
    bool Mark(const std::vector<std::uint64_t>& offsets, bool remove);
    bool CanUndoRemoval() const { return !undo_.empty(); }
    void UndoRemoval();

  private:
    std::shared_future<std::optional<ContentDigest>> StartDigest(const FileBytes& bytes,
                                                                 const std::string& path);

    std::string path_;
    CQuillet loaded_;
    TextEncoding encoding_ = kDefaultEncoding;
    SlotReadings readings_;
    LoadedTexts shown_;
    std::vector<OtherText> otherTexts_;
    // Of the file as loaded: of a big one, made apart from the load and waited for by a save.
    std::shared_future<std::optional<ContentDigest>> content_;
    std::vector<std::uint64_t> marked_;             // ascending
    std::vector<std::vector<std::uint64_t>> undo_;  // the marks before each change
    DigestWorker digests_;                          // makes a big file's content_
};
