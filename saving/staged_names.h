// The names of the files a save makes on its way: ".QLT<pid>-XXXXXX" beside the target, and
// ".QLT<pid>-copy<inode>-XXXXXX" for the copy a rewrite in place keeps (saving/safety_copies.h).
// The process id in the name lets a later save tell a file left behind by a process that was
// killed from one still in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "saving/safety_copies.h"

// ".QLT<pid>-" for a file of this process beside a target.
std::string StagedPrefix();

// The inode in a safety copy's name, or 0 for any other name.
std::uint64_t SafetyCopyInode(const std::string& name);

// Removes the leftovers of processes that no longer run from `folder`, once per folder and run:
// staged files at once, a safety copy only once its file is known whole. A file whose process
// id is in use again is left: it may be in use. The copies kept come back, to be named.
std::vector<KeptCopy> RemoveStaleFiles(const std::string& folder);
