// A generator's parameters text split into its parts, on any text (one byte a unit when the
// first byte is even, else UTF-16 units, pairs of bytes low byte first). What must hold: a text
// that splits has three settings or a negative prompt, keys that hold no separator, quoted
// values that end in their quote; and the parts written back as such a text split into the
// same parts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "texts/generation_parameters.h"
#include "utf16_input.h"

namespace {

[[noreturn]] void Fail(const char* what, std::size_t detail = 0) {
    std::fprintf(stderr, "fuzz_parameters: %s (%zu)\n", what, detail);
    __builtin_trap();
}

std::u16string Written(const GenerationParameters& parts) {
    std::u16string text = parts.prompt;
    if (parts.hasNegativePrompt) text += u"\nNegative prompt: " + parts.negativePrompt;
    for (std::size_t i = 0; i < parts.settings.size(); ++i) {
        text += i == 0 ? u"\n" : u", ";
        text += parts.settings[i].first + u": " + parts.settings[i].second;
    }
    return text;
}

void CheckSettings(const GenerationParameters& parts) {
    if (parts.settings.size() < kLeastSettings && !parts.hasNegativePrompt)
        Fail("split without settings or a negative prompt", parts.settings.size());
    if (!parts.settings.empty() && parts.settings.size() < kLeastSettings)
        Fail("too few settings", parts.settings.size());
    for (const auto& [key, value] : parts.settings) {
        if (key.empty() || key.find_first_of(u",:\"\n\r") != std::u16string::npos)
            Fail("a key holds a separator", key.size());
        if (!value.empty() && value.front() == u'"' && (value.size() < 2 || value.back() != u'"'))
            Fail("a quoted value does not end in its quote", value.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = Utf16Units(data, size);
    GenerationParameters parts;
    if (!SplitGenerationParameters(text, parts)) {
        if (!parts.prompt.empty() || !parts.settings.empty()) Fail("parts left from no split");
        return 0;
    }
    CheckSettings(parts);
    GenerationParameters again;
    if (!SplitGenerationParameters(Written(parts), again)) Fail("the parts written do not split");
    if (again.prompt != parts.prompt || again.negativePrompt != parts.negativePrompt ||
        again.hasNegativePrompt != parts.hasNegativePrompt || again.settings != parts.settings)
        Fail("the parts written split otherwise");
    return 0;
}
