#include "loading/read_ahead.h"

#include <algorithm>
#include <utility>

#include "loading/mapped_read.h"
#include "platform/file.h"

OpenedFile ReadAhead::Take(std::size_t index) {
    OpenedFile taken;
    if (index < asked_) taken = std::move(opened_[index % kSlots]);
    const std::size_t end = std::min(files_.size(), index + 1 + kFilesAhead);
    for (std::size_t next = std::max(asked_, index + 1); next < end; ++next) {
        OpenedFile& ahead = opened_[next % kSlots];
        ahead.file = platform::File::OpenForReading(files_[next], ahead.status);
        // Only hints: a file that cannot be opened is left to its own load to report.
        if (ahead.file.IsOpen() && !MappedBySize(ahead.status.size))
            platform::AdviseWillRead(ahead.file);
    }
    asked_ = std::max(asked_, end);
    return taken;
}
