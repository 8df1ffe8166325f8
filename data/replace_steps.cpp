#include "data/replace_steps.h"

#include <cerrno>
#include <new>

#include "data/cquillet.h"

namespace {

const char* const kStagedPrefix = ".QLT";

// A fresh unique file beside `path`, created there and open for writing (which proves the
// folder usable); its path, or empty when none can be made.
std::string ReserveFileBeside(const std::string& path, platform::File& file) {
    return platform::CreateUniqueFile(DirectoryOf(path), kStagedPrefix, file);
}

// Gives a new file the permission bits and owner of the one it stands in for.
bool TakeOver(platform::File& file, const platform::FileStatus& like) {
    if (!like.exists) return file.SetMode(platform::DefaultFileMode());
    file.TrySetOwner(like.owner, like.group);
    return file.SetMode(like.mode);  // after the owner: a change of owner may clear set-id bits
}

bool CopyInto(const std::string& from, platform::File& out, const platform::FileStatus& like) {
    platform::File in = platform::File::OpenForReading(from);
    return in.IsOpen() && platform::CopyContents(in, out) && TakeOver(out, like) && out.Sync() &&
           out.Close();
}

bool TakeOverAt(const std::string& path, const platform::FileStatus& like) {
    platform::File file = platform::File::OpenForReading(path);
    return file.IsOpen() && TakeOver(file, like);
}

bool SameFile(const platform::FileStatus& a, const platform::FileStatus& b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

// A copy of `from` in a new hidden file beside `beside`, with the bits and owner of `like`.
std::string CopyBeside(const std::string& from, const std::string& beside,
                       const platform::FileStatus& like) {
    platform::File copy;
    const std::string name = ReserveFileBeside(beside, copy);
    if (name.empty()) return {};
    RemoveOnExit cleanup(name);
    if (!CopyInto(from, copy, like)) return {};
    cleanup.Release();
    return name;
}

// Writes the old bytes back over a file whose in-place rewrite failed.
bool PutBack(platform::File& out, const FileBytes& old) {
    return out.WriteAllAt(old.data.get(), old.size, 0) && out.Truncate(old.size) && out.Sync();
}

// The copy of the new content over the old one, in place.
bool Overwrite(platform::File& source, platform::File& out, std::uint64_t size) {
    return platform::CopyContents(source, out) && out.Truncate(size) && out.Sync();
}

}  // namespace

RemoveOnExit::~RemoveOnExit() {
    if (!path_.empty()) platform::RemoveFile(path_);
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

StagedFile StageBeside(const std::string& temporary, const std::string& finalPath,
                       const platform::FileStatus& replaced) {
    StagedFile staged;
    // On the same file system the new file just moves; elsewhere its bytes are copied.
    std::string path = platform::MoveToUniqueName(temporary, DirectoryOf(finalPath), kStagedPrefix);
    staged.moved = !path.empty();
    if (staged.moved) {
        RemoveOnExit cleanup(path);
        if (!TakeOverAt(path, replaced)) {
            staged.why = Failure(rcIOError, Step::StageNew, path, errno);
            return staged;
        }
        cleanup.Release();
    } else {
        path = CopyBeside(temporary, finalPath, replaced);
        if (path.empty()) {
            staged.why = Failure(rcIOError, Step::StageNew, finalPath, errno);
            return staged;
        }
    }
    staged.path = path;
    return staged;
}

Outcome MakeBackup(const std::string& finalPath, const std::string& backup,
                   const platform::FileStatus& status) {
    // Renaming a second name of the target over the backup would do nothing at all.
    if (SameFile(platform::StatusOf(backup), status))
        return Failure(rcIOError, Step::BackupIsTarget, backup);
    std::string staged;
    if (status.links == 1)
        staged = platform::LinkToUniqueName(finalPath, DirectoryOf(backup), kStagedPrefix);
    if (staged.empty()) staged = CopyBeside(finalPath, backup, status);
    if (staged.empty()) return Failure(rcIOError, Step::Backup, backup, errno);
    RemoveOnExit cleanup(staged);
    if (!platform::RenameFile(staged, backup))
        return Failure(rcIOError, Step::Backup, backup, errno);
    cleanup.Release();
    return {};
}

Outcome ReplaceInPlace(const std::string& staged, const std::string& finalPath,
                       const std::string& backup) {
    FileBytes old;
    const Outcome read = ReadWholeFile(finalPath, old);
    if (!read.Ok()) return read;
    platform::File source = platform::File::OpenForReading(staged);
    if (!source.IsOpen()) return Failure(rcIOError, Step::Replace, staged, errno);
    platform::File out = platform::File::OpenForWriting(finalPath);
    if (!out.IsOpen()) return Failure(rcIOError, Step::Replace, finalPath, errno);
    std::uint64_t size = 0;
    if (!source.Size(size)) return Failure(rcIOError, Step::Replace, staged, errno);
    Outcome failed;
    try {
        if (Overwrite(source, out, size)) return {};
        failed = Failure(rcIOError, Step::Replace, finalPath, errno);
    } catch (const std::bad_alloc&) {
        failed = Failure(rcNoMemory, Step::Replace, finalPath, ENOMEM);
    }
    if (PutBack(out, old)) return failed;
    Outcome damaged = Failure(failed.code, Step::Restore, finalPath, errno);
    damaged.keptAt = backup;
    return damaged;
}
