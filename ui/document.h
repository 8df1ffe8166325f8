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
#include "png/metadata_chunks.h"
#include "reasons/outcome.h"
#include "texts/other_text_writes.h"
#include "texts/other_texts.h"
#include "texts/slot_reading.h"
#include "texts/slot_writes.h"
#include "texts/text_edit.h"
#include "texts/text_removal.h"

struct KeptCopy;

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
    // another program has changed it since it was loaded. `keptCopies` receives the copies of
    // torn files the save met beside the target, to be named.
    Outcome Save(const std::string& target, TextRecords records, bool makeBackup,
                 std::vector<KeptCopy>& keptCopies) const;
    // What a save of `changes` writes for the ten keywords, from every copy of their texts; the
    // chunks marked for removal go first, so that a text they hold is not lost with them.
    SlotWrites Resolve(const SlotChanges& changes, WriteRules rules) const {
        rules.droppedFirst = marks_.chunks;
        return ResolveWrites(loaded_.Copies, changes, rules);
    }

    // The open file's path as given (its exact bytes), or empty when none is open.
    const std::string& Path() const { return path_; }
    bool IsOpen() const { return !path_.empty(); }
    // What the last successful load read: every copy of the ten texts (Copies; Texts stays
    // empty, so that a long text is held once), the summary line, the other text chunks of the
    // managed keywords and the file's status then.
    const CQuillet& Loaded() const { return loaded_; }
    // The encoding named for the ten texts (that of new texts, and of the other texts' list).
    TextEncoding Encoding() const { return encoding_; }
    // What each field shows: the chunk, its bytes and the encoding they are read in.
    const SlotReadings& Readings() const { return readings_; }
    // The bytes of each reading (empty where none is present): what the fields were filled from.
    // Made when asked (a save, a template), so that an open holds each text once.
    LoadedTexts ShownTexts() const;
    // Every text chunk besides the ten keywords' tEXt, in file order, listed for showing.
    const std::vector<OtherText>& OtherTexts() const { return otherTexts_; }
    // Every chunk that is neither a text nor part of how the image is drawn, in file order.
    const std::vector<MetadataChunk>& Metadata() const { return metadata_; }
    // The other texts' keywords and the metadata chunks' types in one line (names from the
    // file), empty when the file holds nothing besides the ten texts.
    const std::u16string& OtherContents() const { return otherContents_; }
    // What a strip takes of the file as loaded, and the unknown chunks it keeps.
    const RemovalPlan& StripPlan() const { return strip_; }

    // Whether the digest of the open file's content is made (a big file's is made apart).
    bool DigestMade() const {
        return !content_.valid() ||
               content_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Removal marks, named by where the chunk starts. Each change of the marks can be taken back
    // (UndoRemoval) until the next load.
    bool IsMarked(std::uint64_t offset) const;
    bool HasMarks() const {
        return !marks_.chunks.empty() || marks_.theTen || !marks_.texts.empty();
    }
    // Marks (or unmarks) the chunks; false when that changes nothing.
    bool Mark(const std::vector<std::uint64_t>& offsets, bool remove);
    // Marks what a strip takes: every chunk of its plan and the ten texts. False when all of it
    // was marked already.
    bool MarkStrip();
    // Whether the ten texts are marked for removal (by a strip).
    bool RemovesTheTen() const { return marks_.theTen; }
    // The changes of the ten once their removal is marked: each slot the strip plan takes goes.
    SlotChanges StrippedChanges() const;
    // Whether a save of `records` with the present marks keeps content credentials and changes
    // bytes they sign, so that it breaks them (told against the open file read again).
    bool SaveBreaksCredentials(TextRecords records) const;
    // Marks the content credentials for removal; false when they were marked already.
    bool MarkCredentials();

    // Texts set under keywords outside the ten, each once, in the order first set: unsaved
    // edits taken back (UndoRemoval) like the marks. The keyword is one CheckKeyword accepts.
    const std::vector<OtherTextEdit>& TextEdits() const { return marks_.texts; }
    // Sets the keyword's text; false when it was set so already.
    bool SetText(const std::u16string& keyword, const std::u16string& text);
    // The text set for the keyword, or null when none is.
    const std::u16string* EditedText(const std::u16string& keyword) const;
    // Whether `keyword` has a text to edit: one of the file's that reads, or one set already.
    bool HasText(const std::u16string& keyword) const;
    // A keyword of the file's texts or of those set that differs from `keyword` (one
    // CheckKeyword accepts) only in case, which a person likely meant; none when there is none.
    std::optional<std::u16string> KeywordInAnotherCase(const std::u16string& keyword) const;
    // What a save writes for the set texts, planned against the open file read again (its bytes
    // are not kept; a save refuses the file anyway once it is not the file loaded), with the
    // marked chunks gone first.
    Outcome PlanTextWrites(OtherTextWrites& writes) const;
    bool CanUndoRemoval() const { return !undo_.empty(); }
    void UndoRemoval();

  private:
    std::shared_future<std::optional<ContentDigest>> StartDigest(const FileBytes& bytes,
                                                                 const std::string& path);

    std::string path_;
    CQuillet loaded_;
    TextEncoding encoding_ = kDefaultEncoding;
    SlotReadings readings_;
    std::vector<OtherText> otherTexts_;
    // Of the file as loaded: of a big one, made apart from the load and waited for by a save.
    std::shared_future<std::optional<ContentDigest>> content_;
    std::vector<MetadataChunk> metadata_;
    std::u16string otherContents_;
    RemovalPlan strip_;
    struct Marks {
        std::vector<std::uint64_t> chunks;  // ascending
        bool theTen = false;                // a strip's: the ten texts go too
        std::vector<OtherTextEdit> texts;   // texts set under other keywords
        bool operator==(const Marks& other) const;
    };
    bool ChangeMarks(Marks marks);
    Marks marks_;
    std::vector<Marks> undo_;  // the marks before each change
    DigestWorker digests_;     // makes a big file's content_
};
