// The input of `set --json` as a stream of bytes, read a block at a time from whatever can be
// read: a regular file, a pipe, a named pipe (`<(jq ...)`), standard input. Only the block being
// parsed is held, so input that is not JSON is refused at its first bad byte however much
// follows (`/dev/zero`), and nothing is read past the fault.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "platform/input_stream.h"

namespace cli {

class JsonStream {
  public:
    // Opens `input` for reading; "-" is standard input, which stays open afterwards.
    explicit JsonStream(const std::string& input);
    ~JsonStream();
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    // 0 when the input is open, else the system's error.
    int OpenError() const { return input_.IsOpen() ? 0 : input_.OpenError(); }
    // The system's error of a read that failed (the stream then ended early), or 0.
    int ReadError() const { return readError_; }

    // The next byte, or -1 at the end of the input or after a failed read.
    int Next();
    // The last byte handed out (-1 before the first).
    int Last() const { return last_; }
    // How many bytes were handed out.
    std::size_t Count() const { return count_; }

  private:
    static constexpr std::size_t kBlock = 1 << 16;
    platform::InputStream input_;
    int readError_ = 0;
    bool ended_ = false;
    int last_ = -1;
    std::size_t count_ = 0;
    std::size_t used_ = 0;
    std::size_t filled_ = 0;
    char block_[kBlock];
};

// The stream's bytes as an input iterator, as the JSON parser reads any input. A
// default-constructed iterator is the end.
class JsonStreamBytes {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    JsonStreamBytes() = default;
    explicit JsonStreamBytes(JsonStream& stream) : stream_(&stream), byte_(stream.Next()) {}

    char operator*() const { return static_cast<char>(byte_); }
    JsonStreamBytes& operator++() {
        byte_ = stream_->Next();
        return *this;
    }
    JsonStreamBytes operator++(int) {
        JsonStreamBytes before = *this;
        ++*this;
        return before;
    }
    bool operator==(const JsonStreamBytes& other) const { return AtEnd() == other.AtEnd(); }
    bool operator!=(const JsonStreamBytes& other) const { return !(*this == other); }

  private:
    bool AtEnd() const { return stream_ == nullptr || byte_ < 0; }
    JsonStream* stream_ = nullptr;
    int byte_ = -1;
};

}  // namespace cli
