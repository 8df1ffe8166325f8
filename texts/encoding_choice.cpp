/*
 * Reads an encoding choice from a typed name, and converts it to and from its settings value.
 * Automatic choices made here carry ShiftJis as `named`.
 */
#include "texts/encoding_choice.h"

#include <cctype>

namespace {

constexpr std::string_view kAutomaticSetting = "Auto";

bool IsAuto(std::string_view name) {
    // Without the length check an empty name or a prefix such as "au" would match.
    if (name.size() != 4) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != "auto"[i]) return false;
    return true;
}

}  // namespace

bool ParseEncodingChoice(std::string_view name, EncodingChoice& choice) {
    if (IsAuto(name)) {
        choice = {true, TextEncoding::ShiftJis};
        return true;
    }
    TextEncoding named;
    // An unknown name leaves `choice` untouched.
    if (!ParseEncodingName(name, named)) return false;
    choice = {false, named};
    return true;
}

const char* EncodingChoiceList() {
    return "auto, shift_jis, cp932, sjis, utf-8, latin-1";
}

const char* SettingsName(const EncodingChoice& choice) {
    // The view spans a whole literal, so data() ends in NUL.
    return choice.automatic ? kAutomaticSetting.data() : SettingsName(choice.named);
}

EncodingChoice ChoiceFromSettings(std::string_view value, const EncodingChoice& absent) {
    // Case counts here, unlike in IsAuto: "AUTO" does not match.
    if (value == kAutomaticSetting) return {true, TextEncoding::ShiftJis};
    for (const TextEncoding encoding :
         {TextEncoding::ShiftJis, TextEncoding::Utf8, TextEncoding::Latin1})
        if (value == SettingsName(encoding)) return {false, encoding};
    return absent;
}
