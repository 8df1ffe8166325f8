/*
 * Stages files in a SaveBatch and keeps each one's name and lock until Commit, which reports the
 * files that failed and then releases all the locks.
 */
#include "cli/batched_saves.h"

#include <utility>

#include "cli/failure_report.h"

namespace cli {

bool BatchedSaves::Add(const std::string& file, const TextRecords& records, const FileBytes& loaded,
                       platform::FileLock lock) {
    const Outcome result = batch_.Add(file, file, records, loaded);
    if (!result.Ok()) {
        ReportFailure(file, result);
        return false;
    }
    // Commit matches results to these names by index, so a file that could not be staged must not
    // be listed.
    waiting_.push_back(file);
    locks_.push_back(std::move(lock));
    // Committed before it holds too much on disk twice or too many locks.
    if (waiting_.size() >= kMaxFiles || batch_.WaitingBytes() >= kMaxBytes) return Commit();
    return true;
}

bool BatchedSaves::Commit() {
    const std::vector<Outcome> results = batch_.Commit();
    bool ok = true;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].Ok()) {
            ++saved_;
            continue;
        }
        ReportFailure(waiting_[i], results[i]);
        ok = false;
    }
    waiting_.clear();
    locks_.clear();
    return ok;
}

}  // namespace cli
