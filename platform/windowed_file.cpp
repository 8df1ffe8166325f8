/*
 * Serves a piece from the bytes already buffered, or refills the buffer from the asked offset, so
 * small forward steps share one read. A pointer handed out by Get is good only until the next
 * refill.
 */
#include "platform/windowed_file.h"

#include <algorithm>
#include <cerrno>

namespace platform {

WindowedFile::WindowedFile(File& file, std::uint64_t size, std::size_t window)
    : file_(file),
      fileSize_(size),
      size_(static_cast<std::size_t>(std::min<std::uint64_t>(size, window))),
      window_(AllocateBuffer(std::max<std::size_t>(size_, 1))) {}

bool WindowedFile::Get(std::uint64_t offset, std::size_t n, const std::uint8_t*& bytes) {
    if (!window_) return false;
    if (offset < start_ || offset + n > start_ + filled_) {
        const long long got = file_.ReadAt(window_.get(), size_, offset);
        if (got < 0) {
            // Later failures do not overwrite the first error.
            if (readError_ == 0) readError_ = errno != 0 ? errno : EIO;
            return false;
        }
        start_ = offset;
        filled_ = static_cast<std::size_t>(got);
        if (n > filled_) return false;
    }
    bytes = window_.get() + (offset - start_);
    return true;
}

}  // namespace platform
