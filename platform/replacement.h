// Replacing a file durably through a new file beside it: the new file is created in the target's
// folder under a unique hidden name, takes over what the old file's name promised (permission
// bits, owner, extended attributes; on Windows the attributes and the access list), is written
// and flushed, and a rename (on Windows MoveFileExW, or ReplaceFileW over an open target) puts
// it in place, so that at every instant the target holds either its old bytes or the whole new
// content. A new file that is not put in place is removed.
//
// The target is the file itself, links already followed: a rename replaces whatever stands at
// the name, so a symbolic link given here would be replaced by the new file instead of the file
// it leads to.
#pragma once

#include <string>
#include <string_view>

#include "platform/file.h"
#include "platform/step.h"

namespace platform {

struct FileStatus;  // platform/file_status.h

struct ReplacementResult {
    // TempFile (creating it), StageNew (its permission bits), Attributes, WriteNew (writing or
    // closing it: the system may report a lost write only then), Flush, Replace (the rename) or
    // SyncFolder.
    Step step = Step::None;
    int error = 0;          // errno of the failing call
    std::string attribute;  // the attribute that could not be copied (step Attributes)

    bool Ok() const { return step == Step::None; }
};

// Gives `file` the permission bits and, where the system lets this process, the owner of the
// file `like` describes; a file that did not exist gives the bits of a new file
// (DefaultFileMode). False, with errno set, when the bits cannot be set.
bool TakeOverModeAndOwner(File& file, const FileStatus& like);

// A new file beside a target that it is to replace. Move-only; it removes its file when it
// goes unless it was put in place or released.
class Replacement {
  public:
    // Creates the empty file DIR/PREFIXXXXXXX in the target's folder, open for writing. When
    // that fails, the result is not Created() and errno says why.
    static Replacement Beside(const std::string& target, const std::string& prefix);

    Replacement() = default;
    ~Replacement();
    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&& other) noexcept;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    bool Created() const { return !path_.empty(); }
    File& NewFile() { return file_; }
    const std::string& Path() const { return path_; }

    // Gives the new file the permission bits, owner and extended attributes of the target,
    // which `replaced` describes as it was read; a target that does not exist yet gives the
    // bits of a new file and nothing else. The owner comes first: a change of owner may clear
    // the set-id bits.
    ReplacementResult TakeOver(const FileStatus& replaced);
    // Flushes the new file's content to disk; false, with errno set, on failure.
    bool Flush() { return file_.Sync(); }
    bool Close() { return file_.Close(); }
    // Renames the new file over the target; from then on it is the target and stays.
    bool PutInPlace();
    // Hands the new file to the caller, who puts it in place or removes it: it stays. Its path.
    std::string Release();

  private:
    void Remove();

    File file_;
    std::string path_;
    std::string target_;
};

// The whole sequence for a content held in memory: a new file beside `target` named after
// `prefix`, taking over from the file `replaced` describes, written, flushed, closed, renamed
// over the target, and the folder flushed so that the rename survives a crash. On a failure
// before the rename the target is untouched and no new file is left.
ReplacementResult ReplaceWithContent(const std::string& target, const std::string& prefix,
                                     const FileStatus& replaced, std::string_view content);

}  // namespace platform
