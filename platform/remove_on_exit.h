// A file that must not outlive the step that made it: a temporary or staged file is removed on
// every path that does not put it in place. Its removal is only tidying: the step's own failure
// is what the caller hears of.
#pragma once

#include <string>
#include <utility>

#include "platform/file.h"

namespace platform {

// Removes the file it names when it goes out of scope, unless released.
class RemoveOnExit {
  public:
    RemoveOnExit() = default;
    explicit RemoveOnExit(std::string path) : path_(std::move(path)) {}
    ~RemoveOnExit() {
        if (!path_.empty()) RemoveFile(path_);
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;
    void Release() { path_.clear(); }
    void Reset(std::string path) { path_ = std::move(path); }

  private:
    std::string path_;
};

}  // namespace platform
