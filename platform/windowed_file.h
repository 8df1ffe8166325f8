// A file read through one window of fixed size: a reader takes pieces of it by offset and
// never holds a whole copy, however big the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/buffer.h"
#include "platform/file.h"

namespace platform {

class WindowedFile {
  public:
    // `size` is the file's size as its reader knows it; the window holds at most `window` bytes,
    // and no more than the file has. It is left uninitialised: for a small file, clearing a
    // whole window cost more than reading it. HasWindow() tells whether it could be had.
    WindowedFile(File& file, std::uint64_t size, std::size_t window);

    bool HasWindow() const { return window_ != nullptr; }
    std::uint64_t Size() const { return fileSize_; }
    // The most one Get can hand out.
    std::size_t MaxPiece() const { return size_; }

    // Points `bytes` at [offset, offset + n) of the file, n at most MaxPiece(), reading the
    // window anew from `offset` when that range is not in it. False on a read error (see
    // ReadError) or when the file ends first.
    bool Get(std::uint64_t offset, std::size_t n, const std::uint8_t*& bytes);

    // The system's error of the first read that failed, or 0.
    int ReadError() const { return readError_; }

  private:
    File& file_;
    std::uint64_t fileSize_;
    std::size_t size_;
    Buffer window_;
    std::uint64_t start_ = 0;
    std::size_t filled_ = 0;
    int readError_ = 0;
};

}  // namespace platform
