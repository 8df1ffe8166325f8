/*
 * Walks CBOR data in place, with one cursor, `pos_`, that moves forward over `span_`. ReadHead
 * decodes the start of each item, and the other methods either step over the content or hand it
 * out. A caller moves down a structure with FindKey and EnterArray, which leave the cursor on the
 * value or first element, and then reads it with Text or Bytes. After a false result the cursor
 * may stand in the middle of an item, so reading cannot simply go on from there.
 */
#include "png/cbor.h"

namespace cbor {
namespace {

constexpr int kUnsigned = 0;
constexpr int kNegative = 1;
constexpr int kByteString = 2;
constexpr int kTextString = 3;
constexpr int kArray = 4;
constexpr int kMap = 5;
constexpr int kTag = 6;
constexpr int kSimple = 7;
constexpr int kMaxDepth = 16;

}  // namespace

// The first byte holds the major type in its top 3 bits and the length information in the low 5.
// Below 24 that is the value itself; 24 to 27 mean that 1, 2, 4 or 8 big-endian bytes follow. So
// 19 01 00 in hex is major 0 with the value 256.
bool Reader::ReadHead(Head& head) {
    if (pos_ >= span_.size) return false;
    const std::uint8_t initial = span_.data[pos_++];
    head.major = initial >> 5;
    const int info = initial & 0x1F;
    head.indefinite = false;
    if (info < 24) {
        head.value = static_cast<std::uint64_t>(info);
        return true;
    }
    // Only strings, arrays and maps may have an open length, and `value` is not set for them. The
    // break byte FF has major 7 and fails here, so it cannot pass for an item.
    if (info == 31) {
        head.indefinite = true;
        return head.major >= kByteString && head.major <= kMap;
    }
    if (info > 27) return false;
    const std::size_t width = std::size_t{1} << (info - 24);
    // `pos_` does not exceed the size here, so the subtraction cannot wrap; adding the width to
    // `pos_` is avoided in the same way below.
    if (width > span_.size - pos_) return false;
    head.value = 0;
    for (std::size_t index = 0; index < width; ++index)
        head.value = head.value << 8 | span_.data[pos_ + index];
    pos_ += width;
    return true;
}

bool Reader::SkipString(const Head& head) {
    if (!head.indefinite) {
        if (head.value > span_.size - pos_) return false;
        pos_ += static_cast<std::size_t>(head.value);
        return true;
    }
    while (!AtBreak()) {  // definite chunks of the same kind, then a break
        Head chunk;
        // Chunks may not be open-ended themselves, so the recursion goes one level deep at most.
        if (!ReadHead(chunk) || chunk.major != head.major || chunk.indefinite) return false;
        if (!SkipString(chunk)) return false;
    }
    ++pos_;
    return true;
}

// The depth limit keeps deeply nested data from using up the stack; tags count as a level too.
bool Reader::SkipItem(int depth) {
    if (depth > kMaxDepth) return false;
    Head head;
    if (!ReadHead(head)) return false;
    switch (head.major) {
        case kUnsigned:
        case kNegative:
        // Nothing follows the head: a float's bytes were already taken by ReadHead as its value.
        case kSimple:
            return true;
        case kByteString:
        case kTextString:
            return SkipString(head);
        case kTag:
            return SkipItem(depth + 1);
        default:
            break;
    }
    // A map entry is a key and a value, two items.
    const std::uint64_t per = head.major == kMap ? 2 : 1;
    if (head.indefinite) {
        while (!AtBreak())
            for (std::uint64_t item = 0; item < per; ++item)
                if (!SkipItem(depth + 1)) return false;
        ++pos_;
        return true;
    }
    // Each item takes a byte at least: a count past the bytes left cannot be met.
    if (head.value > span_.size - pos_) return false;
    // The check above bounds the count by the bytes left, so doubling it for a map does not
    // overflow.
    for (std::uint64_t item = 0; item < head.value * per; ++item)
        if (!SkipItem(depth + 1)) return false;
    return true;
}

// Tags are passed over without looking at their numbers. True also promises that at least one byte
// is left to read.
bool Reader::SkipTags() {
    while (pos_ < span_.size && span_.data[pos_] >> 5 == kTag) {
        Head head;
        if (!ReadHead(head)) return false;
    }
    return pos_ < span_.size;
}

// `cap` limits the bytes copied, not those passed: with a cap of 4, a text of 10 bytes yields 4
// and the cursor still moves on by 10.
bool Reader::Text(std::string& text, std::size_t cap) {
    if (!SkipTags()) return false;
    Head head;
    if (!ReadHead(head) || head.major != kTextString || head.indefinite) return false;
    if (head.value > span_.size - pos_) return false;
    const std::size_t length = static_cast<std::size_t>(head.value);
    text.assign(reinterpret_cast<const char*>(span_.data + pos_), length < cap ? length : cap);
    pos_ += length;
    return true;
}

// Nothing is copied: `bytes` points into the reader's own data and is valid only as long as that
// is.
bool Reader::Bytes(Span& bytes) {
    if (!SkipTags()) return false;
    Head head;
    if (!ReadHead(head) || head.major != kByteString || head.indefinite) return false;
    if (head.value > span_.size - pos_) return false;
    bytes = {span_.data + pos_, static_cast<std::size_t>(head.value)};
    pos_ += bytes.size;
    return true;
}

// An empty array gives false, so true means there is a first element under the cursor. The count
// is not handed out.
bool Reader::EnterArray() {
    if (!SkipTags()) return false;
    Head head;
    if (!ReadHead(head) || head.major != kArray) return false;
    return head.indefinite ? !AtBreak() : head.value > 0;
}

// `match` reads the key at the cursor; when it accepts, the cursor is left on the value. The first
// matching entry wins if a key occurs twice.
template <typename Match>
bool Reader::FindEntry(Match&& match) {
    if (!SkipTags()) return false;
    Head head;
    if (!ReadHead(head) || head.major != kMap) return false;
    if (!head.indefinite && head.value > span_.size - pos_) return false;
    for (std::uint64_t entry = 0; head.indefinite ? !AtBreak() : entry < head.value; ++entry) {
        const std::size_t keyAt = pos_;
        if (match()) return true;
        // A rejected key may have been read in part, so the cursor goes back and the key is
        // skipped as a whole, whatever its type.
        pos_ = keyAt;
        if (!SkipItem(1) || !SkipItem(1)) return false;
    }
    return false;
}

bool Reader::FindKey(const std::string& key) {
    return FindEntry([&] {
        Head head;
        if (!ReadHead(head) || head.major != kTextString || head.indefinite) return false;
        if (head.value != key.size() || head.value > span_.size - pos_) return false;
        if (key.compare(0, key.size(), reinterpret_cast<const char*>(span_.data + pos_),
                        key.size()) != 0)
            return false;
        pos_ += key.size();
        return true;
    });
}

// CBOR stores a negative number n as -1 - n: the key -7 is looked for as major 1 with the value 6.
// This form does not overflow even for the smallest 64-bit key.
bool Reader::FindKey(std::int64_t key) {
    return FindEntry([&] {
        Head head;
        if (!ReadHead(head)) return false;
        if (head.major == kUnsigned)
            return key >= 0 && head.value == static_cast<std::uint64_t>(key);
        if (head.major == kNegative)
            return key < 0 && head.value == static_cast<std::uint64_t>(-1 - key);
        return false;
    });
}

}  // namespace cbor
