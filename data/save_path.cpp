#include "data/save_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <new>
#include <utility>

#include "data/save_check.h"
#include "platform/file.h"

namespace {

constexpr int kMaxLinkHops = 40;

// Removes a file it names when it goes out of scope, unless released.
class RemoveOnExit {
  public:
    RemoveOnExit() = default;
    explicit RemoveOnExit(std::string path) : path_(std::move(path)) {}
    ~RemoveOnExit() {
        if (!path_.empty()) platform::RemoveFile(path_);
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;
    void Set(std::string path) { path_ = std::move(path); }
    void Release() { path_.clear(); }

  private:
    std::string path_;
};

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a symbolic link leads to, followed to its end even when that file does not exist
// yet, so that saving replaces the file and the link stays a link.
std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string destination(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), destination.data(), destination.size());
        if (length < 0) return path;
        destination.resize(static_cast<std::size_t>(length));
        path = destination.front() == '/' ? destination : DirectoryOf(path) + "/" + destination;
    }
    return path;
}

unsigned CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Copies `from` into a new file beside `finalPath` with the given permission bits, synced to
// disk, and returns its path (empty on failure; nothing is left behind then).
std::string StageCopy(platform::File& from, const std::string& finalPath, unsigned mode) {
    platform::File staged;
    const std::string path = platform::CreateUniqueFile(DirectoryOf(finalPath), ".QLT", staged);
    if (path.empty()) return {};
    RemoveOnExit cleanup(path);
    if (!platform::CopyContents(from, staged) || !staged.SetMode(mode) || !staged.Sync() ||
        !staged.Close())
        return {};
    cleanup.Release();
    return path;
}

// Copies the target to its backup name, replacing an older backup in one step.
int MakeBackup(const std::string& target, const std::string& backup, unsigned mode) {
    if (backup == target) return rcIOError;  // a name ending in "_" has no backup name of its own
    platform::File original = platform::File::OpenForReading(target);
    if (!original.IsOpen()) return rcIOError;
    const std::string staged = StageCopy(original, backup, mode);
    if (staged.empty()) return rcIOError;
    RemoveOnExit cleanup(staged);
    if (!platform::RenameFile(staged, backup)) return rcIOError;
    cleanup.Release();
    return rcOK;
}

// Rewrites a file that has other names in place, so every name sees the new content. Should a
// write fail, the old bytes are put back.
int ReplaceInPlace(const std::string& staged, const std::string& target) {
    FileBytes old;
    const int read = ReadWholeFile(target, old);
    if (read != rcOK) return read;
    platform::File source = platform::File::OpenForReading(staged);
    platform::File out = platform::File::OpenForWriting(target);
    if (!source.IsOpen() || !out.IsOpen()) return rcIOError;
    std::uint64_t size = 0;
    if (source.Size(size) && platform::CopyContents(source, out) && out.Truncate(size) &&
        out.Sync())
        return rcOK;
    platform::File restore = platform::File::Create(target);
    if (restore.IsOpen() && restore.WriteAll(old.data.get(), old.size)) restore.Sync();
    return rcIOError;
}

struct TargetState {
    bool exists = false;
    unsigned mode = 0;
    bool hardLinked = false;
};

TargetState InspectTarget(const std::string& path) {
    TargetState state;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        state.mode = 0666u & ~CurrentUmask();
        return state;
    }
    state.exists = true;
    state.mode = info.st_mode & 07777u;
    state.hardLinked = info.st_nlink > 1;
    return state;
}

int WriteTemporaryFile(const std::string& source, const TextRecords& texts, RemoveOnExit& cleanup,
                       std::string& path) {
    platform::File created;
    path = platform::CreateUniqueFile(platform::TempDirectory(), "QLT", created);
    if (path.empty()) return rcIOError;
    cleanup.Set(path);
    created.Close();
    return CQuillet().SavePNG(source, path, texts);
}

int PutInPlace(const std::string& temporary, const std::string& source, const std::string& target,
               const TextRecords& texts, bool makeBackup) {
    const std::string finalPath = FollowLinks(target);
    const TargetState state = InspectTarget(finalPath);
    platform::File written = platform::File::OpenForReading(temporary);
    if (!written.IsOpen()) return rcIOError;
    const std::string staged = StageCopy(written, finalPath, state.mode);
    if (staged.empty()) return rcIOError;
    RemoveOnExit cleanup(staged);
    const int checked = CheckSavedFile(source, staged, texts);
    if (checked != rcOK) return checked;
    if (makeBackup && state.exists) {
        const int backedUp = MakeBackup(finalPath, BackupPath(target), state.mode);
        if (backedUp != rcOK) return backedUp;
    }
    if (state.hardLinked) return ReplaceInPlace(staged, finalPath);
    if (!platform::RenameFile(staged, finalPath)) return rcIOError;
    cleanup.Release();
    return rcOK;
}

}  // namespace

std::string BackupPath(const std::string& target) {
    if (target.empty()) return target;
    std::string backup = target;
    backup.back() = '_';
    return backup;
}

int SaveTextsToFile(const std::string& source, const std::string& target, const TextRecords& texts,
                    bool makeBackup) {
    try {
        RemoveOnExit cleanup;
        std::string temporary;
        const int written = WriteTemporaryFile(source, texts, cleanup, temporary);
        if (written != rcOK) return written;
        return PutInPlace(temporary, source, target, texts, makeBackup);
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
}
