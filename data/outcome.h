// A result code together with why it happened: the step that failed, the system's error and
// the file it concerned. The code alone picks the message a person sees; the reason tells them
// whether the disk was full or the file read-only.
#pragma once

#include <string>

#include "data/result_message.h"
#include "png/language.h"
#include "png/result_code.h"

enum class Step {
    None,
    OpenFile,        // opening a file to read it
    ReadFile,        // reading it
    ParseFile,       // the bytes read are not a PNG the core can take
    TempFile,        // creating the temporary file
    WriteNew,        // writing the new file
    StageNew,        // moving the new file beside its target
    CheckNew,        // the new file does not read back as written
    NoHeader,        // the file has no IHDR, so the texts would be lost
    ReadOnly,        // the target may not be written
    BackupIsTarget,  // the backup name leads to the target itself
    BackupIsSaved,   // the backup name leads to another file the same run saves
    Backup,          // making the backup
    Flush,           // flushing the new file to disk
    Replace,         // putting the new file in place of the target
    Restore,         // putting the old bytes back after a failed rewrite: the target may be damaged
    SyncFolder,      // making the renames of a folder durable
    ChangedWhileSaving,  // another program changed, replaced or removed the file during the save
    ChangedSinceRead,    // another program changed the file since its texts were read
    Locked,              // another program holds the file's lock to save it
    Attributes,          // copying the extended attributes (access lists included) to the new file
    SafetyCopy,          // copying a file with several names aside before rewriting it in place
};

struct Outcome {
    int code = rcOK;
    Step step = Step::None;
    int error = 0;         // errno of the failing call; 0 when the system reported none
    std::string path;      // the file the step acted on
    std::string keptAt;    // after a failed Restore: a complete copy of the old content (or empty)
    std::string detail;    // what was found, where the step alone does not say it
    std::string detailJa;  // the same in Japanese, where it is more than a name or a number

    bool Ok() const { return code == rcOK; }
};

// A failure of `step` on `path` with the system's error `error` (usually errno, taken right
// after the failing call).
Outcome Failure(int code, Step step, const std::string& path, int error = 0);

// The step in a few English words ("writing the new file").
const char* StepText(Step step);

// One line for a person: "writing the new file /tmp/QLTab12cd: No space left on device", or in
// Japanese for the window. The file's name and the system's error stand as they are. Empty for
// success.
std::string DescribeReason(const Outcome& outcome, Language language = Language::English);
