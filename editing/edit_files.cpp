#include "editing/edit_files.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <map>
#include <new>
#include <thread>
#include <utility>

#include "editing/batched_saves.h"
#include "editing/cquillet.h"
#include "editing/seen_files.h"
#include "loading/file_bytes.h"
#include "platform/file_lock.h"
#include "png/chunk.h"
#include "png/text_kind.h"
#include "saving/png_write.h"
#include "saving/save_path.h"
#include "texts/slot_writes.h"

namespace {

bool SkipsFilesHoldingTheTexts(const EditOptions& options) {
    return options.source != EditOptions::Source::Typed || options.recode;
}

WriteRules RulesOf(const EditOptions& options, const RemovalPlan& plan) {
    WriteRules rules;
    rules.choice = {options.automaticEncoding, options.encoding};
    rules.bytesIn = options.encoding;
    rules.standard = options.standardForm;
    rules.recode = options.recode;
    rules.droppedFirst = plan.chunks;
    rules.removedFirst = plan.slotsRemoved;
    return rules;
}

bool SetsNothing(const SlotChanges& changes) {
    for (const SlotChange& change : changes)
        if (change.action != SlotAction::Keep) return false;
    return true;
}

// A copy of another file's texts takes every text chunk of the file first.
TextRemoval RemovalOf(const EditOptions& options) {
    TextRemoval removal = options.removal;
    if (options.copiedTexts) removal.texts = true;
    return removal;
}

// Each slot's tEXt chunks in the walk.
std::array<std::size_t, kSlotCount> PlainChunksPerSlot(ChunkWalk walk) {
    std::array<std::size_t, kSlotCount> counts{};
    Chunk chunk;
    while (walk.Next(chunk)) {
        const int slot = ManagedSlot(chunk);
        if (slot >= 0) ++counts[slot];
    }
    return counts;
}

// The slots the save writes (a text kept or set) that stood in more than one tEXt chunk: all
// but one of those chunks go. `copies` counts each slot's zTXt and iTXt chunks, which go with
// them when the slot is set.
std::vector<RepeatedSlot> RepeatedSlotsWritten(const std::array<bool, kSlotCount>& repeated,
                                               ChunkWalk walk, const TextRecords& records,
                                               const std::array<bool, kSlotCount>& set,
                                               const std::array<std::size_t, kSlotCount>& copies) {
    std::vector<RepeatedSlot> written;
    bool any = false;
    for (const bool flag : repeated) any = any || flag;
    if (!any) return written;
    const std::array<std::size_t, kSlotCount> plain = PlainChunksPerSlot(walk);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!repeated[slot] || !records[slot].Use || records[slot].Text.empty()) continue;
        written.push_back({slot, plain[slot] + (set[slot] ? copies[slot] : 0), set[slot]});
    }
    return written;
}

// The slots whose change sets or removes their keyword.
using SlotsSet = std::array<bool, kSlotCount>;
SlotsSet SetBy(const SlotChanges& changes) {
    SlotsSet set{};
    for (int slot = 0; slot < kSlotCount; ++slot)
        set[slot] = changes[slot].action != SlotAction::Keep;
    return set;
}

// Whether a text chunk under `keyword` (Latin-1 bytes) is one the run sets, which is not copied.
bool SetInRun(const std::string& keyword, const SlotsSet& set,
              const std::vector<OtherTextEdit>& others) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (set[slot] && keyword == KeywordTable[slot]) return true;
    for (const OtherTextEdit& edit : others)
        if (CheckKeyword(edit.keyword).Ok() && KeywordBytes(edit.keyword) == keyword) return true;
    return false;
}

// The copied texts into the records, but those the run sets; whether any is copied.
bool GiveCopiedTexts(const CopiedTexts& copied, const SlotsSet& set,
                     const std::vector<OtherTextEdit>& others, TextRecords& records) {
    bool any = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (set[slot] || !copied.ten[slot]) continue;
        records[slot] = STextData(true, *copied.ten[slot]);
        any = true;
    }
    for (const CopiedTexts::Chunk& chunk : copied.others) {
        if (SetInRun(chunk.keyword, set, others)) continue;
        records.addedChunks.push_back(chunk.bytes);
        any = true;
    }
    return any;
}

