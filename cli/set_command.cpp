#include "cli/set_command.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/batched_saves.h"
#include "cli/exit_status.h"
#include "cli/failure_report.h"
#include "cli/interrupt_guard.h"
#include "cli/json_input.h"
#include "cli/saved_template.h"
#include "cli/seen_files.h"
#include "cli/text_display.h"
#include "editing/cquillet.h"
#include "saving/save_path.h"
#include "texts/text_edit.h"
#include "texts/text_nul.h"
#include "texts/text_removal.h"
#include "platform/file_lock.h"
#include "platform/utf8.h"

namespace cli {
namespace {

// Per slot, the bytes to store (empty removes the keyword); no value keeps the loaded text.
using SlotValues = std::array<std::optional<std::string>, kSlotCount>;

// Later assignments of a slot replace earlier ones before anything is encoded, so a value
// that is overridden cannot fail the run.
SlotValues ResolveAssignments(const std::vector<Assignment>& assignments) {
    SlotValues values;
    for (const Assignment& assignment : assignments) values[assignment.slot] = assignment.text;
    return values;
}

// Turns each typed value into the change of its slot; false, with the offending keyword and
// character reported, when one cannot be stored. A typed CR LF is stored as LF, as the window
// stores its line breaks.
bool EncodeValues(const SlotValues& values, TextEncoding encoding, SlotChanges& changes) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!values[slot]) continue;  // the file's own text stays, byte for byte
        const EncodedEdit encoded =
            EncodeEdit(slot, platform::utf8::ToUtf16(*values[slot]), encoding);
        if (!encoded.ok) {
            ReportError("quillet-cli: " + std::string(KeywordTable[slot]) + ": \"" +
                        CharacterUtf8(encoded.badChar) + "\" cannot be stored in a PNG text (" +
                        EncodingLabel(encoding) + ")");
            return false;
        }
        changes[slot] = {SlotAction::Set, encoded.bytes};
    }
    return true;
}

// What set does: the changes of every file, or of each file, and whether a file whose texts
// would stay as they are is left alone.
struct SetWork {
    std::vector<std::string> files;
    std::vector<SlotChanges> changes;  // one for every file, or one per file
    // --from, --template and --json say what the texts must be, not what to do: a file that
    // already holds them is not rewritten (nor backed up), so an unedited round trip changes no
    // byte and a run repeated changes nothing.
    bool skipUnchanged = false;
    TextEncoding encoding = kDefaultEncoding;

    const SlotChanges& ChangesOf(std::size_t index) const {
        return changes.size() == 1 ? changes.front() : changes[index];
    }
};

bool ChangesSlot(const CQuillet& document, const SlotChange& change, int slot,
                 const SetWork& work) {
    if (change.action == SlotAction::Keep) return false;
    return !work.skipUnchanged || !ChangesNothing(document.Texts[slot], change, work.encoding);
}

bool ChangesAnySlot(const CQuillet& document, const SlotChanges& changes, const SetWork& work) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (ChangesSlot(document, changes[slot], slot, work)) return true;
    return false;
}

// Other programs show a zTXt or iTXt text of the same keyword instead of ours: say so, unless
// the run removes it.
void WarnOfOtherChunks(const std::string& file, const CQuillet& document,
                       const SlotChanges& changes, const RemovalPlan& removal,
                       const SetWork& work) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!ChangesSlot(document, changes[slot], slot, work) || !document.OtherTextChunks[slot] ||
            removal.slotsRemoved[slot])
            continue;
        ReportError(DisplayName(file) + ": warning: " + KeywordTable[slot] +
                    " also stands in a zTXt or iTXt chunk, which is kept; other programs may "
                    "show that text instead");
    }
}

constexpr int kLockPollMilliseconds = 50;

// The file's lock. When another process holds it, the waiting files are committed first, so
// that this run holds no lock while it waits and two runs can never wait for each other.
bool LockFile(const std::string& file, BatchedSaves& saves, const InterruptGuard& interrupts,
              platform::FileLock& lock) {
    Outcome locked = LockForSaving(file, false, lock);
    if (locked.step == Step::Locked) {
        saves.Commit();
        ReportError(DisplayName(file) + ": waiting for another program to finish saving it");
        while (locked.step == Step::Locked && !interrupts.Requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMilliseconds));
            locked = LockForSaving(file, false, lock);
        }
    }
    if (locked.Ok()) return true;
    if (!interrupts.Requested()) ReportFailure(file, locked);
    return false;
}

// The slot of the first change that would bring a NUL into the file, or -1.
int SlotGivenANul(const CQuillet& document, const SlotChanges& changes) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!MayStoreChange(document.Texts[slot], changes[slot])) return slot;
    return -1;
}

enum class FileResult {
    Done,     // staged, put in place by a commit, or left alone as it holds the texts already
    Failed,   // reported
    Stopped,  // an interrupt came while waiting for the file's lock: not touched
};

// `bytes` is the run's buffer: each file is read into it, and the save writes from it.
FileResult SetFile(const std::string& file, SlotChanges changes, const TextRemoval& removal,
                   const SetWork& work, BatchedSaves& saves, const InterruptGuard& interrupts,
                   FileBytes& bytes) {
    platform::FileLock lock;
    if (!LockFile(file, saves, interrupts, lock))
        return interrupts.Requested() ? FileResult::Stopped : FileResult::Failed;
    CQuillet document;
    Outcome why;
    if (document.LoadPNG(file, why, bytes) != rcOK) {
        ReportFailure(file, why);
        return FileResult::Failed;
    }
    const RemovalPlan plan = PlanRemoval(bytes.Walk(), removal);
    ApplyRemoval(plan, changes);
    if (work.skipUnchanged && plan.chunks.empty() && !ChangesAnySlot(document, changes, work))
        return FileResult::Done;
    // Checked before the run began where it could be; the file may have changed since.
    if (const int slot = SlotGivenANul(document, changes); slot >= 0) {
        ReportError(DisplayName(file) + ": " + KeywordTable[slot] + ": " + kNulRefusal);
        return FileResult::Failed;
    }
    WarnOfOtherChunks(file, document, changes, plan, work);
    TextRecords records = MakeRecords(std::move(document.Texts), changes, work.encoding);
    ApplyRemoval(plan, records);
    const bool added = saves.Add(file, records, bytes, std::move(lock));
    return added ? FileResult::Done : FileResult::Failed;
}

