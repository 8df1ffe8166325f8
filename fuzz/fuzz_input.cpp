/*
 * Strips the use bits, pool length and text pool from the back through one shrinking view, so what
 * remains in front is the file.
 */
#include "fuzz_input.h"

#include <algorithm>

namespace {

// Takes bytes off the end of the input; an exhausted input gives zeros.
class Tail {
  public:
    explicit Tail(std::string_view bytes) : rest_(bytes) {}

    unsigned Byte() {
        if (rest_.empty()) return 0;
        const unsigned byte = static_cast<unsigned char>(rest_.back());
        rest_.remove_suffix(1);
        return byte;
    }
    std::string_view Bytes(std::size_t n) {
        // Without this clamp a length past the end would wrap the subtraction below and make
        // substr throw.
        n = std::min(n, rest_.size());
        const std::string_view taken = rest_.substr(rest_.size() - n);
        rest_.remove_suffix(n);
        return taken;
    }
    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

}  // namespace

FuzzInput SplitFuzzInput(const std::uint8_t* data, std::size_t size) {
    Tail tail(std::string_view(reinterpret_cast<const char*>(data), size));
    const unsigned useHigh = tail.Byte();
    const unsigned useLow = tail.Byte();
    // Last byte 0x02 after 0x01 gives 0x0201, which turns on slots 0 and 9.
    const unsigned use = (useHigh << 8) | useLow;
    std::string_view pool = tail.Bytes(tail.Byte());

    FuzzInput input;
    // A view into data, valid only while the caller's buffer lives.
    input.file = tail.Rest();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        input.records[slot].Use = (use >> slot) & 1u;
        // With no NUL left, find gives npos, and min makes the whole remainder this slot's text.
        const std::size_t cut = std::min(pool.find('\0'), pool.size());
        input.records[slot].Text = std::string(pool.substr(0, cut));
        pool.remove_prefix(std::min(cut + 1, pool.size()));
    }
    return input;
}
