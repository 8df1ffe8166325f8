// Reading many files one after the other: while one is loaded and worked on, the next few are
// already open and, where they will be read whole, being read into the system's cache, so a
// run over files not yet cached waits for the disk once per few files instead of once per
// file. A file opened ahead is loaded through that descriptor and the status its open found:
// a run opens and asks for the status of each file once.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "loading/png_read.h"

class ReadAhead {
  public:
    explicit ReadAhead(const std::vector<std::string>& files) : files_(files) {}

    // Called before the file at `index` is loaded: opens the files after it, up to a few
    // ahead, each once, and asks the system to read those a load reads whole (a mapped file is
    // only walked: reading its image data ahead would be wasted). Hands over the file at
    // `index` when it was opened ahead; else one not open, which its load opens and reports.
    OpenedFile Take(std::size_t index);

  private:
    // Enough to keep the disk busy while a file is worked on; more only fills the cache.
    static constexpr std::size_t kFilesAhead = 4;
    static constexpr std::size_t kSlots = kFilesAhead + 1;
    const std::vector<std::string>& files_;
    std::array<OpenedFile, kSlots> opened_;  // the file at index i in slot i % kSlots
    std::size_t asked_ = 0;                  // the files before this one have been opened
};
