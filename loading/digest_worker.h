// One long-lived thread that digests big files apart from their loads, so that an open neither
// starts a thread nor waits for one: each new digest stops the one before at its next window,
// and only this thread waits for that.
#pragma once

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "loading/content_digest.h"
#include "platform/file_status.h"

class DigestWorker {
  public:
    using Digest = std::shared_future<std::optional<ContentDigest>>;

    DigestWorker() = default;
    // Stops the digest under way and waits for the thread (at most one window's read).
    ~DigestWorker();
    DigestWorker(const DigestWorker&) = delete;
    DigestWorker& operator=(const DigestWorker&) = delete;

    // The digest of the file `loaded` describes at `path` (DigestOfLoaded), to be made on the
    // thread; the digest under way or waiting before it is stopped and comes out as none.
    // Returns at once. None at once when no thread can be started.
    Digest Start(const std::string& path, const platform::FileStatus& loaded);
    // Stops the digest under way or waiting (it comes out as none); returns at once.
    void Stop();

  private:
    struct Job {
        std::string path;
        platform::FileStatus loaded;
        std::promise<std::optional<ContentDigest>> done;
    };

    void Run();
    void DropPendingLocked();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> pending_;  // guarded by mutex_
    bool quit_ = false;           // guarded by mutex_
    // Ends the digest under way; set with mutex_ held, cleared by the thread as it takes a job.
    std::atomic<bool> stopRunning_{false};
    std::thread thread_;
};
