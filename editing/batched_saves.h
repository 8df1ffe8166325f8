// Saves of a batch edit, batched so that many files share one flush to disk. Each file waits
// under its lock, taken before it was loaded, until its batch is committed. A batch holds two
// open files for each of its files (the lock, and the new file while it is flushed), so it is
// kept to what the process's limit of open files allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "reasons/outcome.h"
#include "saving/save_path.h"

class BatchedSaves {
  public:
    BatchedSaves(bool backup, bool keepTimes);

    // The files of the run, named before any is written: no backup may replace one of them.
    void ProtectRunFiles(const std::vector<std::string>& files) { batch_.ProtectRunFiles(files); }

    // Stages the file from its bytes as loaded (their status is the document's LoadedFrom); the
    // failure when it cannot be. `lock` is held until the commit.
    Outcome Add(const std::string& file, const TextRecords& records, const FileBytes& loaded,
                platform::FileLock lock);

    // True when the waiting files hold too much on disk twice or too many locks: time to commit.
    bool Full() const { return waiting_.size() >= maxFiles_ || batch_.WaitingBytes() >= kMaxBytes; }

    // A file staged, and what putting it in place came to.
    struct Committed {
        std::string file;
        Outcome outcome;
    };
    // Puts every waiting file in place and lets their locks go; the outcome of each, in the
    // order they were staged.
    std::vector<Committed> Commit();

    // The copies of torn files met since the last call (SaveBatch::TakeKeptCopies).
    std::vector<KeptCopy> TakeKeptCopies() { return batch_.TakeKeptCopies(); }

    std::size_t Saved() const { return saved_; }
    // The first file staged but not yet in place, or empty.
    std::string FirstWaiting() const { return waiting_.empty() ? std::string() : waiting_.front(); }

  private:
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{256} << 20;
    std::size_t maxFiles_;
    SaveBatch batch_;
    std::vector<std::string> waiting_;
    std::vector<platform::FileLock> locks_;
    std::size_t saved_ = 0;
};
