// Which files a run has met, however they were named: by the path they lead to and by the
// file itself. A save gives the file a new inode, so the inode alone would let a later
// mention of the same name through and save it (and its backup) twice.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "platform/file_status.h"
#include "platform/folder.h"

class SeenFiles {
  public:
    // True the first time a file is met; false for any later name of it.
    bool FirstTime(const std::string& file) {
        const platform::FileStatus status = platform::StatusOf(file);
        const std::string path = platform::CanonicalPath(file);
        const bool seenPath = !path.empty() && paths_.count(path) > 0;
        const bool seenFile = status.exists && files_.count({status.device, status.inode}) > 0;
        if (!path.empty()) paths_.insert(path);
        if (status.exists) files_.insert({status.device, status.inode});
        return !seenPath && !seenFile;
    }

  private:
    std::set<std::string> paths_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> files_;
};
