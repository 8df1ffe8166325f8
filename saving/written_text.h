// Reading back a text chunk a save wrote, a piece at a time: whether its fields are whole as
// loading reads them and its text is the one the record holds, so that a long text is compared
// as it is read, never held a second time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class WrittenTextMatch {
  public:
    // `international`: an iTXt as the writer makes it (uncompressed, then a language tag and a
    // translated keyword, each ended by a NUL); else a tEXt. `expected` is the text as loaded
    // (a CR before every LF the chunk stores).
    WrittenTextMatch(bool international, std::string_view expected)
        : international_(international), expected_(expected) {}

    // The chunk's data, from the keyword on, in order.
    void Feed(const std::uint8_t* bytes, std::size_t n);

    // Once every byte was fed: whether the fields read whole, so that a text was found.
    bool Readable() const { return field_ == Field::Text; }
    // And whether that text stores as the expected one.
    bool Matches() const;

  private:
    enum class Field { Keyword, Flag, Method, Language, TranslatedKeyword, Text, Refused };

    void FeedField(std::uint8_t byte);
    void FeedText(const std::uint8_t* bytes, std::size_t n);
    // Passes the CR that loading puts before an LF, which the chunk does not store.
    void PassAddedCr();

    bool international_;
    std::string_view expected_;
    Field field_ = Field::Keyword;
    std::size_t at_ = 0;  // in `expected_`
    bool same_ = true;
};
