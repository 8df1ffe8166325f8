#include "texts/generation_parameters.h"

#include <cstddef>
#include <new>

namespace {

constexpr std::u16string_view kNegativeStart = u"Negative prompt:";

using Settings = std::vector<std::pair<std::u16string, std::u16string>>;

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == u'\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == u'\r')) text.remove_suffix(1);
    return text;
}

// The text's lines without their line ends (LF, CR LF or a lone CR).
std::vector<std::u16string_view> Lines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != u'\n' && text[at] != u'\r') continue;
        lines.push_back(text.substr(start, at - start));
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') ++at;
        start = at + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// A key ends at its colon and holds no comma or quote; it does not start with a blank.
bool ReadKey(std::u16string_view line, std::size_t& at, std::u16string& key) {
    const std::size_t start = at;
    while (at < line.size() && line[at] != u':') {
        if (line[at] == u',' || line[at] == u'"') return false;
        ++at;
    }
    if (at >= line.size()) return false;
    key.assign(Trimmed(line.substr(start, at - start)));
    ++at;  // the colon
    return !key.empty();
}

// A quoted value runs to its closing quote (a backslash escapes the next character); any other
// value to the next comma.
bool ReadValue(std::u16string_view line, std::size_t& at, std::u16string& value) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    const std::size_t start = at;
    if (at < line.size() && line[at] == u'"') {
        for (++at; at < line.size() && line[at] != u'"'; ++at)
            if (line[at] == u'\\') ++at;
        if (at >= line.size()) return false;
        value.assign(line.substr(start, ++at - start));
        while (at < line.size() && IsBlank(line[at])) ++at;
        return at >= line.size() || line[at] == u',';
    }
    while (at < line.size() && line[at] != u',') ++at;
    value.assign(Trimmed(line.substr(start, at - start)));
    return true;
}

// The line's pairs when it is pairs and nothing else.
bool ReadSettings(std::u16string_view line, Settings& settings) {
    settings.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        std::u16string key, value;
        if (!ReadKey(line, at, key) || !ReadValue(line, at, value)) return false;
        settings.emplace_back(std::move(key), std::move(value));
        if (at < line.size()) ++at;  // the comma
    }
    return settings.size() >= kLeastSettings;
}

// A part's lines, a blank one too, joined with LF.
struct Part {
    std::u16string& text;
    bool started = false;
    void Append(std::u16string_view line) {
        if (started) text += u'\n';
        started = true;
        text.append(line);
    }
};

bool Split(std::u16string_view text, GenerationParameters& parts) {
    const std::vector<std::u16string_view> lines = Lines(text);
    std::size_t end = lines.size();
    while (end > 0 && Trimmed(lines[end - 1]).empty()) --end;
    const bool hasSettings = end > 0 && ReadSettings(Trimmed(lines[end - 1]), parts.settings);
    if (hasSettings)
        --end;
    else
        parts.settings.clear();
    Part prompt{parts.prompt}, negative{parts.negativePrompt};
    for (std::size_t i = 0; i < end; ++i) {
        std::u16string_view line = lines[i];
        if (!parts.hasNegativePrompt && line.substr(0, kNegativeStart.size()) == kNegativeStart) {
            parts.hasNegativePrompt = true;
            line.remove_prefix(kNegativeStart.size());
            if (!line.empty() && line.front() == u' ') line.remove_prefix(1);
        }
        (parts.hasNegativePrompt ? negative : prompt).Append(line);
    }
    return hasSettings || parts.hasNegativePrompt;
}

}  // namespace

bool SplitGenerationParameters(std::u16string_view text, GenerationParameters& parts) {
    parts = GenerationParameters();
    bool split = false;
    try {
        split = Split(text, parts);
    } catch (const std::bad_alloc&) {
        split = false;  // not shown split: the text as stored still shows
    }
    if (!split) parts = GenerationParameters();
    return split;
}
