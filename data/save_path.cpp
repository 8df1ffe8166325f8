#include "data/save_path.h"

#include <map>
#include <new>
#include <set>

#include "data/replace_steps.h"
#include "data/save_check.h"
#include "platform/file.h"

namespace {

bool SyncFile(const std::string& path, bool wholeFileSystem) {
    platform::File file = platform::File::OpenForReading(path);
    if (!file.IsOpen()) return false;
    return wholeFileSystem ? file.SyncFileSystem() : file.Sync();
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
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

SaveBatch::~SaveBatch() {
    for (const Staged& save : staged_) platform::RemoveFile(save.staged);
}

int SaveBatch::Add(const std::string& source, const std::string& target, const TextRecords& texts) {
    try {
        // A read-only target stays as it is, even where its folder would allow replacing it.
        const std::string finalPath = FollowLinks(target);
        const platform::FileStatus replaced = platform::StatusOf(finalPath);
        if (replaced.exists && !platform::CanWrite(finalPath)) return rcIOError;
        platform::File created;
        const std::string temporary =
            platform::CreateUniqueFile(platform::TempDirectory(), "QLT", created);
        if (temporary.empty()) return rcIOError;
        RemoveOnExit temporaryCleanup(temporary);
        created.Close();
        const int written = CQuillet().SavePNG(source, temporary, texts);
        if (written != rcOK) return written;

        const StagedFile staged = StageBeside(temporary, finalPath, replaced);
        if (staged.moved) temporaryCleanup.Release();
        if (staged.path.empty()) return rcIOError;
        RemoveOnExit stagedCleanup(staged.path);
        const int checked = CheckSavedFile(source, staged.path, texts);
        if (checked != rcOK) return checked;
        staged_.push_back(Staged{target, finalPath, staged.path});
        stagedCleanup.Release();
        waitingBytes_ += platform::StatusOf(staged.path).size;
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
        const int backedUp = MakeBackup(save.finalPath, BackupPath(save.target), status);
        if (backedUp != rcOK) return backedUp;
    }
    if (status.links > 1) return ReplaceInPlace(save.staged, save.finalPath);
    return platform::RenameFile(save.staged, save.finalPath) ? rcOK : rcIOError;
}

// Each file is finished on its own: one that runs out of memory neither hides the others'
// results nor leaves its staged file behind.
int SaveBatch::Finish(const Staged& save, int flushed) const {
    int result = flushed;
    try {
        if (result == rcOK) result = Replace(save);
    } catch (const std::bad_alloc&) {
        result = rcNoMemory;
    }
    if (platform::FileExists(save.staged)) platform::RemoveFile(save.staged);
    return result;
}

std::vector<int> SaveBatch::Commit() {
    std::vector<int> results(staged_.size(), rcNoMemory);
    std::vector<int> flushed(staged_.size(), rcNoMemory);
    std::set<std::string> folders;
    try {
        flushed = FlushToDisk();
        for (const Staged& save : staged_) {
            folders.insert(DirectoryOf(save.finalPath));
            folders.insert(DirectoryOf(BackupPath(save.target)));
        }
    } catch (const std::bad_alloc&) {
    }
    for (std::size_t i = 0; i < staged_.size(); ++i) results[i] = Finish(staged_[i], flushed[i]);
    for (const std::string& folder : folders) platform::SyncDirectory(folder);
    waitingBytes_ = 0;
    staged_.clear();  // the destructor must not remove what was renamed into place
    return results;
}

int SaveTextsToFile(const std::string& source, const std::string& target, const TextRecords& texts,
                    bool makeBackup) {
    SaveBatch batch(makeBackup);
    const int added = batch.Add(source, target, texts);
    if (added != rcOK) return added;
    const std::vector<int> results = batch.Commit();
    return results.empty() ? rcNoMemory : results.front();
}
