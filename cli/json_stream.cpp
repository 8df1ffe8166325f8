#include "cli/json_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace cli {

JsonStream::JsonStream(const std::string& input) {
    if (input == "-") {
        fd_ = STDIN_FILENO;
        return;
    }
    // A blocking open: a named pipe is read once its writer has opened it, as any tool reads one.
    do {
        fd_ = ::open(input.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    openError_ = fd_ < 0 ? errno : 0;
    ownsFd_ = fd_ >= 0;
}

JsonStream::~JsonStream() {
    if (ownsFd_) ::close(fd_);
}

int JsonStream::Next() {
    if (used_ == filled_) {
        if (ended_ || fd_ < 0) return -1;
        ssize_t got;
        do {
            got = ::read(fd_, block_, kBlock);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            ended_ = true;
            if (got < 0) readError_ = errno;
            return -1;
        }
        used_ = 0;
        filled_ = static_cast<std::size_t>(got);
    }
    last_ = static_cast<unsigned char>(block_[used_++]);
    ++count_;
    return last_;
}

}  // namespace cli
