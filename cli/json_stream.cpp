#include "cli/json_stream.h"

#include <cerrno>

namespace cli {

// A blocking open: a named pipe is read once its writer has opened it, as any tool reads one.
JsonStream::JsonStream(const std::string& input)
    : input_(input == "-" ? platform::InputStream::StandardInput()
                          : platform::InputStream::Open(input)) {}

JsonStream::~JsonStream() = default;

int JsonStream::Next() {
    if (used_ == filled_) {
        if (ended_ || !input_.IsOpen()) return -1;
        const long long got = input_.ReadSome(block_, kBlock);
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
