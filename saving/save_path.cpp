#include "saving/save_path.h"

#include <cerrno>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>

#include "platform/file.h"
#include "platform/file_status.h"
#include "platform/file_sync.h"
#include "platform/folder.h"
#include "platform/replacement.h"
#include "saving/png_write.h"
#include "saving/replace_steps.h"
#include "saving/save_check.h"
#include "saving/staged_names.h"

namespace {

Outcome Flushed(const std::string& path) {
    platform::File file = platform::File::OpenForReading(path);
    if (file.IsOpen() && file.Sync()) return {};
    return Failure(rcIOError, Step::Flush, path, errno);
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

Outcome OutOfMemory(const std::string& path) {
    return Failure(rcNoMemory, Step::None, path, ENOMEM);
}

// A status that could not be had says nothing of another program.
Outcome LookUpFailed(const std::string& path, int error) {
    return Failure(rcIOError, Step::LookUp, path, error);
}

Outcome Changed(const std::string& path) {
    return Failure(rcIOError, Step::ChangedWhileSaving, path);
}

// What another program did to a loaded file; false when it is still the file loaded.
bool DescribeChange(const platform::FileStatus& loaded, const platform::FileStatus& now,
                    Outcome& why) {
    if (platform::SameFileIgnoringChangeTime(now, loaded)) return false;
    if (!now.exists)
        why.found = Finding::Removed;
    else if (!platform::SameFile(now, loaded))
        why.found = Finding::Replaced;
    else if (now.size != loaded.size)
        why.found = Finding::ContentChanged;
    else
        why.found = Finding::TimeChanged;
    return true;
}

// A file rewritten in place took the time of the rewrite; it gets back the one it had.
Outcome KeepTimeOf(const std::string& path, const platform::FileStatus& before) {
    platform::File file = platform::File::OpenForWriting(path);
    if (file.IsOpen() && file.SetModifiedTime(before.modifiedNs)) return {};
    return Failure(rcIOError, Step::Replace, path, errno);
}

Outcome ChangedSinceRead(const LoadedFile& loaded) {
    Outcome why = Failure(rcIOError, Step::ChangedSinceRead, loaded.path);
    const platform::FileStatus now = platform::StatusOf(loaded.path);
    if (now.error != 0) return LookUpFailed(loaded.path, now.error);
    if (!DescribeChange(loaded.status, now, why))
        why.found = Finding::ChangedAndBack;  // before this look
    return why;
}

// Same device, inode and size, another modification time: the digest tells whether the content
// is the one loaded.
bool ContentIsTheLoadedOne(const LoadedFile& loaded) {
    const std::optional<ContentDigest> now = DigestOfFile(loaded.path);
    return now && *now == *loaded.content;
}

// A save to another file than the changed one overwrites nothing another program wrote. Records
// that name chunks by where they stood (dropped or replaced) hold only for the file loaded.
bool MayWriteElsewhere(const Outcome& refused, const platform::FileStatus& now,
                       const std::string& target, const TextRecords& texts) {
    if (refused.found == Finding::Removed || !texts.droppedChunks.empty() ||
        !texts.replacedChunks.empty())
        return false;
    const platform::FileStatus at = platform::StatusOf(target);
    return !at.exists || !platform::SameFile(at, now);
}

// Whether the save may go on from the loaded file; `source` becomes the file it is to be
// checked against: the one loaded, or the file as it is now where that is allowed.
Outcome SourceChange(const LoadedFile& loaded, const std::string& target, const TextRecords& texts,
                     platform::FileStatus& source) {
    Outcome refused = Failure(rcIOError, Step::ChangedSinceRead, loaded.path);
    const platform::FileStatus now = platform::StatusOf(loaded.path);
    if (now.error != 0) return LookUpFailed(loaded.path, now.error);
    if (!DescribeChange(loaded.status, now, refused)) return {};
    if (refused.found == Finding::TimeChanged && loaded.content) {
        if (ContentIsTheLoadedOne(loaded)) {
            source = now;  // touched: the same file with the same content
            return {};
        }
        refused.found = Finding::ContentChanged;
    }
    if (!MayWriteElsewhere(refused, now, target, texts)) return refused;
    source = now;  // the other chunks come from the file as it is now
    return {};
}

}  // namespace

std::string BackupPath(const std::string& target) {
    std::string backup = target;
    if (backup.empty()) return backup;
    // The last character, not the last byte: a name may end in a multi-byte UTF-8 character.
    std::size_t start = backup.size() - 1;
    while (start > 0 && IsContinuationByte(backup[start])) --start;
    const bool leadByte = static_cast<unsigned char>(backup[start]) >= 0xC0u;
    if (!leadByte) start = backup.size() - 1;  // not UTF-8 at its end: the last byte
    backup.replace(start, std::string::npos, "_");
    return backup;
}

void SaveBatch::ProtectRunFiles(const std::vector<std::string>& files) {
    if (!makeBackup_) return;
    for (const std::string& file : files) {
        const platform::FileStatus status = platform::StatusOf(file);
        if (!status.exists) continue;
        runFiles_.push_back(RunFile{file, status});
        const std::string path = platform::CanonicalPath(file);
        if (!path.empty()) runPaths_.emplace(path, runFiles_.size() - 1);
        runInodes_.emplace(std::make_pair(status.device, status.inode), runFiles_.size() - 1);
    }
}

// The backup is put in place by a rename over its name: the file that name leads to must be
// neither the target (the rename would keep nothing) nor a file the run saves, whose save would
// then find it replaced, or which would lose what it held.
Outcome SaveBatch::CheckBackupName(const std::string& target) const {
    const std::string backup = BackupPath(target);
    const platform::FileStatus status = platform::StatusOf(backup);
    if (!status.exists) return {};
    if (platform::SameFile(status, platform::StatusOf(target)))
        return Failure(rcIOError, Step::BackupIsTarget, backup);
    const RunFile* clash = nullptr;
    if (const auto found = runPaths_.find(platform::CanonicalPath(backup));
        found != runPaths_.end())
        clash = &runFiles_[found->second];
    // The same file under another name, if that name still leads to it: another program may
    // have saved it since the run began, leaving the file it was as its backup.
    const auto inode = runInodes_.find({status.device, status.inode});
    if (!clash && inode != runInodes_.end()) {
        const RunFile& file = runFiles_[inode->second];
        if (platform::SameFile(platform::StatusOf(file.name), file.status)) clash = &file;
    }
    if (!clash) return {};
    const Outcome refused = Failure(rcIOError, Step::BackupIsSaved, backup);
    return clash->name != backup ? Found(refused, Finding::SameFileAs, clash->name) : refused;
}

// The new file is staged beside finalPath, the backup beside the target as given.
void SaveBatch::RemoveLeftovers(const std::string& target, const std::string& finalPath) {
    for (const std::string& folder : {platform::FolderOf(finalPath), platform::FolderOf(target)})
        for (KeptCopy& kept : RemoveStaleFiles(folder)) keptCopies_.push_back(std::move(kept));
}

SaveBatch::~SaveBatch() {
    for (const Staged& save : staged_) platform::RemoveFile(save.staged);
}

// Writes the new file as a hidden file beside the target: its bytes are written once, and the
// rename that puts it in place stays within one file system. The file stays open from its
// creation to its check, which reads back what the disk writes meanwhile.
Outcome SaveBatch::WriteStaged(const SaveSource& source, const std::string& finalPath,
                               const platform::FileStatus& replaced, const TextRecords& texts,
                               std::string& staged, std::uint64_t& stagedSize) const {
    platform::Replacement file = platform::Replacement::Beside(finalPath, StagedPrefix());
    if (!file.Created())
        return Failure(rcIOError, Step::TempFile, platform::FolderOf(finalPath), errno);
    staged = file.Path();
    Outcome step = WriteNewPNG(source, file.NewFile(), texts);
    if (step.Ok()) step = TakeOverAt(file, replaced);
    if (!step.Ok()) return step;
    if (keepTimes_ && replaced.exists && !file.NewFile().SetModifiedTime(replaced.modifiedNs))
        return Failure(rcIOError, Step::StageNew, staged, errno);
    // The disk writes the file while it is read back: the flush before the rename waits less.
    if (!file.NewFile().StartWriteback()) return Failure(rcIOError, Step::Flush, staged, errno);
    step = CheckSavedFile(source, file.NewFile(), texts, stagedSize);
    if (!step.Ok()) return step;
    if (!file.Close()) return Failure(rcIOError, Step::WriteNew, staged, errno);
    file.Release();  // the batch removes it, or renames it into place
    return {};
}

Outcome SaveBatch::Add(const std::string& source, const std::string& target,
                       const TextRecords& texts, const platform::FileStatus* loaded) {
    std::optional<platform::FileStatus> loadedFrom;
    if (loaded) loadedFrom = *loaded;
    return AddFrom(SourceFile(source, loadedFrom), target, texts);
}

Outcome SaveBatch::Add(const std::string& source, const std::string& target,
                       const TextRecords& texts, const FileBytes& loaded) {
    return AddFrom(SourceBytes{source, loaded}, target, texts);
}

Outcome SaveBatch::AddFrom(const SaveSource& source, const std::string& target,
                           const TextRecords& texts) {
    try {
        std::string finalPath;
        if (!platform::FollowLinks(target, finalPath))
            return Failure(rcIOError, Step::OpenFile, target, errno);
        if (makeBackup_) {
            const Outcome backup = CheckBackupName(target);
            if (!backup.Ok()) return backup;
        }
        // Leftovers go before the target is looked at: a staged backup link left by a killed
        // run is another name of the target, and removing it changes the target's status.
        RemoveLeftovers(target, finalPath);
        // A read-only target stays as it is, even where its folder would allow replacing it.
        const platform::FileStatus replaced = platform::StatusOf(finalPath);
        if (replaced.exists && !platform::CanWrite(finalPath, replaced))
            return Failure(rcIOError, Step::ReadOnly, finalPath, errno);
        std::string staged;
        std::uint64_t stagedSize = 0;
        const Outcome written = WriteStaged(source, finalPath, replaced, texts, staged, stagedSize);
        if (!written.Ok()) return written;
        RemoveOnExit stagedCleanup(staged);
        staged_.push_back(Staged{target, finalPath, staged, replaced});
        stagedCleanup.Release();
        waitingBytes_ += stagedSize;
        return {};
    } catch (const std::bad_alloc&) {
        return OutOfMemory(target);
    }
}

// One file is synced alone; several in one pass that flushes only them, so the batch neither
// pays one journal commit per file nor waits for other programs' data on the same disk.
std::vector<Outcome> SaveBatch::FlushToDisk() {
    std::vector<Outcome> results(staged_.size());
    if (staged_.size() == 1) {
        results[0] = Flushed(staged_[0].staged);
        return results;
    }
    std::vector<std::string> paths;
    paths.reserve(staged_.size());
    for (const Staged& save : staged_) paths.push_back(save.staged);
    const std::vector<int> errors = platform::SyncFiles(paths);
    for (std::size_t i = 0; i < staged_.size(); ++i)
        if (errors[i] != 0) results[i] = Failure(rcIOError, Step::Flush, paths[i], errors[i]);
    return results;
}

Outcome SaveBatch::Replace(const Staged& save, bool& renamed) const {
    // The target must still be the file this save read: another program may have changed,
    // replaced or removed it since. What cannot be excluded is a change between this test and
    // the rename below by a program that does not take the lock.
    const platform::FileStatus status = platform::StatusOf(save.finalPath);
    if (status.error != 0) return LookUpFailed(save.finalPath, status.error);
    const bool same = save.replaced.exists ? platform::SameFileWithChangeTime(status, save.replaced)
                                           : !status.exists;
    if (!same) return Changed(save.finalPath);
    std::string backup;
    if (makeBackup_ && status.exists) {
        backup = BackupPath(save.target);
        const Outcome backedUp = MakeBackup(save.finalPath, backup, status);
        if (!backedUp.Ok()) return backedUp;
    }
    if (status.links > 1) {
        const Outcome rewritten = ReplaceInPlace(save.staged, save.finalPath, backup, status);
        return rewritten.Ok() && keepTimes_ ? KeepTimeOf(save.finalPath, status) : rewritten;
    }
    if (!platform::RenameFile(save.staged, save.finalPath))
        return Failure(rcIOError, Step::Replace, save.finalPath, errno);
    renamed = true;
    return {};
}

// Each file is finished on its own: one that runs out of memory neither hides the others'
// results nor leaves its staged file behind.
Outcome SaveBatch::Finish(const Staged& save, const Outcome& flushed) const {
    Outcome result = flushed;
    bool renamed = false;  // then the staged name is gone, and nothing is left to remove
    try {
        if (result.Ok()) result = Replace(save, renamed);
    } catch (const std::bad_alloc&) {
        result = OutOfMemory(save.target);
    }
    if (!renamed && platform::FileExists(save.staged)) platform::RemoveFile(save.staged);
    return result;
}

// Syncs each folder a rename happened in; a file replaced in a folder whose sync failed is
// reported with that failure.
void SaveBatch::MarkUnsyncedFolders(const std::set<std::string>& folders,
                                    std::vector<Outcome>& results) const {
    std::map<std::string, Outcome> unsynced;
    for (const std::string& folder : folders)
        if (!platform::SyncDirectory(folder))
            unsynced[folder] = Failure(rcIOError, Step::SyncFolder, folder, errno);
    for (std::size_t i = 0; i < staged_.size() && !unsynced.empty(); ++i) {
        if (!results[i].Ok()) continue;
        for (const std::string& folder : {platform::FolderOf(staged_[i].finalPath),
                                          platform::FolderOf(BackupPath(staged_[i].target))}) {
            const auto failed = unsynced.find(folder);
            if (failed != unsynced.end()) results[i] = failed->second;
        }
    }
}

std::vector<Outcome> SaveBatch::Commit() {
    std::vector<Outcome> results(staged_.size(), OutOfMemory(std::string()));
    std::vector<Outcome> flushed(staged_.size(), OutOfMemory(std::string()));
    std::set<std::string> folders;
    try {
        flushed = FlushToDisk();
        for (const Staged& save : staged_) {
            folders.insert(platform::FolderOf(save.finalPath));
            folders.insert(platform::FolderOf(BackupPath(save.target)));
        }
    } catch (const std::bad_alloc&) {
    }
    for (std::size_t i = 0; i < staged_.size(); ++i) results[i] = Finish(staged_[i], flushed[i]);
    try {
        MarkUnsyncedFolders(folders, results);
    } catch (const std::bad_alloc&) {
        for (Outcome& result : results)
            if (result.Ok()) result = OutOfMemory(std::string());
    }
    waitingBytes_ = 0;
    staged_.clear();  // the destructor must not remove what was renamed into place
    return results;
}

Outcome LockForSaving(const std::string& target, bool wait, platform::FileLock& lock) {
    std::string finalPath;
    if (!platform::FollowLinks(target, finalPath))
        return Failure(rcIOError, Step::OpenFile, target, errno);
    if (!platform::FileExists(finalPath)) return {};
    lock = platform::FileLock::Acquire(finalPath, wait);
    if (lock.IsHeld()) return {};
    const int error = errno;
    if (error == EWOULDBLOCK) return Failure(rcIOError, Step::Locked, finalPath);
    return Failure(rcIOError, Step::OpenFile, finalPath, error);
}

Outcome SaveTextsToFile(const std::string& source, const std::string& target,
                        const TextRecords& texts, bool makeBackup,
                        const platform::FileStatus* loaded, std::vector<KeptCopy>* keptCopies) {
    try {
        platform::FileLock lock;
        const Outcome locked = LockForSaving(target, false, lock);
        if (!locked.Ok()) return locked;
        SaveBatch batch(makeBackup);
        const Outcome added = batch.Add(source, target, texts, loaded);
        if (keptCopies) *keptCopies = batch.TakeKeptCopies();  // met by the Add, whatever it did
        if (!added.Ok()) return added;
        std::vector<Outcome> results = batch.Commit();
        if (keptCopies) {
            std::vector<KeptCopy> more = batch.TakeKeptCopies();
            keptCopies->insert(keptCopies->end(), more.begin(), more.end());
        }
        return results.empty() ? OutOfMemory(target) : results.front();
    } catch (const std::bad_alloc&) {
        return OutOfMemory(target);
    }
}

Outcome SaveEditedTexts(const LoadedFile& loaded, const std::string& target,
                        const TextRecords& texts, bool makeBackup,
                        std::vector<KeptCopy>* keptCopies) {
    try {
        if (keptCopies) keptCopies->clear();
        LoadedFile source = loaded;
        const Outcome refused = SourceChange(loaded, target, texts, source.status);
        if (!refused.Ok()) return refused;
        // Looked at again once the new file is written: a change in between is refused too.
        const Outcome saved =
            SaveTextsToFile(source.path, target, texts, makeBackup, &source.status, keptCopies);
        return saved.step == Step::ChangedSinceRead ? ChangedSinceRead(source) : saved;
    } catch (const std::bad_alloc&) {
        return OutOfMemory(target);
    }
}
