// Saving a document's texts into a PNG file, shared by the window and the command line.
//
// The new file is written to a unique temporary file ("QLT...") in the system's temporary
// directory, checked by reading it back, and only then put in place of the target, which at
// every instant holds either its old bytes or the whole new file. With backups on, the old
// target is first copied to its backup name; if that fails, the target is not touched.
#pragma once

#include <string>

#include "data/cquillet.h"

// photo.png gives photo.pn_: the path with its last character replaced by "_".
std::string BackupPath(const std::string& target);

// Writes `texts` into a copy of `source` and puts it in place of `target` (which may be the
// source itself). Returns rcOK, or rcNoMemory, rcIOError or rcBroken with the target unchanged.
int SaveTextsToFile(const std::string& source, const std::string& target, const TextRecords& texts,
                    bool makeBackup);