// What an interrupted run leaves: the files before it are saved, the rest are not. `next` is
// the first file not yet begun (empty when none is left); staged files waiting for a commit
// come before it.
void ReportInterrupted(const BatchedSaves& saves, const std::string& next) {
    const std::string first = saves.FirstWaiting().empty() ? next : saves.FirstWaiting();
    std::string text = "quillet-cli: interrupted: " + std::to_string(saves.Saved()) +
                       (saves.Saved() == 1 ? " file saved" : " files saved");
    if (!first.empty()) text += "; not saved: " + DisplayName(first) + " and the files after it";
    ReportError(text);
}

// Every slot takes the source's text as its bytes hold it; an empty or missing one removes
// the keyword.
bool CopyFrom(const std::string& source, SlotChanges& changes) {
    CQuillet document;
    Outcome why;
    FileBytes bytes;
    if (document.LoadPNG(source, why, bytes) != rcOK) {
        ReportFailure(source, why);
        ReportError("quillet-cli: --from " + source +
                    ": the texts to copy could not be read; no file was changed");
        return false;
    }
    for (int slot = 0; slot < kSlotCount; ++slot)
        changes[slot] = {SlotAction::Set, std::move(document.Texts[slot])};
    return true;
}

// A SOURCE text that holds a NUL (left by an older writer) would bring it into every FILE,
// where PNG allows none: refused, unless a --set gives that keyword another text.
bool CheckCopiedTexts(const std::string& source, const SlotChanges& changes) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (changes[slot].action != SlotAction::Set || !HoldsNul(changes[slot].bytes)) continue;
        ReportError("quillet-cli: --from " + source + ": " + KeywordTable[slot] +
                    ": the text holds the character U+0000, which a PNG text cannot hold; set " +
                    KeywordTable[slot] + " with --set; no file was changed");
        return false;
    }
    return true;
}

// The same changes for every FILE: SOURCE's texts or the saved template's, then the --set
// values over them.
bool WorkFromArguments(const Arguments& arguments, SetWork& work) {
    SlotChanges changes;
    if (!arguments.from.empty() && !CopyFrom(arguments.from, changes)) return false;
    if (arguments.useTemplate && !ReadSavedTemplate(arguments.encoding, changes)) return false;
    if (!EncodeValues(ResolveAssignments(arguments.assignments), arguments.encoding, changes))
        return false;
    if (!arguments.from.empty() && !CheckCopiedTexts(arguments.from, changes)) return false;
    work.files = arguments.files;
    work.changes.push_back(std::move(changes));
    work.skipUnchanged = !arguments.from.empty() || arguments.useTemplate;
    return true;
}

// The files and the changes of each, as the JSON names them; refused whole, with the place
// of the fault, before any file is written.
bool WorkFromJson(const std::string& input, TextEncoding encoding, SetWork& work) {
    JsonEdits parsed;
    if (!ReadJsonEdits(input, parsed, encoding)) return false;
    if (parsed.error.empty()) parsed.error = FindFileNamedTwice(parsed.edits);
    if (parsed.error.empty()) parsed.error = FindNulNotHeld(parsed.edits);
    if (!parsed.error.empty()) {
        ReportError("quillet-cli: " + InputName(input) + ": " + parsed.error);
        return false;
    }
    for (JsonEdit& edit : parsed.edits) {
        work.files.push_back(std::move(edit.file));
        work.changes.push_back(std::move(edit.changes));
    }
    work.skipUnchanged = true;
    return true;
}

}  // namespace

int RunSet(const Arguments& arguments) {
    SetWork work;
    work.encoding = arguments.encoding;
    const bool ready = arguments.jsonInput.empty()
                           ? WorkFromArguments(arguments, work)
                           : WorkFromJson(arguments.jsonInput, arguments.encoding, work);
    if (!ready) return kExitUsage;
    const InterruptGuard interrupts;  // destroyed last: the batch cleans up before a signal acts
    int status = kExitSuccess;
    BatchedSaves saves(arguments.backup, arguments.keepTime);
    saves.ProtectRunFiles(work.files);  // as they are before anything is written
    SeenFiles seen;
    FileBytes bytes;  // each file as loaded: its save writes from it instead of reading it again
    // On an interrupt the batch's staged files go with it, and the run says where it stopped.
    for (std::size_t index = 0; index < work.files.size(); ++index) {
        const std::string& file = work.files[index];
        if (!seen.FirstTime(file)) continue;  // saved, or to be, under another name
        if (interrupts.Requested()) {
            ReportInterrupted(saves, file);
            return kExitFailure;
        }
        const FileResult result =
            SetFile(file, work.ChangesOf(index), arguments.removal, work, saves, interrupts, bytes);
        if (result == FileResult::Failed) status = kExitFailure;
        if (result == FileResult::Stopped) {
            ReportInterrupted(saves, file);
            return kExitFailure;
        }
    }
    if (interrupts.Requested()) {
        ReportInterrupted(saves, std::string());
        return kExitFailure;
    }
    if (!saves.Commit()) status = kExitFailure;
    return status;
}

}  // namespace cli
