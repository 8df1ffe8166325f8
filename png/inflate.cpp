#include "png/inflate.h"

#include <zlib.h>

#include <climits>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kWindowSize = std::size_t{64} << 10;

// A zlib inflate state, ended however the function that holds it returns.
class InflateState {
  public:
    InflateState() : ready_(inflateInit(&stream_) == Z_OK) {}
    ~InflateState() {
        if (ready_) inflateEnd(&stream_);
    }
    InflateState(const InflateState&) = delete;
    InflateState& operator=(const InflateState&) = delete;

    bool Ready() const { return ready_; }
    z_stream& Stream() { return stream_; }

  private:
    z_stream stream_{};
    bool ready_;
};

Inflated Damaged(std::string reason) {
    Inflated result;
    result.status = Inflated::Status::Damaged;
    result.reason = std::move(reason);
    return result;
}

Inflated TooLarge() {
    Inflated result;
    result.status = Inflated::Status::TooLarge;
    return result;
}

// What a zlib result other than Z_OK and Z_STREAM_END says of the stream.
Inflated Failed(int code, const z_stream& stream) {
    switch (code) {
        case Z_BUF_ERROR:  // no progress with room to write: the input ran out
            return Damaged("the compressed text ends early");
        case Z_NEED_DICT:
            return Damaged("the compressed text needs a preset dictionary");
        case Z_DATA_ERROR:
            return Damaged(std::string("the compressed text is damaged (") +
                           (stream.msg != nullptr ? stream.msg : "invalid data") + ")");
        case Z_MEM_ERROR:
            throw std::bad_alloc();
        default:
            return Damaged("zlib failed with code " + std::to_string(code));
    }
}

}  // namespace

Inflated InflateStream(const std::uint8_t* data, std::size_t size, std::size_t ceiling) {
    if (size > UINT_MAX) return Damaged("the compressed text is too long for zlib");
    InflateState state;
    if (!state.Ready()) throw std::bad_alloc();
    z_stream& stream = state.Stream();
    stream.next_in = const_cast<Bytef*>(data);  // zlib's interface lacks const; it only reads
    stream.avail_in = static_cast<uInt>(size);
    std::vector<Bytef> window(kWindowSize);
    Inflated result;
    for (;;) {
        // Room for one byte past the ceiling at most: enough to know the text is too large,
        // and zlib never inflates more than that.
        const std::size_t left = ceiling - result.bytes.size();
        const std::size_t room = left < window.size() ? left + 1 : window.size();
        stream.next_out = window.data();
        stream.avail_out = static_cast<uInt>(room);
        const int code = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = room - stream.avail_out;
        if (produced > left) return TooLarge();
        result.bytes.append(reinterpret_cast<const char*>(window.data()), produced);
        if (code == Z_STREAM_END) break;
        if (code != Z_OK) return Failed(code, stream);
    }
    if (stream.avail_in > 0)
        return Damaged(std::to_string(stream.avail_in) +
                       (stream.avail_in == 1 ? " byte follows" : " bytes follow") +
                       " the end of the compressed text");
    return result;
}
