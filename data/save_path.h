// Saving texts into PNG files, shared by the window and the command line.
//
// A save writes the new file to a unique temporary file ("QLT...") in the system's temporary
// directory, moves it beside the target and checks it by reading it back. Only then, once it
// is safely on disk, is the old target copied to its backup name (when asked) and replaced by
// a rename: at every instant the target holds its old bytes or the whole new file. A backup
// that cannot be made stops the save before the target is touched. The folders of the renamed
// files are synced last, so a save that reported success survives a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/cquillet.h"

// photo.png gives photo.pn_: the path with its last character replaced by "_".
std::string BackupPath(const std::string& target);

// Saves many files with one flush to disk for all of them instead of one per file.
class SaveBatch {
  public:
    explicit SaveBatch(bool makeBackup) : makeBackup_(makeBackup) {}
    ~SaveBatch();  // removes what was staged and never committed
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // Writes and checks the new file for `target` (which may be `source` itself). rcOK when it
    // waits for Commit; rcNoMemory, rcIOError or rcBroken with nothing changed otherwise.
    Outcome Add(const std::string& source, const std::string& target, const TextRecords& texts);

    // Makes every waiting file durable, then backs up and replaces each target in the order
    // added. One outcome per file added since the last commit. A folder that cannot be made
    // durable fails the files replaced in it (step SyncFolder): they are in place, but might
    // not survive a crash.
    std::vector<Outcome> Commit();

    // The bytes of the files waiting for Commit: what the batch holds on disk twice.
    std::uint64_t WaitingBytes() const { return waitingBytes_; }

  private:
    struct Staged {
        std::string target;     // as given: the backup name is made from it
        std::string finalPath;  // the file it leads to
        std::string staged;     // the checked new file beside it
    };
    std::vector<Outcome> FlushToDisk();
    Outcome Replace(const Staged& save) const;
    Outcome Finish(const Staged& save, const Outcome& flushed) const;
    void MarkUnsyncedFolders(const std::set<std::string>& folders,
                             std::vector<Outcome>& results) const;

    bool makeBackup_;
    std::vector<Staged> staged_;
    std::uint64_t waitingBytes_ = 0;
};

// One save on its own. rcOK, or rcNoMemory, rcIOError or rcBroken with the target unchanged
// (except after a failed Restore or SyncFolder step, which the outcome says).
Outcome SaveTextsToFile(const std::string& source, const std::string& target,
                        const TextRecords& texts, bool makeBackup);
