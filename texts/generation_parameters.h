// The `parameters` text the stable-diffusion web UI and its forks store: the prompt, a
// "Negative prompt:" and, on the last line, the settings as "Key: value" pairs separated by
// commas (a value holding commas is quoted). Split for showing: the stored text stays as it is.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct GenerationParameters {
    std::u16string prompt;          // the lines before the negative prompt, LF line ends
    std::u16string negativePrompt;  // after "Negative prompt: " up to the settings line
    bool hasNegativePrompt = false;
    // Key and value as written (a quoted value with its quotes), in the line's order.
    std::vector<std::pair<std::u16string, std::u16string>> settings;
};

// True when the text reads as parameters: its last line that holds anything is at least
// kLeastSettings "Key: value" pairs and nothing else, or a line starts with "Negative prompt:".
// `parts` is then filled; otherwise it is left empty.
bool SplitGenerationParameters(std::u16string_view text, GenerationParameters& parts);

constexpr std::size_t kLeastSettings = 3;
