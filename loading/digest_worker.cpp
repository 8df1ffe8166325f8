/*
 * Runs digests one at a time on a thread that Start creates when there is none. Start and Stop
 * raise stopRunning_ for the job under way and answer a waiting one with none, so at most one job
 * waits. Run digests with mutex_ released, so neither caller waits for file reads.
 */
#include "loading/digest_worker.h"

#include <system_error>
#include <utility>

namespace {

DigestWorker::Digest Ready(std::optional<ContentDigest> digest) {
    std::promise<std::optional<ContentDigest>> done;
    done.set_value(digest);
    return done.get_future().share();
}

}  // namespace

DigestWorker::~DigestWorker() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        stopRunning_.store(true);
        DropPendingLocked();
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

// A job replaced before it began still answers whoever holds its future: none.
void DigestWorker::DropPendingLocked() {
    if (!pending_) return;
    pending_->done.set_value(std::nullopt);
    pending_.reset();
}

DigestWorker::Digest DigestWorker::Start(const std::string& path,
                                         const platform::FileStatus& loaded) {
    Job job{path, loaded, {}};
    Digest digest = job.done.get_future().share();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) {
            try {
                // The new thread blocks on mutex_ until this call releases it, by which time the
                // job is pending.
                thread_ = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                return Ready(
                    std::nullopt);  // unknown content: a save then treats a touch as a change
            }
        }
        stopRunning_.store(true);
        DropPendingLocked();
        pending_ = std::move(job);
    }
    wake_.notify_one();
    return digest;
}

void DigestWorker::Stop() {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopRunning_.store(true);
    DropPendingLocked();
}

void DigestWorker::Run() {
    for (;;) {
        std::optional<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
            if (quit_) return;
            job = std::move(pending_);
            // A moved-from optional still holds a value; without the reset the next wait would
            // pass on a spent job.
            pending_.reset();
            // Cleared under the lock that takes the job, so a stop meant for the previous job
            // cannot end this one.
            stopRunning_.store(false);
        }
        job->done.set_value(DigestOfLoaded(job->path, job->loaded, &stopRunning_));
    }
}
