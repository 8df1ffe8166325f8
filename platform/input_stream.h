// Bytes read a block at a time from whatever can be read: a regular file, a pipe, a named pipe,
// standard input. Unlike File, the open waits (a named pipe opens once its writer has) and
// takes any kind of file.
#pragma once

#include <cstddef>
#include <string>

#include "platform/file.h"

namespace platform {

class InputStream {
  public:
    // Opens `path` for reading; IsOpen() false and OpenError() says why when it cannot be.
    static InputStream Open(const std::string& path);
    // Standard input, which stays open when the stream goes.
    static InputStream StandardInput();

    ~InputStream();
    InputStream(InputStream&& other) noexcept;
    InputStream& operator=(InputStream&&) = delete;
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    bool IsOpen() const { return fd_ != kNoFile; }
    int OpenError() const { return openError_; }
    // Reads what is there, up to n bytes: 0 at the end, -1 with errno set on an error.
    long long ReadSome(void* buffer, std::size_t n);

  private:
    InputStream(NativeFile fd, bool owned, int openError)
        : fd_(fd), owned_(owned), openError_(openError) {}

    NativeFile fd_ = kNoFile;
    bool owned_ = false;
    int openError_ = 0;
};

}  // namespace platform
