#include "data/read_ahead.h"

#include <algorithm>

#include "platform/file.h"

void ReadAhead::Before(std::size_t index) {
    const std::size_t end = std::min(files_.size(), index + 1 + kFilesAhead);
    for (std::size_t next = std::max(asked_, index + 1); next < end; ++next)
        platform::AdviseWillRead(files_[next]);  // a hint: the load says what is wrong
    asked_ = std::max(asked_, end);
}
