#include "data/replace_steps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "data/cquillet.h"

namespace {

constexpr int kMaxLinkHops = 40;
const char* const kStagedPrefix = ".QLT";

// A fresh unique name beside `path`, the empty file already created there (proving the folder
// usable); empty when none can be made.
std::string ReserveNameBeside(const std::string& path) {
    platform::File reserved;
    return platform::CreateUniqueFile(DirectoryOf(path), kStagedPrefix, reserved);
}

// Gives a new file the permission bits and owner of the one it stands in for.
bool TakeOver(platform::File& file, const platform::FileStatus& like) {
    if (!like.exists) return file.SetMode(platform::DefaultFileMode());
    file.TrySetOwner(like.owner, like.group);
    return file.SetMode(like.mode);  // after the owner: a change of owner may clear set-id bits
}

bool CopyInto(const std::string& from, const std::string& to, const platform::FileStatus& like) {
    platform::File in = platform::File::OpenForReading(from);
    platform::File out = platform::File::Create(to);
    return in.IsOpen() && out.IsOpen() && platform::CopyContents(in, out) && TakeOver(out, like) &&
           out.Sync() && out.Close();
}

bool TakeOverAt(const std::string& path, const platform::FileStatus& like) {
    platform::File file = platform::File::OpenForReading(path);
    return file.IsOpen() && TakeOver(file, like);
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

std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string destination(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), destination.data(), destination.size());
        if (length <= 0) return path;
        destination.resize(static_cast<std::size_t>(length));
        path = destination.front() == '/' ? destination : DirectoryOf(path) + "/" + destination;
    }
    return path;
}

std::string StageBeside(const std::string& temporary, const std::string& finalPath,
                        const platform::FileStatus& replaced) {
    const std::string staged = ReserveNameBeside(finalPath);
    if (staged.empty()) return {};
    RemoveOnExit cleanup(staged);
    // On the same file system the new file just moves; elsewhere its bytes are copied.
    const bool moved = platform::RenameFile(temporary, staged);
    if (!moved && !CopyInto(temporary, staged, replaced)) return {};
    if (moved && !TakeOverAt(staged, replaced)) return {};
    cleanup.Release();
    return staged;
}

int MakeBackup(const std::string& finalPath, const std::string& backup,
               const platform::FileStatus& status) {
    const std::string staged = ReserveNameBeside(backup);
    if (staged.empty()) return rcIOError;
    RemoveOnExit cleanup(staged);
    const bool linked =
        status.links == 1 && platform::RemoveFile(staged) && platform::LinkFile(finalPath, staged);
    if (!linked && !CopyInto(finalPath, staged, status)) return rcIOError;
    if (!platform::RenameFile(staged, backup)) return rcIOError;
    cleanup.Release();
    return rcOK;
}

int ReplaceInPlace(const std::string& staged, const std::string& finalPath) {
    FileBytes old;
    const int read = ReadWholeFile(finalPath, old);
    if (read != rcOK) return read;
    platform::File source = platform::File::OpenForReading(staged);
    platform::File out = platform::File::OpenForWriting(finalPath);
    if (!source.IsOpen() || !out.IsOpen()) return rcIOError;
    std::uint64_t size = 0;
    if (source.Size(size) && platform::CopyContents(source, out) && out.Truncate(size) &&
        out.Sync())
        return rcOK;
    platform::File restore = platform::File::Create(finalPath);
    if (restore.IsOpen() && restore.WriteAll(old.data.get(), old.size)) restore.Sync();
    return rcIOError;
}
