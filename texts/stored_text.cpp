#include "texts/stored_text.h"

std::size_t StoredLength(const std::string& text) {
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < text.size(); ++i) pairs += IsCrBeforeLf(text, i) ? 1 : 0;
    return text.size() - pairs;
}

std::string StoredText(const std::string& text) {
    std::string stored;
    stored.reserve(StoredLength(text));
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsCrBeforeLf(text, i)) stored += text[i];
    return stored;
}
