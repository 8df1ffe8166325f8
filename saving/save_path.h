// Saving texts into PNG files, shared by the window and the command line.
//
// A save writes the new file to a unique hidden file (".QLT...") beside the target, never in
// the system's temporary directory, and checks it by reading it back. Only then, once it
// is safely on disk, is the old target copied to its backup name (when asked) and replaced by
// a rename: at every instant the target holds its old bytes or the whole new file. A backup
// that cannot be made stops the save before the target is touched. The folders of the renamed
// files are synced last, so a save that reported success survives a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "loading/content_digest.h"
#include "loading/file_bytes.h"
#include "platform/file_lock.h"
#include "platform/file_status.h"
#include "reasons/outcome.h"
#include "saving/safety_copies.h"
#include "saving/save_source.h"
#include "texts/stext_data.h"

// photo.png gives photo.pn_: the path with its last character replaced by "_".
std::string BackupPath(const std::string& target);

// Saves many files with one flush to disk for all of them instead of one per file.
class SaveBatch {
  public:
    explicit SaveBatch(bool makeBackup) : makeBackup_(makeBackup) {}
    ~SaveBatch();  // removes what was staged and never committed
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // Each file put in place keeps the modification time the target had (a new file gets the
    // time it is written). Off by default: a changed file shows it was changed.
    void KeepModifiedTimes(bool keep) { keepTimes_ = keep; }

    // Names the files of the run this batch serves, before the run writes any of them: with
    // backups on, Add refuses a target whose backup name leads to one of them (step
    // BackupIsSaved, naming it), since that backup would replace a file the run also saves. A
    // backup name that leads to the target itself is refused in any case (step BackupIsTarget).
    void ProtectRunFiles(const std::vector<std::string>& files);

    // Writes and checks the new file for `target` (which may be `source` itself). rcOK when it
    // waits for Commit; rcNoMemory, rcIOError or rcBroken with nothing changed otherwise.
    // `loaded`, when given, is the source as the texts were loaded from it (CQuillet's
    // LoadedFrom): a source changed since then is refused (step Changed).
    Outcome Add(const std::string& source, const std::string& target, const TextRecords& texts,
                const platform::FileStatus* loaded = nullptr);

    // Add for a source already in memory, as CQuillet::LoadPNG hands it over: the new file is
    // written from `loaded` and checked against it, without reading the source again. The
    // source must still be the file `loaded.status` describes (else step Changed).
    Outcome Add(const std::string& source, const std::string& target, const TextRecords& texts,
                const FileBytes& loaded);

    // Makes every waiting file durable, then backs up and replaces each target in the order
    // added. A target that another program changed, replaced or removed since Add is left as
    // it is (step Changed); the others go on. One outcome per file added since the last commit. A
    // folder that cannot be made durable fails the files replaced in it (step SyncFolder): they are
    // in place, but might not survive a crash.
    std::vector<Outcome> Commit();

    // The copies that rewrites killed before they finished left beside files that are not
    // whole (saving/safety_copies.h), met since the last call: they stay, to be named.
    std::vector<KeptCopy> TakeKeptCopies() {
        std::vector<KeptCopy> taken;
        taken.swap(keptCopies_);
        return taken;
    }

    // The bytes of the files waiting for Commit: what the batch holds on disk twice.
    std::uint64_t WaitingBytes() const { return waitingBytes_; }

  private:
    struct Staged {
        std::string target;             // as given: the backup name is made from it
        std::string finalPath;          // the file it leads to
        std::string staged;             // the checked new file beside it
        platform::FileStatus replaced;  // the file at finalPath when the save began
    };
    struct RunFile {
        std::string name;             // as given
        platform::FileStatus status;  // the file before the run wrote anything
    };
    Outcome CheckBackupName(const std::string& target) const;
    void RemoveLeftovers(const std::string& target, const std::string& finalPath);
    Outcome AddFrom(const SaveSource& source, const std::string& target, const TextRecords& texts);
    Outcome WriteStaged(const SaveSource& source, const std::string& finalPath,
                        const platform::FileStatus& replaced, const TextRecords& texts,
                        std::string& staged, std::uint64_t& stagedSize) const;
    std::vector<Outcome> FlushToDisk();
    Outcome Replace(const Staged& save, bool& renamed) const;
    Outcome Finish(const Staged& save, const Outcome& flushed) const;
    void MarkUnsyncedFolders(const std::set<std::string>& folders,
                             std::vector<Outcome>& results) const;

    bool makeBackup_;
    bool keepTimes_ = false;
    std::vector<RunFile> runFiles_;
    std::map<std::string, std::size_t> runPaths_;  // where each led, links followed
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> runInodes_;
    std::vector<Staged> staged_;
    std::uint64_t waitingBytes_ = 0;
    std::vector<KeptCopy> keptCopies_;
};

// Takes the advisory lock of the file `target` leads to, as a save does before it reads what
// it will replace, so that two saves of this program never interleave on one file. A target
// that does not exist yet needs no lock (the lock stays unheld, rcOK). Without `wait`, a lock
// another process holds fails at once (step Locked).
Outcome LockForSaving(const std::string& target, bool wait, platform::FileLock& lock);

// A file as a front end loaded its texts: the name it was opened by, the file it was then and,
// when known, a digest of its content then.
struct LoadedFile {
    std::string path;
    platform::FileStatus status;  // CQuillet's LoadedFrom
    std::optional<ContentDigest> content;
};

// Saves texts edited from `loaded` into `target`: the loaded file itself, or another name. The
// texts nobody edited and every other chunk come from the loaded file, so the save is refused
// (step ChangedSinceRead, nothing written) once the file at loaded.path is no longer the file
// loaded: changed in place, replaced (most programs save by rename) or removed; the outcome's
// detail says which. A file whose times alone changed (touch) is still the file loaded when its
// content digest says so.
//
// A target that is another file than the loaded one (Save As to a new name) is written even after
// such a change, as long as the file is still there and no chunk is dropped by its place: the
// ten texts are the ones given, every other chunk comes from the file as it is now. Nothing
// another program wrote is overwritten (the open file stays as it made it), and the person's
// edits are not lost; the front end keeps no copy of the bytes it loaded, so the other chunks
// can only be the file's present ones. Dropped chunks are named by where they stood in the file
// as loaded, which a changed file no longer tells.
//
// `keptCopies`, when given, receives the copies of torn files the save met in the target's folder
// (SaveBatch::TakeKeptCopies), whatever its outcome: they stay, to be named.
Outcome SaveEditedTexts(const LoadedFile& loaded, const std::string& target,
                        const TextRecords& texts, bool makeBackup,
                        std::vector<KeptCopy>* keptCopies = nullptr);

// One save on its own, under the target's lock. rcOK, or rcNoMemory, rcIOError or rcBroken
// with the target unchanged (except after a failed Restore or SyncFolder step, which the
// outcome says). `loaded` as for SaveBatch::Add.
Outcome SaveTextsToFile(const std::string& source, const std::string& target,
                        const TextRecords& texts, bool makeBackup,
                        const platform::FileStatus* loaded = nullptr,
                        std::vector<KeptCopy>* keptCopies = nullptr);
