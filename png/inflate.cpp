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

Inflated Damaged(TextFaultKind kind, std::int64_t number = 0) {
    Inflated result;
    result.status = Inflated::Status::Damaged;
    result.fault.kind = kind;
    result.fault.number = number;
    return result;
}

Inflated WithStatus(Inflated::Status status) {
    Inflated result;
    result.status = status;
    return result;
}

// What a zlib result other than Z_OK and Z_STREAM_END says of the stream.
Inflated Failed(int code, const z_stream& stream) {
    switch (code) {
        case Z_BUF_ERROR:  // no progress with room to write: the input ran out
            return Damaged(TextFaultKind::StreamEndsEarly);
        case Z_NEED_DICT:
            return Damaged(TextFaultKind::StreamNeedsDictionary);
        case Z_DATA_ERROR: {
            Inflated result = Damaged(TextFaultKind::StreamDamaged);
            if (stream.msg != nullptr) result.fault.zlibMessage = stream.msg;
            return result;
        }
        case Z_MEM_ERROR:
            return WithStatus(Inflated::Status::NoMemory);
        default:
            return Damaged(TextFaultKind::StreamFailed, code);
    }
}

// May throw std::bad_alloc, which InflateStream turns into NoMemory.
Inflated InflateThrowing(const std::uint8_t* data, std::size_t size, std::size_t ceiling) {
    if (size > UINT_MAX) return Damaged(TextFaultKind::StreamTooLong);
    InflateState state;
    if (!state.Ready()) return WithStatus(Inflated::Status::NoMemory);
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
        if (produced > left) return WithStatus(Inflated::Status::TooLarge);
        result.bytes.append(reinterpret_cast<const char*>(window.data()), produced);
        if (code == Z_STREAM_END) break;
        if (code != Z_OK) return Failed(code, stream);
    }
    if (stream.avail_in > 0) return Damaged(TextFaultKind::BytesAfterStream, stream.avail_in);
    return result;
}

}  // namespace

Inflated InflateStream(const std::uint8_t* data, std::size_t size, std::size_t ceiling) {
    try {
        return InflateThrowing(data, size, ceiling);
    } catch (const std::bad_alloc&) {  // the window or the growing text
        return WithStatus(Inflated::Status::NoMemory);
    }
}
