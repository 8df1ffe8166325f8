// The file-system steps of a save: staging the new file beside its target, the backup and the
// replacement. Each reports its outcome and leaves no file of its own behind on failure.
#pragma once

#include <string>
#include <utility>

#include "reasons/outcome.h"
#include "platform/file.h"
#include "platform/file_status.h"
#include "platform/remove_on_exit.h"
#include "platform/replacement.h"

using platform::RemoveOnExit;

// Gives the new file `staged` the permission bits, owner and extended attributes of the file it
// replaces (the usual bits for a new file).
Outcome TakeOverAt(platform::Replacement& staged, const platform::FileStatus& replaced);

// Puts the current content of `finalPath` under the name `backup`, replacing an older backup in
// one step. A file with a single name is linked, not copied: the rename that follows leaves
// the old content to the backup alone. A backup name that leads to the file itself is refused.
Outcome MakeBackup(const std::string& finalPath, const std::string& backup,
                   const platform::FileStatus& status);

// Rewrites a file that has other names in place, so every name sees the new content. Until
// the rewrite is on disk, a complete copy of the old content is too: `backup` when one was
// made, else a hidden copy beside the file. Should a write fail, the old bytes are put back;
// should that fail too, the outcome's step is Restore and names that copy in keptAt.
Outcome ReplaceInPlace(const std::string& staged, const std::string& finalPath,
                       const std::string& backup, const platform::FileStatus& status);
