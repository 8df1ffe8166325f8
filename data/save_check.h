// The check made before a saved file replaces its target: it must load, give back the texts
// that were written, and hold every other chunk of the source byte for byte and in order.
#pragma once

#include <string>

#include "data/cquillet.h"
#include "platform/file_status.h"

// rcOK when `saved` is what writing `texts` into `source` must give. Otherwise rcIOError: step
// CheckNew when it is not, NoHeader when it lacks the texts because the file has no IHDR to
// put them after, a read step when either file cannot be read; rcNoMemory when the check
// itself runs out of memory.
// `loaded`, when given, is the source as the texts were loaded from it: a source that is no
// longer that file with that content fails with step Changed.
Outcome CheckSavedFile(const std::string& source, const std::string& saved,
                       const TextRecords& texts, const platform::FileStatus* loaded = nullptr);

// The same check against a source already in memory, without reading it again: the saved file
// is read back a window at a time and compared with `source`, so no second whole copy is
// held. `source.status` stands for the source as it was read: a file at `sourcePath` that is
// no longer that file with that content fails with step Changed.
Outcome CheckSavedFile(const FileBytes& source, const std::string& sourcePath,
                       const std::string& saved, const TextRecords& texts);
