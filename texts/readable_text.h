// How the list of other texts shows a text for reading: a JSON object or array laid out, a
// generator's parameters split into their parts, or the text as it is stored.
#pragma once

#include <string>
#include <string_view>

#include "texts/generation_parameters.h"
#include "texts/json_layout.h"

enum class ReadableForm { AsStored, Json, Parameters };

struct ReadableText {
    ReadableForm form = ReadableForm::AsStored;
    std::u16string json;  // ReadableForm::Json: the laid-out text
    GenerationParameters parameters;
};

// A text under the keyword `parameters` (in any case) that splits is shown split; any text
// that is a JSON object or array is laid out; anything else, and a layout given up, is shown as
// stored.
ReadableText MakeReadable(std::u16string_view keyword, std::u16string_view text);
