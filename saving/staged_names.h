// The names of the files a save makes on its way: ".QLT<pid>-XXXXXX" beside the target. The process
// id in the name lets a later save tell a file left behind by a process that was killed from one
// still in use.
#pragma once

#include <string>

// ".QLT<pid>-" for a file of this process beside a target.
std::string StagedPrefix();

// Removes the staged files of processes that no longer run from `folder`, once
// per folder and run. A file whose process id is in use again is left: it may be in use.
void RemoveStaleFiles(const std::string& folder);
