// Which encodings the ten texts are read in: one named for all, or each tEXt and zTXt text in the
// encoding that reads it (automatic). An iTXt text is UTF-8 whatever is chosen.
#pragma once

#include <string_view>

#include "texts/text_encoding.h"

struct EncodingChoice {
    bool automatic = false;
    TextEncoding named = TextEncoding::ShiftJis;  // also what a new text is written in
};

// What the texts are read in when nothing says otherwise (the command line's default, and the
// settings file's when it has no Encoding key).
constexpr EncodingChoice kDefaultChoice = {true, TextEncoding::ShiftJis};

// "auto" (in any case) or a name ParseEncodingName knows; false for any other. "auto" keeps
// code page 932 for new texts.
bool ParseEncodingChoice(std::string_view name, EncodingChoice& choice);
// "auto, shift_jis, cp932, sjis, utf-8, latin-1", for a message that lists them.
const char* EncodingChoiceList();

// The settings file's value "Auto", or the encoding's name (SettingsName).
const char* SettingsName(const EncodingChoice& choice);
// The choice a settings file's value names: "Auto", one of the three names, else `absent` (the
// value is missing or unknown).
EncodingChoice ChoiceFromSettings(std::string_view value, const EncodingChoice& absent);