constexpr int kLockPollMilliseconds = 50;

class EditRun {
  public:
    EditRun(const EditOptions& options, EditProgress& progress)
        : options_(options), progress_(progress), saves_(options.backup, options.keepTimes) {
        saves_.ProtectRunFiles(options.files);  // as they are before anything is written
    }

    EditSummary Run() {
        // On a stop the batch's staged files go with it, and the summary says where it stopped.
        for (std::size_t index = 0; index < options_.files.size(); ++index) {
            const std::string& file = options_.files[index];
            if (!seen_.FirstTime(file)) continue;  // saved, or to be, under another name
            if (progress_.StopRequested()) return Stopped(file);
            if (!EditFile(file, options_.ChangesOf(index), options_.OtherTextsOf(index)))
                return Stopped(file);
        }
        if (progress_.StopRequested()) return Stopped(std::string());
        Commit();
        summary_.saved = saves_.Saved();
        NoteRemovalsMatchedNowhere();
        return summary_;
    }

  private:
    // False when a stop came while waiting for the file's lock: the file is not touched.
    bool EditFile(const std::string& file, SlotChanges changes,
                  const std::vector<OtherTextEdit>& others) {
        FileResult result;
        result.file = file;
        platform::FileLock lock;
        result.outcome = Lock(file, lock);
        if (!result.outcome.Ok() && progress_.StopRequested()) return false;
        if (result.outcome.Ok()) Stage(std::move(changes), others, std::move(lock), result);
        if (result.Failed()) summary_.failed = true;
        progress_.Checked(result);
        if (saves_.Full()) Commit();
        return true;
    }

