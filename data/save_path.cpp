#include "data/save_path.h"

#include <map>
#include <new>

#include "data/replace_steps.h"
#include "data/save_check.h"
#include "platform/file.h"

namespace {

int WriteTemporaryFile(const std::string& source, const TextRecords& texts, std::string& path) {
    platform::File created;
    path = platform::CreateUniqueFile(platform::TempDirectory(), "QLT", created);
    if (path.empty()) return rcIOError;
    created.Close();
    return CQuillet().SavePNG(source, path, texts);
}

bool SyncFile(const std::string& path, bool wholeFileSystem) {
    platform::File file = platform::File::OpenForReading(path);
    if (!file.IsOpen()) return false;
    return wholeFileSystem ? file.SyncFileSystem() : file.Sync();
}

}  // namespace

std::string BackupPath(const std::string& target) {
    std::string backup = target;
    if (!backup.empty()) backup.back() = '_';
    return backup;
}

SaveBatch::~SaveBatch() {
    for (const Staged& save : staged_) platform::RemoveFile(save.staged);
}

int SaveBatch::Add(const std::string& source, const std::string& target, const TextRecords& texts) {
    try {
        std::string temporary;
        const int written = WriteTemporaryFile(source, texts, temporary);
        RemoveOnExit temporaryCleanup(temporary);
        if (written != rcOK) return written;
        Staged save{target, FollowLinks(target), {}};
        save.staged = StageBeside(temporary, save.finalPath, platform::StatusOf(save.finalPath));
        if (save.staged.empty()) return rcIOError;
        RemoveOnExit stagedCleanup(save.staged);
        const int checked = CheckSavedFile(source, save.staged, texts);
        if (checked != rcOK) return checked;
        staged_.push_back(save);
        waitingBytes_ += platform::StatusOf(save.staged).size;
        stagedCleanup.Release();
        return rcOK;
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
}

// One file is synced alone; for several, one flush per file system costs a single journal
// commit instead of one per file.
std::vector<int> SaveBatch::FlushToDisk() {
    std::vector<int> results(staged_.size(), rcOK);
    if (staged_.size() == 1) {
        if (!SyncFile(staged_[0].staged, false)) results[0] = rcIOError;
        return results;
    }
    std::map<std::uint64_t, bool> flushed;  // per device: did its flush succeed
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const std::uint64_t device = platform::StatusOf(staged_[i].staged).device;
        auto done = flushed.find(device);
        if (done == flushed.end())
            done = flushed.emplace(device, SyncFile(staged_[i].staged, true)).first;
        if (!done->second) results[i] = rcIOError;
    }
    return results;
}

int SaveBatch::Replace(const Staged& save) const {
    const platform::FileStatus status = platform::StatusOf(save.finalPath);
    if (makeBackup_ && status.exists) {
        const std::string backup = BackupPath(save.target);
        if (backup == save.target) return rcIOError;  // a name ending in "_" has no backup name
        const int backedUp = MakeBackup(save.finalPath, backup, status);
        if (backedUp != rcOK) return backedUp;
    }
    if (status.links > 1) return ReplaceInPlace(save.staged, save.finalPath);
    return platform::RenameFile(save.staged, save.finalPath) ? rcOK : rcIOError;
}

std::vector<int> SaveBatch::Commit() {
    std::vector<int> results;
    try {
        results = FlushToDisk();
        for (std::size_t i = 0; i < staged_.size(); ++i) {
            if (results[i] == rcOK) results[i] = Replace(staged_[i]);
            if (results[i] != rcOK || platform::FileExists(staged_[i].staged))
                platform::RemoveFile(staged_[i].staged);
        }
    } catch (const std::bad_alloc&) {
        results.assign(staged_.size(), rcNoMemory);
    }
    waitingBytes_ = 0;
    staged_.clear();  // the destructor must not remove what was renamed into place
    return results;
}

int SaveTextsToFile(const std::string& source, const std::string& target, const TextRecords& texts,
                    bool makeBackup) {
    SaveBatch batch(makeBackup);
    const int added = batch.Add(source, target, texts);
    if (added != rcOK) return added;
    return batch.Commit().front();
}
