// Making written files and renames durable: flushes of many files at once and of a folder.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Makes the content of every file durable in one pass, and nothing else on their disks: the
// writeback of all of them starts first, then each is flushed, several at a time, so that the
// file system can share its journal commits among them. Unlike a flush of the whole file
// system, the pass never waits for other programs' unflushed data. One errno per file (0 when
// it is durable); the fault hook is asked once for the whole pass, with the first path.
std::vector<int> SyncFiles(const std::vector<std::string>& paths);

// Makes the renames in a folder durable; false, with errno set, when the system refuses. Windows
// cannot flush a folder: its renames are written through instead, and this only asks the fault
// hook.
bool SyncDirectory(const std::string& directory);

}  // namespace platform
