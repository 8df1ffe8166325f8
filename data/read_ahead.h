// Reading many files one after the other: while one is loaded and worked on, the system is
// already reading the next few into its cache, so a run over files not yet cached waits for
// the disk once per few files instead of once per file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ReadAhead {
  public:
    explicit ReadAhead(const std::vector<std::string>& files) : files_(files) {}

    // Called before the file at `index` is loaded: asks for the files after it, up to a few
    // ahead, each once. A file that cannot be asked for is left to its own load to report.
    void Before(std::size_t index);

  private:
    // Enough to keep the disk busy while a file is worked on; more only fills the cache.
    static constexpr std::size_t kFilesAhead = 4;
    const std::vector<std::string>& files_;
    std::size_t asked_ = 0;  // the files before this one have been asked for
};
