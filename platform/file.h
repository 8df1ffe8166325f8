// Files for the core: an owning descriptor and the few file-system operations the loader, the
// writer and the save path need. Every operation reports failure as false or -1 with errno set
// and passes through the fault hook first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct FileStatus;

// A run of bytes that a gathered write takes from wherever it lies.
struct ConstBytes {
    const void* data;
    std::size_t size;
};

class File {
  public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens a regular file; anything else (a FIFO, a device, a folder) fails.
    static File OpenForReading(const std::string& path);
    // Creates the file, or truncates it when it exists (permission bits 0666 less the umask). A
    // symbolic link in its place is not followed: the open fails.
    static File Create(const std::string& path);
    // Opens an existing file for writing without truncating it.
    static File OpenForWriting(const std::string& path);

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

    bool Size(std::uint64_t& size) const;
    // True when the file lies on a local file system known to serve mapped reads well (ext4,
    // xfs, btrfs, tmpfs, f2fs); false for any other (NFS, FUSE...) or when it cannot be told.
    bool OnMappableFileSystem() const;
    // What fstat() tells of the open file; false with errno set on failure.
    bool Status(FileStatus& status) const;
    // Reads up to n bytes, retrying short reads until n or the end of the file; -1 on error.
    long long Read(void* buffer, std::size_t n);
    long long ReadAt(void* buffer, std::size_t n, std::uint64_t offset);
    bool WriteAll(const void* buffer, std::size_t n);
    bool WriteAllAt(const void* buffer, std::size_t n, std::uint64_t offset);
    // Writes the runs one after the other at the current position, in one system call where
    // the system takes them all at once. The fault hook is asked once per run.
    bool WriteAllGathered(const std::vector<ConstBytes>& runs);
    bool Sync();
    // Starts writing the file's data to disk and returns at once: a later Sync waits less.
    bool StartWriteback();
    // Flushes every file of the file system that holds this one: one flush for many files.
    bool SyncFileSystem();
    bool Truncate(std::uint64_t size);
    // Moves the file position back to the start.
    bool Rewind();
    bool SetMode(unsigned mode);
    // Best effort: only root may give a file away, and a failure changes nothing that matters.
    void TrySetOwner(unsigned owner, unsigned group);
    // Closes the descriptor; false when the system reports an error (data may be lost).
    bool Close();

  private:
    friend std::string CreateUniqueFile(const std::string&, const std::string&, File&);
    friend class FileLock;
    File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::string path_;
};

// Creates a new empty file DIR/PREFIXXXXXXX with a unique name; on success the file is open
// for writing in `file` and its path is returned, else the result is empty.
std::string CreateUniqueFile(const std::string& directory, const std::string& prefix, File& file);

// Gives the file `from` a further name DIR/PREFIXXXXXXX that no file had; empty on failure
// (a file system without hard links, another file system).
std::string LinkToUniqueName(const std::string& from, const std::string& directory,
                             const std::string& prefix);

// Copies the whole content of `from` (from its start) to the current end of `to`.
bool CopyContents(File& from, File& to);

// Makes the content of every file durable in one pass, and nothing else on their disks: the
// writeback of all of them starts first, then each is flushed, several at a time, so that the
// file system can share its journal commits among them. Unlike a flush of the whole file
// system, the pass never waits for other programs' unflushed data. One errno per file (0 when
// it is durable); the fault hook is asked once for the whole pass, with the first path.
std::vector<int> SyncFiles(const std::vector<std::string>& paths);

// Makes the renames in a folder durable; false, with errno set, when the system refuses.
bool SyncDirectory(const std::string& directory);

// The file a symbolic link leads to, followed to its end even when that file does not exist
// yet (a path that is no link comes back as it is). False, with errno set, when a link cannot
// be read or the links go round in a loop.
bool FollowLinks(const std::string& path, std::string& destination);

bool RenameFile(const std::string& from, const std::string& to);
// The folder a path names a file in: "." for a bare name, "/" for a file in the root.
std::string FolderOf(const std::string& path);

bool RemoveFile(const std::string& path);
bool FileExists(const std::string& path);

struct FileStatus {
    bool exists = false;
    unsigned mode = 0;  // permission bits
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t links = 0;
    std::uint64_t size = 0;
    unsigned owner = 0;
    unsigned group = 0;
    std::int64_t modifiedNs = 0;  // last change of the content
    std::int64_t changedNs = 0;   // last change of the content or the file's attributes
};

// The same file with the same content as far as the system tells: device, inode, size and
// both change times. Neither existing counts as the same.
bool SameFileAndContent(const FileStatus& a, const FileStatus& b);

// The same file with the same content, ignoring the change time that a change of mode, owner
// or links alone also moves: device, inode, size and modification time.
bool SameFileAndData(const FileStatus& a, const FileStatus& b);

// True when the file may be written: the system allows it (which knows about access lists and
// read-only mounts) and its mode gives someone the right to, so that root, whom the system
// lets write anything, still leaves a file marked read-only as it is.
bool CanWrite(const std::string& path);

// The path of an existing file with every link and "." or ".." resolved, or empty.
std::string CanonicalPath(const std::string& path);

// Creates the folder and those of its parents that are missing, each new one with `mode` (less
// the umask); true when the folder is there. False, with errno set, when one cannot be made.
bool MakeFolders(const std::string& folder, unsigned mode);

// The names in a folder (without "." and ".."); empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& folder);

// False only when the system says that no process has this id.
bool ProcessMayExist(long pid);

// The id of this process.
long CurrentProcessId();

// Gives `to` exactly the extended attributes of the file at `from` (access lists included:
// they are attributes too): each copied, and any other that `to` has (an access list inherited
// from its folder) removed. False, with errno set and the attribute's name in `failed`, when
// one cannot be read or set; a file system without extended attributes copies nothing.
bool CopyAttributes(const std::string& from, File& to, std::string& failed);

// An exclusive advisory lock on a file, held until it goes out of scope. Cooperating
// programs (this one among them) take it before they read a file they will replace; programs
// that do not lock are not held back by it.
class FileLock {
  public:
    FileLock() = default;
    // Locks the file the path names now. With `wait` false a lock held by another process
    // fails at once with errno EWOULDBLOCK; with it true the call waits for it. A file
    // replaced while waiting is locked anew, so the lock always holds the file at `path`.
    static FileLock Acquire(const std::string& path, bool wait);
    bool IsHeld() const { return file_.IsOpen(); }

  private:
    File file_;
};

// Asks the system to start reading the regular file at `path` into its cache, to be read soon.
// Only a hint: false, with errno set, when it cannot be given; the read that follows reports
// what is wrong with the file.
bool AdviseWillRead(const std::string& path);

// What stat() tells of the file a path leads to.
FileStatus StatusOf(const std::string& path);

// The permission bits a newly created file gets: 0666 less the umask.
unsigned DefaultFileMode();

}  // namespace platform
