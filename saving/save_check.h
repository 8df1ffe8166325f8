// The check made before a saved file replaces its target: it must load, give back the texts
// that were written, and hold every other chunk of the source byte for byte and in order (but
// for the chunks the records drop, which must be gone, and those they replace or add, which
// must stand where they were written, byte for byte).
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"
#include "reasons/outcome.h"
#include "saving/save_source.h"
#include "texts/stext_data.h"

// rcOK when `saved`, a file open for reading, is what writing `texts` into the source must give.
// Otherwise rcIOError: step CheckNew when it is not, NoHeader when it lacks the texts because the
// file has no IHDR to put them after, a read step when either file cannot be read; rcNoMemory when
// the check itself runs out of memory. A source that is no longer the file the texts were loaded
// from (with that content) fails with step ChangedSinceRead.
//
// A source in memory is not read again, and no second whole copy is held: the saved file is
// compared with its bytes through a read-only mapping of it where the source is mapped (a
// saved file truncated meanwhile by another program fails the check with step ReadFile,
// finding ChangedWhileRead), else read back a window at a time. `savedSize` tells the size of
// the saved file as the check found it, so that its caller need not ask the system again.
Outcome CheckSavedFile(const SaveSource& source, platform::File& saved, const TextRecords& texts,
                       std::uint64_t& savedSize);
