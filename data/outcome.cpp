#include "data/outcome.h"

#include <cstring>

Outcome Failure(int code, Step step, const std::string& path, int error) {
    Outcome outcome;
    outcome.code = code;
    outcome.step = step;
    outcome.error = error;
    outcome.path = path;
    return outcome;
}

const char* StepText(Step step) {
    switch (step) {
        case Step::None:
            return "";
        case Step::OpenFile:
            return "opening";
        case Step::ReadFile:
            return "reading";
        case Step::ParseFile:
            return "reading the chunks of";  // not shown: the result code says what is wrong
        case Step::TempFile:
            return "creating the temporary file in";
        case Step::WriteNew:
            return "writing the new file";
        case Step::StageNew:
            return "placing the new file beside the target";
        case Step::CheckNew:
            return "checking the new file (it does not read back as written)";
        case Step::NoHeader:
            return "saving a file without an image header (IHDR), which would lose its texts:";
        case Step::ReadOnly:
            return "replacing a read-only file:";
        case Step::BackupIsTarget:
            return "making a backup whose name is the file itself:";
        case Step::Backup:
            return "making the backup";
        case Step::Flush:
            return "flushing the new file to disk";
        case Step::Replace:
            return "replacing";
        case Step::Restore:
            return "putting back the old content of";
        case Step::SyncFolder:
            return "making the changes durable in the folder";
        case Step::Changed:
            return "changed by another program while saving:";
        case Step::ChangedSinceRead:
            return "changed by another program since its texts were read:";
        case Step::Locked:
            return "another program is saving";
        case Step::Attributes:
            return "copying the extended attributes to";
        case Step::SafetyCopy:
            return "copying aside the old content of";
    }
    return "";
}

std::string DescribeReason(const Outcome& outcome) {
    if (outcome.Ok()) return {};
    // What is wrong with a file's chunks the result code says, and the detail where found.
    if (outcome.step == Step::ParseFile) return outcome.detail;
    std::string text = StepText(outcome.step);
    if (!outcome.path.empty()) text += (text.empty() ? "" : " ") + outcome.path;
    if (!outcome.detail.empty()) text += " (" + outcome.detail + ")";
    if (outcome.error != 0) text += std::string(": ") + std::strerror(outcome.error);
    if (outcome.step == Step::Restore)
        text += outcome.keptAt.empty()
                    ? "; the file may be damaged"
                    : "; the file may be damaged, its old content is in " + outcome.keptAt;
    return text;
}
