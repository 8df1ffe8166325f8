/*
 * Tries the parameter split first and the JSON layout second; the first to succeed sets the form,
 * which tells which field to read.
 */
#include "texts/readable_text.h"

#include <cstddef>
#include <utility>

namespace {

bool IsParametersKeyword(std::u16string_view keyword) {
    constexpr std::u16string_view kParameters = u"parameters";
    if (keyword.size() != kParameters.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        const char16_t c = keyword[i];
        // Folds ASCII capitals only, whatever the locale: P (80) becomes p (112).
        const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        if (lower != kParameters[i]) return false;
    }
    return true;
}

}  // namespace

ReadableText MakeReadable(std::u16string_view keyword, std::u16string_view text) {
    ReadableText readable;
    if (IsParametersKeyword(keyword) && SplitGenerationParameters(text, readable.parameters)) {
        readable.form = ReadableForm::Parameters;
        return readable;
    }
    // A parameters text that does not split gets here too; any result but LaidOut leaves json
    // empty.
    JsonLayout layout = LayOutJson(text);
    if (layout.result == JsonLayoutResult::LaidOut) {
        readable.form = ReadableForm::Json;
        readable.json = std::move(layout.text);
    }
    return readable;
}
