// A reader of the few CBOR items the content credentials are read for: text and byte strings,
// maps searched by key, arrays, tags. Every step is bounds-checked against the data, nesting is
// bounded, and nothing is allocated but the strings it returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cbor {

struct Span {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

class Reader {
  public:
    explicit Reader(Span span) : span_(span) {}

    // Skips any tags before the next item.
    bool SkipTags();
    // The next item, a definite text string, capped at `cap` bytes; false for any other item.
    bool Text(std::string& text, std::size_t cap);
    // The next item, a definite byte string, as a span of the data.
    bool Bytes(Span& bytes);
    // The next item is a map: the reader is left at the value of the entry whose key is the
    // text `key` (or, for FindKey(int), the integer). False when there is none.
    bool FindKey(const std::string& key);
    bool FindKey(std::int64_t key);
    // The next item is an array: the reader is left at its first element. False when it is no
    // array or an empty one.
    bool EnterArray();
    // Passes over the next item, whatever it is.
    bool Skip() { return SkipItem(0); }

  private:
    struct Head {
        int major = 0;
        std::uint64_t value = 0;
        bool indefinite = false;
    };
    bool ReadHead(Head& head);
    bool AtBreak() const { return pos_ < span_.size && span_.data[pos_] == 0xFF; }
    bool SkipItem(int depth);
    bool SkipString(const Head& head);
    // Reads a map's entries until `match` says a key is the one sought.
    template <typename Match>
    bool FindEntry(Match&& match);

    Span span_;
    std::size_t pos_ = 0;
};

}  // namespace cbor
