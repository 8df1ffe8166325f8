#include "cli/set_command.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/exit_status.h"
#include "cli/failure_report.h"
#include "cli/interrupt_guard.h"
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

// Saves wait in a batch so that many files share one flush to disk; the batch is committed
// before it holds too much on disk twice, and before a file would be saved twice in it.
class BatchedSaves {
  public:
    explicit BatchedSaves(bool backup) : batch_(backup) {}

    bool Add(const std::string& file, const TextRecords& records) {
        if (std::find(waiting_.begin(), waiting_.end(), file) != waiting_.end()) Commit();
        const Outcome result = batch_.Add(file, file, records);
        if (!result.Ok()) {
            ReportFailure(file, result);
            return false;
        }
        waiting_.push_back(file);
        if (waiting_.size() >= kMaxFiles || batch_.WaitingBytes() >= kMaxBytes) return Commit();
        return true;
    }

    // False when any waiting file could not be put in place.
    bool Commit() {
        const std::vector<Outcome> results = batch_.Commit();
        bool ok = true;
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (results[i].Ok()) continue;
            ReportFailure(waiting_[i], results[i]);
            ok = false;
        }
        waiting_.clear();
        return ok;
    }

  private:
    static constexpr std::size_t kMaxFiles = 256;
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{256} << 20;
    SaveBatch batch_;
    std::vector<std::string> waiting_;
};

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

bool SetFile(const std::string& file, const SlotChanges& changes, BatchedSaves& saves) {
    CQuillet document;
    Outcome why;
    if (document.LoadPNG(file, why) != rcOK) {
        ReportFailure(file, why);
        return false;
    }
    WarnOfOtherChunks(file, document, changes);
    return saves.Add(file, MakeRecords(document.Texts, changes));
}

}  // namespace

int RunSet(const Arguments& arguments) {
    SlotChanges changes;
    if (!EncodeValues(ResolveAssignments(arguments.assignments), changes)) return kExitUsage;
    const InterruptGuard interrupts;  // destroyed last: the batch cleans up before a signal acts
    int status = kExitSuccess;
    BatchedSaves saves(arguments.backup);
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;  // each file once, whatever its name
    for (const std::string& file : arguments.files) {
        if (interrupts.Requested()) return kExitFailure;  // the batch's staged files go with it
        const platform::FileStatus identity = platform::StatusOf(file);
        if (identity.exists && !seen.insert({identity.device, identity.inode}).second) continue;
        if (!SetFile(file, changes, saves)) status = kExitFailure;
    }
    if (!saves.Commit()) status = kExitFailure;
    return status;
}

}  // namespace cli
