// A settings file in the INI format, read and written the way the Windows private-profile
// functions do it (see ini_text.h for how a file is read): nothing is cached, each read and each
// write is its own access to the file, values are bytes (code page 932; the caller encodes) and
// written as they are.
//
// A read never fails: a missing or unreadable file, section or key gives the default. Each write
// reads the file, changes its key and writes it back while it holds the file's advisory lock
// (FileLock, exclusive; a missing file is created empty to take it), so two programs that lock
// never lose each other's keys; reads take the lock shared. A file whose mode lets nobody write it
// is refused, also for root, and left as it is. The new text replaces the file whole and
// atomically: it goes to a temporary file beside it, is flushed and renamed over it, so a crash or
// a full disk never leaves a torn file. A file with more than one name (hard links) is rewritten in
// place instead, under the lock, so that every name keeps showing the same settings; a rewrite that
// fails puts the old text back. A symbolic link stays a link: the file it leads to is written.
// Missing folders are created (0700).
#pragma once

#include <string>
#include <string_view>

#include "platform/ini_text.h"
#include "platform/step.h"

namespace platform {

// What became of a write. `path` is the settings file's full path, as a message names it.
struct IniWrite {
    Step step = Step::None;
    int error = 0;  // errno of the failing call
    std::string path;
    bool notRegularFile = false;  // the name leads to a FIFO, a device or a folder

    bool Ok() const { return step == Step::None; }
};

class IniFile {
  public:
    // The longest string a read gives; a longer value is cut to its first bytes, before the
    // character that would cross the limit (in the file's encoding).
    static constexpr std::size_t kMaxRead = 2047;

    // A relative path is taken from the current folder.
    explicit IniFile(const std::string& path);

    // The file's full path.
    const std::string& Path() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // How the file's values are written (ini::EncodingOf); code page 932 for a missing file.
    ini::TextEncoding Encoding() const;
    // The value as an integer (ini::ParseInteger); `fallback` when it is missing, empty or not
    // a number.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    // Non-zero is true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Sets the key, creating the file, the section or the key as needed and keeping every other
    // line of the file byte for byte. The value is kept only up to its first line break (CR or
    // LF): a text taken from an image must never add or change another key or section.
    IniWrite WriteString(std::string_view section, std::string_view key,
                         std::string_view value) const;
    // Written "1" or "0".
    IniWrite WriteBool(std::string_view section, std::string_view key, bool value) const;

  private:
    std::string path_;
};

}  // namespace platform
