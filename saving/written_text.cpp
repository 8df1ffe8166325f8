/*
 * Checks a text chunk's data against an expected text as it arrives, keeping only a position and a
 * state between calls. Feed passes the leading fields byte by byte until the text begins, then
 * compares the rest in bulk; pieces may be split anywhere, even inside a field.
 */
#include "saving/written_text.h"

#include "texts/stored_text.h"

void WrittenTextMatch::Feed(const std::uint8_t* bytes, std::size_t n) {
    std::size_t used = 0;
    while (used < n && field_ != Field::Text && field_ != Field::Refused) FeedField(bytes[used++]);
    if (used < n && field_ == Field::Text) FeedText(bytes + used, n - used);
}

void WrittenTextMatch::FeedField(std::uint8_t byte) {
    switch (field_) {
        case Field::Keyword:
            if (byte == 0) field_ = international_ ? Field::Flag : Field::Text;
            return;
        case Field::Flag:  // the writer never compresses: a set flag does not read back
            field_ = byte == 0 ? Field::Method : Field::Refused;
            return;
        case Field::Method:
            // Any method byte is accepted, since the flag before it was zero.
            field_ = Field::Language;
            return;
        case Field::Language:
            if (byte == 0) field_ = Field::TranslatedKeyword;
            return;
        case Field::TranslatedKeyword:
            if (byte == 0) field_ = Field::Text;
            return;
        case Field::Text:
        case Field::Refused:
            return;
    }
}

void WrittenTextMatch::PassAddedCr() {
    if (at_ < expected_.size() && IsCrBeforeLf(expected_, at_)) ++at_;
}

void WrittenTextMatch::FeedText(const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n && same_; ++i) {
        // With "a\r\nb" expected, the chunk's LF meets the LF at position 2. A chunk that stored
        // the CR too would fail here, its CR being compared with that LF.
        PassAddedCr();
        same_ = at_ < expected_.size() && static_cast<unsigned char>(expected_[at_]) == bytes[i];
        ++at_;
    }
}

bool WrittenTextMatch::Matches() const {
    if (!Readable() || !same_) return false;
    // A CR before an LF is always followed by that LF, which the chunk must have held.
    return at_ == expected_.size();
}
