#include "editing/batched_saves.h"

#include <utility>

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
