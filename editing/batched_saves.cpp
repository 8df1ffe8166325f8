#include "editing/batched_saves.h"

#include <algorithm>
#include <utility>

#include "platform/process.h"

namespace {

constexpr std::size_t kMostFiles = 256;
// Open files kept free for what the run opens besides the batch: its standard streams, the file
// being loaded and its new copy, a backup, a folder being flushed.
constexpr std::size_t kSpareFiles = 32;
constexpr std::size_t kOpenFilesPerSave = 2;  // its lock, and the new file while it is flushed

std::size_t FilesPerBatch(std::size_t openFileLimit) {
    if (openFileLimit <= kSpareFiles + kOpenFilesPerSave) return 1;
    return std::min(kMostFiles, (openFileLimit - kSpareFiles) / kOpenFilesPerSave);
}

}  // namespace

BatchedSaves::BatchedSaves(bool backup, bool keepTimes)
    : maxFiles_(FilesPerBatch(platform::OpenFileLimit())), batch_(backup) {
    batch_.KeepModifiedTimes(keepTimes);
}

Outcome BatchedSaves::Add(const std::string& file, const TextRecords& records,
                          const FileBytes& loaded, platform::FileLock lock) {
    const Outcome result = batch_.Add(file, file, records, loaded);
    if (!result.Ok()) return result;
    waiting_.push_back(file);
    locks_.push_back(std::move(lock));
    return result;
}

std::vector<BatchedSaves::Committed> BatchedSaves::Commit() {
    const std::vector<Outcome> results = batch_.Commit();
    std::vector<Committed> committed;
    committed.reserve(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].Ok()) ++saved_;
        committed.push_back({waiting_[i], results[i]});
    }
    waiting_.clear();
    locks_.clear();
    return committed;
}
