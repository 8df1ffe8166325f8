/*
 * Reads bytes from a file opened by path or from standard input, repeating calls that a signal
 * interrupted. A failed open still yields a stream, which carries the errno.
 */
#include "platform/input_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

InputStream InputStream::Open(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    return InputStream(fd, fd >= 0, fd < 0 ? errno : 0);
}

InputStream InputStream::StandardInput() {
    return InputStream(STDIN_FILENO, false, 0);
}

// Standard input is not owned and stays open; a moved-from stream owns nothing, so a descriptor is
// closed once.
InputStream::~InputStream() {
    if (owned_) ::close(fd_);
}

InputStream::InputStream(InputStream&& other) noexcept
    : fd_(std::exchange(other.fd_, kNoFile)),
      owned_(std::exchange(other.owned_, false)),
      openError_(other.openError_) {}

long long InputStream::ReadSome(void* buffer, std::size_t n) {
    ssize_t got;
    do {
        got = ::read(fd_, buffer, n);
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace platform
