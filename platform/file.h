// Files for the core: an owning descriptor and the plain operations on whole files (create,
// link, copy, rename, remove) that the loader, the writer and the save path need. Every
// operation reports failure as false or -1 with errno set (on Windows, the system's error
// mapped to its errno counterpart) and passes through the fault hook first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct FileStatus;  // platform/file_status.h

// What the system knows an open file by: a descriptor on POSIX systems, a HANDLE (as an integer)
// on Windows; -1 for none on both.
#ifdef _WIN32
using NativeFile = std::intptr_t;
#else
using NativeFile = int;
#endif
constexpr NativeFile kNoFile = -1;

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
    // The same, telling in `status` what the status call the open makes anyway found.
    static File OpenForReading(const std::string& path, FileStatus& status);
    // Creates the file, or truncates it when it exists (permission bits 0666 less the umask). A
    // symbolic link in its place is not followed: the open fails.
    static File Create(const std::string& path);
    // Opens an existing file for writing without truncating it.
    static File OpenForWriting(const std::string& path);

    bool IsOpen() const { return fd_ != kNoFile; }
    NativeFile Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

    bool Size(std::uint64_t& size) const;
    // True when the file lies on a local file system known to serve mapped reads well (ext4,
    // xfs, btrfs, tmpfs, f2fs; on Windows a fixed or RAM disk); false for any other (NFS,
    // FUSE, a share, a removable disk...) or when it cannot be told.
    bool OnMappableFileSystem() const;
    // What the system tells of the open file; false with errno set on failure.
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
    // Sets the modification time (nanoseconds since the epoch); the access time stays.
    bool SetModifiedTime(std::int64_t ns);
    // Best effort: only root may give a file away, and a failure changes nothing that matters.
    void TrySetOwner(unsigned owner, unsigned group);
    // Closes the descriptor; false when the system reports an error (data may be lost).
    bool Close();

  private:
    friend std::string CreateUniqueFile(const std::string&, const std::string&, File&);
    friend class FileLock;
    File(NativeFile fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    NativeFile fd_ = kNoFile;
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

bool RenameFile(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
bool FileExists(const std::string& path);

// Asks the system to start reading the open file into its cache, to be read soon. Only a
// hint: false, with errno set, when it cannot be given; the read that follows reports what is
// wrong with the file.
bool AdviseWillRead(const File& file);

}  // namespace platform
