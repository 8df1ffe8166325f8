/*
 * Turns text with CR LF line ends into its stored form, where a CR directly before an LF is left
 * out, and splits such text into lines. The length, copy and comparison all rest on IsCrBeforeLf,
 * so they agree on what is stored.
 */
#include "texts/stored_text.h"

namespace {

template <typename Unit>
std::size_t LengthWithoutCrBeforeLf(std::basic_string_view<Unit> text) {
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < text.size(); ++i) pairs += IsCrBeforeLf(text, i) ? 1 : 0;
    return text.size() - pairs;
}

// Only the last CR before an LF goes: CR CR LF becomes CR LF.
template <typename Unit>
std::basic_string<Unit> WithoutCrBeforeLf(std::basic_string_view<Unit> text) {
    std::basic_string<Unit> stored;
    stored.reserve(LengthWithoutCrBeforeLf(text));
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsCrBeforeLf(text, i)) stored += text[i];
    return stored;
}

}  // namespace

std::size_t StoredLength(std::string_view text) {
    return LengthWithoutCrBeforeLf(text);
}

std::string StoredText(std::string_view text) {
    return WithoutCrBeforeLf(text);
}

std::u16string StoredText(std::u16string_view text) {
    return WithoutCrBeforeLf(text);
}

// `at` counts the stored units matched so far; the final check refuses a `stored` with units left
// over.
bool StoresAs(std::string_view text, std::string_view stored) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsCrBeforeLf(text, i)) continue;
        if (at >= stored.size() || stored[at] != text[i]) return false;
        ++at;
    }
    return at == stored.size();
}

// "a\r\n" gives "a" and true, then an empty line and false, so the caller must still use `line` on
// false.
bool TakeLine(std::string_view& rest, std::string_view& line) {
    const std::size_t end = rest.find("\r\n");
    line = rest.substr(0, end);
    if (end == std::string_view::npos) {
        rest = {};
        return false;
    }
    rest.remove_prefix(end + 2);
    return true;
}