    // The file's lock. When another process holds it, the waiting files are committed first, so
    // that this run holds no lock while it waits and two runs can never wait for each other.
    Outcome Lock(const std::string& file, platform::FileLock& lock) {
        Outcome locked = LockForSaving(file, false, lock);
        if (locked.step != Step::Locked) return locked;
        Commit();
        progress_.Waiting(file);
        while (locked.step == Step::Locked && !progress_.StopRequested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMilliseconds));
            locked = LockForSaving(file, false, lock);
        }
        return locked;
    }

    void Stage(SlotChanges changes, const std::vector<OtherTextEdit>& others,
               platform::FileLock lock, FileResult& result) {
        CQuillet document;
        if (document.LoadPNG(result.file, result.outcome, bytes_, nullptr, TextsHeld::CopiesOnly) !=
            rcOK)
            return;
        const RemovalPlan plan = PlanRemoval(bytes_.Walk(), RemovalOf(options_));
        result.unknownKept = plan.unknownKept;
        result.unmatchedRemovals = plan.unmatched;
        result.unmatchedKeeps = plan.keepUnmatched;
        ++loaded_;
        for (const UnmatchedKeyword& keyword : plan.unmatched) ++unmatchedCount_[keyword.typed];
        // A run that only removes, and finds nothing to remove in this file, leaves it alone.
        if (!options_.removal.Empty() && !plan.takesAny && SetsNothing(changes) && others.empty() &&
            !options_.copiedTexts && !options_.recode) {
            result.unchanged = true;
            return;
        }
        const SlotsSet set = SetBy(changes);  // before the removal makes its removed slots changes
        std::array<std::size_t, kSlotCount> copiesOf{};
        for (int slot = 0; slot < kSlotCount; ++slot)
            copiesOf[slot] = document.Copies[slot].copyOffsets.size();
        ApplyRemoval(plan, changes);
        SlotWrites writes =
            ResolveWrites(std::move(document.Copies), changes, RulesOf(options_, plan));
        // Checked before the run began where it could be; the file may have changed since.
        result.nulSlot = writes.nulSlot;
        if (writes.badSlot >= 0) {
            result.unstorableSlot = writes.badSlot;
            result.unstorableIndex = writes.badIndex;
            result.unstorableChar = writes.badChar;
            result.unstorableIn = writes.badEncoding;
        }
        if (writes.Refused()) return;
        OtherTextWrites otherWrites = PlanOtherTextWrites(bytes_.Walk(), others, plan.chunks);
        result.otherTexts = otherWrites.results;
        if (otherWrites.Refused()) return;
        bool copies = false;
        try {
            copies = options_.copiedTexts &&
                     GiveCopiedTexts(*options_.copiedTexts, set, others, writes.records);
        } catch (const std::bad_alloc&) {
            return OutOfMemory(result);
        }
        if (SkipsFilesHoldingTheTexts(options_) && plan.chunks.empty() && !writes.changesAny &&
            !otherWrites.changesAny && !copies) {
            result.unchanged = true;
            return;
        }
        try {
            ApplyRemoval(plan, writes.records);
        } catch (const std::bad_alloc&) {
            return OutOfMemory(result);
        }
        if (ApplyOtherTextWrites(otherWrites, writes.records) != rcOK) return OutOfMemory(result);
        if (KeepsCredentials(bytes_.Walk(), plan)) {
            // Only a change of bytes breaks them: a save that would write the file as it is
            // leaves it alone.
            if (WritesSourceAsItIs(bytes_, writes.records)) {
                result.unchanged = true;
                return;
            }
            result.credentialsRefused = !options_.breakCredentials;
            result.credentialsBroken = options_.breakCredentials;
            if (result.credentialsRefused) return;
        }
        try {
            result.repeatedSlots = RepeatedSlotsWritten(document.RepeatedTextChunks, bytes_.Walk(),
                                                        writes.records, set, copiesOf);
        } catch (const std::bad_alloc&) {
            return OutOfMemory(result);
        }
        result.outcome = saves_.Add(result.file, writes.records, bytes_, std::move(lock));
        for (const KeptCopy& kept : saves_.TakeKeptCopies())
            progress_.CopyKept(kept.file, kept.copy);
    }

    // The file's records could not be held: it is not written.
    static void OutOfMemory(FileResult& result) {
        result.outcome = Failure(rcNoMemory, Step::WriteNew, result.file, ENOMEM);
    }

    void NoteRemovalsMatchedNowhere() {
        if (loaded_ == 0) return;
        for (const std::string& typed : options_.removal.keywords) {
            const auto count = unmatchedCount_.find(typed);
            if (count == unmatchedCount_.end() || count->second != loaded_) continue;
            summary_.removalsMatchedNowhere.push_back(typed);
            unmatchedCount_.erase(count);  // once, though typed twice
        }
    }

    void Commit() {
        for (const BatchedSaves::Committed& committed : saves_.Commit()) {
            if (!committed.outcome.Ok()) summary_.failed = true;
            progress_.Committed(committed.file, committed.outcome);
        }
    }

    // Staged files waiting for a commit come before `next`, the first file not yet begun.
    EditSummary Stopped(const std::string& next) {
        summary_.failed = true;
        summary_.stopped = true;
        summary_.saved = saves_.Saved();
        summary_.firstNotSaved = saves_.FirstWaiting().empty() ? next : saves_.FirstWaiting();
        return summary_;
    }

    const EditOptions& options_;
    EditProgress& progress_;
    BatchedSaves saves_;
    SeenFiles seen_;
    FileBytes bytes_;  // each file as loaded: its save writes from it instead of reading it again
    EditSummary summary_;
    std::size_t loaded_ = 0;                             // files whose removal was planned
    std::map<std::string, std::size_t> unmatchedCount_;  // per typed keyword: files it missed
};

}  // namespace

EditSummary EditFiles(const EditOptions& options, EditProgress& progress) {
    return EditRun(options, progress).Run();
}
