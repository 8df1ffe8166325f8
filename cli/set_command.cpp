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
#include "cli/seen_files.h"
#include "cli/text_display.h"
#include "data/save_path.h"
#include "data/text_edit.h"
#include "platform/file.h"
#include "platform/utf8.h"

namespace cli {
namespace {

// Per slot, the bytes to store (empty removes the keyword); no value keeps the loaded text.
using SlotValues = std::array<std::optional<std::string>, kSlotCount>;

std::string CharacterText(char32_t character) {
    std::u16string units;
    if (character >= 0x10000) {
        units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
    } else {
        units += static_cast<char16_t>(character);
    }
    return platform::utf8::ToDisplayUtf8(units);
}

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
bool EncodeValues(const SlotValues& values, SlotChanges& changes) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!values[slot]) continue;  // the file's own text stays, byte for byte
        const EncodedEdit encoded = EncodeEdit(slot, platform::utf8::ToUtf16(*values[slot]));
        if (!encoded.ok) {
            ReportError("quillet-cli: " + std::string(KeywordTable[slot]) + ": \"" +
                        CharacterText(encoded.badChar) +
                        "\" cannot be stored in a PNG text (code page 932)");
            return false;
        }
        changes[slot] = {SlotAction::Set, encoded.bytes};
    }
    return true;
}

// Other programs show a zTXt or iTXt text of the same keyword instead of ours: say so.
void WarnOfOtherChunks(const std::string& file, const CQuillet& document,
                       const SlotChanges& changes) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (changes[slot].action == SlotAction::Keep || !document.OtherTextChunks[slot]) continue;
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

enum class FileResult {
    Done,     // staged, or already put in place by a commit
    Failed,   // reported
    Stopped,  // an interrupt came while waiting for the file's lock: not touched
};

FileResult SetFile(const std::string& file, const SlotChanges& changes, BatchedSaves& saves,
                   const InterruptGuard& interrupts) {
    platform::FileLock lock;
    if (!LockFile(file, saves, interrupts, lock))
        return interrupts.Requested() ? FileResult::Stopped : FileResult::Failed;
    CQuillet document;
    Outcome why;
    FileBytes bytes;  // the file as loaded: the save writes from it instead of reading it again
    if (document.LoadPNG(file, why, bytes) != rcOK) {
        ReportFailure(file, why);
        return FileResult::Failed;
    }
    WarnOfOtherChunks(file, document, changes);
    const bool added =
        saves.Add(file, MakeRecords(std::move(document.Texts), changes), bytes, std::move(lock));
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

}  // namespace

int RunSet(const Arguments& arguments) {
    SlotChanges changes;
    if (!EncodeValues(ResolveAssignments(arguments.assignments), changes)) return kExitUsage;
    const InterruptGuard interrupts;  // destroyed last: the batch cleans up before a signal acts
    int status = kExitSuccess;
    BatchedSaves saves(arguments.backup);
    SeenFiles seen;
    // On an interrupt the batch's staged files go with it, and the run says where it stopped.
    for (const std::string& file : arguments.files) {
        if (!seen.FirstTime(file)) continue;  // saved, or to be, under another name
        if (interrupts.Requested()) {
            ReportInterrupted(saves, file);
            return kExitFailure;
        }
        const FileResult result = SetFile(file, changes, saves, interrupts);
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
