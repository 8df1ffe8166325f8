/*
 * Carries a new file from its creation to the rename, with path_ as the sign of ownership: while
 * it is not empty, the destructor deletes that file. ReplaceWithContent runs the steps in the
 * order they need: create, take over mode and attributes, write, flush, close, rename, flush the
 * folder. A failed step returns at once, and the destructor of the local Replacement then tidies
 * up.
 */
#include "platform/replacement.h"

#include <cerrno>
#include <utility>

#include "platform/file_attributes.h"
#include "platform/file_status.h"
#include "platform/file_sync.h"
#include "platform/folder.h"

namespace platform {
namespace {

ReplacementResult FailedAt(Step step) {
    // errno is copied while the result is built, before the destructor's RemoveFile can change it.
    return ReplacementResult{step, errno, {}};
}

}  // namespace

bool TakeOverModeAndOwner(File& file, const FileStatus& like) {
    if (!like.exists) return file.SetMode(DefaultFileMode());
    file.TrySetOwner(like.owner, like.group);
    return file.SetMode(like.mode);  // after the owner: a change of owner may clear set-id bits
}

Replacement Replacement::Beside(const std::string& target, const std::string& prefix) {
    Replacement made;
    made.path_ = CreateUniqueFile(FolderOf(target), prefix, made.file_);
    if (made.Created()) made.target_ = target;
    return made;
}

Replacement::~Replacement() {
    Remove();
}

// Emptying the source's path keeps its destructor from deleting the file this object now owns.
Replacement::Replacement(Replacement&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::exchange(other.path_, {})),
      target_(std::exchange(other.target_, {})) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
    if (this != &other) {
        // Without this, the file held so far would stay on disk with no owner.
        Remove();
        file_ = std::move(other.file_);
        path_ = std::exchange(other.path_, {});
        target_ = std::exchange(other.target_, {});
    }
    return *this;
}

// Only tidying: the failure that left the file is what the caller hears of.
void Replacement::Remove() {
    if (Created()) RemoveFile(path_);
    path_.clear();
}

ReplacementResult Replacement::TakeOver(const FileStatus& replaced) {
    if (!TakeOverModeAndOwner(file_, replaced)) return FailedAt(Step::StageNew);
    ReplacementResult result;
    // target_ still names the old file here, so its attributes must be copied before the rename.
    if (replaced.exists && !CopyAttributes(target_, file_, result.attribute)) {
        result.step = Step::Attributes;
        result.error = errno;
    }
    return result;
}

bool Replacement::PutInPlace() {
    if (!RenameFile(path_, target_)) return false;
    // The temporary name is gone after the rename, so the destructor must not try to delete it.
    path_.clear();
    return true;
}

std::string Replacement::Release() {
    return std::exchange(path_, {});
}

ReplacementResult ReplaceWithContent(const std::string& target, const std::string& prefix,
                                     const FileStatus& replaced, std::string_view content) {
    Replacement replacement = Replacement::Beside(target, prefix);
    if (!replacement.Created()) return FailedAt(Step::TempFile);
    ReplacementResult result = replacement.TakeOver(replaced);
    if (!result.Ok()) return result;
    if (!replacement.NewFile().WriteAll(content.data(), content.size()))
        return FailedAt(Step::WriteNew);
    if (!replacement.Flush()) return FailedAt(Step::Flush);
    if (!replacement.Close()) return FailedAt(Step::WriteNew);
    if (!replacement.PutInPlace()) return FailedAt(Step::Replace);
    // The target already holds the new content here: this failure does not undo the replacement.
    if (!SyncDirectory(FolderOf(target))) return FailedAt(Step::SyncFolder);
    return result;
}

}  // namespace platform
