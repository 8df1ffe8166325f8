#include "saving/replace_steps.h"

#include <cerrno>
#include <new>
#include <vector>

#include "platform/file_sync.h"
#include "platform/folder.h"
#include "saving/safety_copies.h"
#include "saving/staged_names.h"

namespace {

bool CopyInto(const std::string& from, platform::File& out, const platform::FileStatus& like) {
    platform::File in = platform::File::OpenForReading(from);
    return in.IsOpen() && platform::CopyContents(in, out) &&
           platform::TakeOverModeAndOwner(out, like) && out.Sync() && out.Close();
}

// A copy of `from` in a new hidden file named after `prefix` beside `beside`, with the bits and
// owner of `like`, flushed to disk.
std::string CopyBeside(const std::string& from, const std::string& beside,
                       const platform::FileStatus& like, const std::string& prefix) {
    platform::Replacement copy = platform::Replacement::Beside(beside, prefix);
    if (!copy.Created() || !CopyInto(from, copy.NewFile(), like)) return {};
    return copy.Release();
}

// The whole content of `from` over the file `out` from its start.
bool CopyOver(platform::File& from, platform::File& out) {
    std::uint64_t size = 0;
    return from.Size(size) && out.Rewind() && platform::CopyContents(from, out) &&
           out.Truncate(size) && out.Sync();
}

bool CopyOverFrom(const std::string& from, platform::File& out) {
    platform::File in = platform::File::OpenForReading(from);
    return in.IsOpen() && CopyOver(in, out);
}

}  // namespace

Outcome TakeOverAt(platform::Replacement& staged, const platform::FileStatus& replaced) {
    const platform::ReplacementResult result = staged.TakeOver(replaced);
    if (result.Ok()) return {};
    const Outcome failed = Failure(rcIOError, result.step, staged.Path(), result.error);
    return result.step == Step::Attributes ? Found(failed, Finding::Attribute, result.attribute)
                                           : failed;
}

Outcome MakeBackup(const std::string& finalPath, const std::string& backup,
                   const platform::FileStatus& status) {
    // Renaming a second name of the target over the backup would do nothing at all.
    if (platform::SameFile(platform::StatusOf(backup), status))
        return Failure(rcIOError, Step::BackupIsTarget, backup);
    std::string staged;
    if (status.links == 1)
        staged = platform::LinkToUniqueName(finalPath, platform::FolderOf(backup), StagedPrefix());
    if (staged.empty()) staged = CopyBeside(finalPath, backup, status, StagedPrefix());
    if (staged.empty()) return Failure(rcIOError, Step::Backup, backup, errno);
    // Not released: when the backup name already was another name of this file, the rename
    // does nothing, and the staged name must not stay behind.
    RemoveOnExit cleanup(staged);
    if (!platform::RenameFile(staged, backup))
        return Failure(rcIOError, Step::Backup, backup, errno);
    return {};
}

Outcome ReplaceInPlace(const std::string& staged, const std::string& finalPath,
                       const std::string& backup, const platform::FileStatus& status) {
    // A complete copy of the old content stays on disk until the rewrite is: the backup, or
    // a hidden copy beside the file that goes once the rewrite is flushed. The copy is named
    // after the file, so that a run killed meanwhile leaves it to be found (safety_copies.h);
    // a backup gets such a name too where a link can give it one.
    const std::string folder = platform::FolderOf(finalPath);
    const std::string prefix = SafetyCopyPrefix(status);
    std::string kept = backup;
    RemoveOnExit safetyCopy;
    if (kept.empty()) {
        kept = CopyBeside(finalPath, finalPath, status, prefix);
        if (kept.empty()) return Failure(rcIOError, Step::SafetyCopy, finalPath, errno);
        safetyCopy.Reset(kept);
    } else {
        safetyCopy.Reset(platform::LinkToUniqueName(backup, folder, prefix));
    }
    std::vector<std::string> copyFolders{platform::FolderOf(kept)};
    if (copyFolders.front() != folder) copyFolders.push_back(folder);
    for (const std::string& copyFolder : copyFolders)
        if (!platform::SyncDirectory(copyFolder))
            return Failure(rcIOError, Step::SyncFolder, copyFolder, errno);
    platform::File source = platform::File::OpenForReading(staged);
    if (!source.IsOpen()) return Failure(rcIOError, Step::Replace, staged, errno);
    platform::File out = platform::File::OpenForWriting(finalPath);
    if (!out.IsOpen()) return Failure(rcIOError, Step::Replace, finalPath, errno);
    Outcome failed;
    try {
        if (CopyOver(source, out)) return {};
        failed = Failure(rcIOError, Step::Replace, finalPath, errno);
    } catch (const std::bad_alloc&) {
        failed = Failure(rcNoMemory, Step::Replace, finalPath, ENOMEM);
    }
    if (CopyOverFrom(kept, out)) return failed;
    Outcome damaged = Failure(failed.code, Step::Restore, finalPath, errno);
    damaged.keptAt = kept;
    safetyCopy.Release();  // the file is damaged: it is not known whole
    return damaged;
}
