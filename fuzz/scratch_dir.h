// A directory of the fuzz process's own for the files the save path needs, made once and
// removed at exit; the files in it are reused by every run.
#pragma once

#include <string>
#include <string_view>

class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

bool WriteFile(const std::string& path, std::string_view bytes);
// The whole file, or empty when it cannot be read.
std::string ReadFile(const std::string& path);
