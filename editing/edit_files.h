// The batch edit: the texts of one or many files changed in place, each under its lock, the
// saves batched to share their flushes. Front ends parse what to do into EditOptions, call
// EditFiles, and word what it reports.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "png/keyword_table.h"
#include "reasons/outcome.h"
#include "texts/copied_texts.h"
#include "texts/other_text_writes.h"
#include "texts/text_edit.h"
#include "texts/text_encoding.h"
#include "texts/text_removal.h"

struct EditOptions {
    std::vector<std::string> files;
    std::vector<SlotChanges> changes;  // one for every file, or one per file
    TextRemoval removal;               // applied first; a change that sets a text comes after it
    // Texts under keywords outside the ten (texts/other_text_writes.h): none, one list for every
    // file, or one per file. They come after the removal, like the changes.
    std::vector<std::vector<OtherTextEdit>> otherTexts;
    // Every text chunk of another file, given to each file byte for byte: the file's own text
    // chunks all go first, the copied ten are written through their slots and the others after
    // them, after IHDR, in their order. A keyword that `changes` or `otherTexts` sets, or the
    // removal names, is not copied: what is set wins. Every file is written, even one that holds
    // those chunks already (`source` stays Typed). Null: no copy.
    const CopiedTexts* copiedTexts = nullptr;
    // Typed texts say what to do: every file is written. Another file's texts, the saved
    // template or a list of files with their texts say what the texts must be: a file that
    // already holds them is not rewritten (nor backed up), so an unedited round trip changes no
    // byte and a run repeated changes nothing.
    enum class Source { Typed, CopiedTexts, Template, Listed };
    Source source = Source::Typed;  // the texts typed may come over any of the others
    TextEncoding encoding = TextEncoding::ShiftJis;  // of the texts set and compared
    // Each tEXt and zTXt text read in the encoding that reads it (`encoding` is then that of new
    // texts and of bytes given without their text).
    bool automaticEncoding = false;
    bool standardForm = false;  // edited texts as a Latin-1 tEXt or a UTF-8 iTXt
    // Every present text of the ten written anew in the chosen form (the standard one, or a tEXt
    // in `encoding`); a file that already holds them so is not written.
    bool recode = false;
    bool backup = true;      // keep each replaced file as its backup
    bool keepTimes = false;  // each file keeps its modification time
    // Content credentials (a caBX chunk) sign every other byte of their file, so any save that
    // changes a byte breaks them. A file that holds them and would be written with other bytes
    // is refused, unless the removal takes them (a strip, or removal.credentials) or this says
    // to keep them knowing they will no longer verify; one whose save would write the very
    // same bytes is left alone (unchanged).
    bool breakCredentials = false;

    const SlotChanges& ChangesOf(std::size_t index) const {
        return changes.size() == 1 ? changes.front() : changes[index];
    }
    const std::vector<OtherTextEdit>& OtherTextsOf(std::size_t index) const {
        static const std::vector<OtherTextEdit> none;
        if (otherTexts.empty()) return none;
        return otherTexts.size() == 1 ? otherTexts.front() : otherTexts[index];
    }
};

// One of the ten that stood in more than one tEXt chunk of a file being written: a save writes
// one chunk per keyword, so the later ones go.
struct RepeatedSlot {
    int slot = 0;
    std::size_t chunks = 0;  // its tEXt chunks, and when rewritten its zTXt and iTXt ones too
    bool rewritten = false;  // set to a new text (its other copies go with it); else kept as read
};

// What became of one file up to its staging: refused, left alone, or staged with its warnings.
struct FileResult {
    std::string file;
    Outcome outcome;   // the lock, the load or the staging that failed; Ok otherwise
    int nulSlot = -1;  // refused, nothing written: the slot would take a NUL it does not hold
    // Refused, nothing written: the slot's text has a character that the encoding it is written
    // in cannot hold (the first such, at this UTF-16 index of the text).
    int unstorableSlot = -1;
    std::size_t unstorableIndex = 0;
    char32_t unstorableChar = 0;
    TextEncoding unstorableIn = TextEncoding::ShiftJis;
    bool credentialsRefused = false;  // refused, nothing written: it would break its credentials
    bool credentialsBroken = false;   // written with its credentials kept: they no longer verify
    bool unchanged = false;  // holds the texts already, or would be written as it is: not written
    // What became of each text set under another keyword; one refused keeps the file from
    // being written.
    std::vector<OtherTextResult> otherTexts;
    // A strip's: the types of unknown chunks it kept (RemovalPlan::unknownKept).
    std::vector<std::string> unknownKept;
    // The keywords of --remove that named no text chunk of it (RemovalPlan::unmatched). When the
    // run has nothing else to do to it, it is not written.
    std::vector<UnmatchedKeyword> unmatchedRemovals;
    // The keywords a strip was told to keep that named no text chunk of it.
    std::vector<UnmatchedKeyword> unmatchedKeeps;
    // Of the ten, those written that stood in more than one tEXt chunk, in slot order.
    std::vector<RepeatedSlot> repeatedSlots;

    bool Failed() const {
        return !outcome.Ok() || nulSlot >= 0 || unstorableSlot >= 0 || credentialsRefused ||
               OtherTextRefused();
    }
    bool OtherTextRefused() const {
        for (const OtherTextResult& text : otherTexts)
            if (text.action == OtherTextResult::Action::Refused) return true;
        return false;
    }
};

// What the run tells its front end while it goes: it reports each file as it comes to it.
class EditProgress {
  public:
    virtual ~EditProgress() = default;
    // Asked between two files: true ends the run there (the files staged go with it).
    virtual bool StopRequested() const = 0;
    // Another process holds the file's lock; the run waits for it, holding no lock of its own.
    virtual void Waiting(const std::string& file) = 0;
    // A file met for the first time (a later name of one is passed over), once the run has
    // refused, skipped or staged it.
    virtual void Checked(const FileResult& result) = 0;
    // A staged file put in place, or the failure that kept it from its place.
    virtual void Committed(const std::string& file, const Outcome& outcome) = 0;
    // A copy a rewrite in place that was cut short left beside a file that is not whole, met
    // in a folder the run saves in: it stays, to be named (saving/safety_copies.h).
    // `file` is empty when no name in the copy's folder leads to its file any more.
    virtual void CopyKept(const std::string& file, const std::string& copy) = 0;
};

struct EditSummary {
    bool failed = false;        // some file failed (each was reported)
    bool stopped = false;       // StopRequested ended the run
    std::size_t saved = 0;      // files put in place
    std::string firstNotSaved;  // when stopped: the first file not saved, or empty when none
    // The keywords of the removal that named no text chunk in any file that loaded, in the order
    // typed: most likely mistyped. A keyword that some files lack is no fault of the run.
    std::vector<std::string> removalsMatchedNowhere;
};

// Edits every file of `options`, reporting to `progress`.
EditSummary EditFiles(const EditOptions& options, EditProgress& progress);
