/*
 * Decides whether the program speaks Japanese or English, and keeps the user's choice in the
 * settings. An explicit choice wins at once; the desktop choice is worked out from the locale
 * variables, which are passed in as a value, so the decision itself never reads the environment.
 * One table serves both the reading and the writing of the stored name.
 */
#include "settings/language_choice.h"

#include <cstdlib>

namespace {

constexpr const char* kOption = "Option";
constexpr const char* kLanguageKey = "Language";

struct ChoiceName {
    LanguageChoice choice;
    const char* name;
};
// The names are what the settings hold: renaming one makes a stored choice read back as Desktop.
// The first row is also the fallback of SettingsName.
constexpr ChoiceName kChoiceNames[] = {
    {LanguageChoice::Desktop, "Desktop"},
    {LanguageChoice::Japanese, "Japanese"},
    {LanguageChoice::English, "English"},
};

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty string, so later steps treat unset and empty alike.
    return value != nullptr ? value : "";
}

// The first language of LANGUAGE's list ("ja:en"), skipping empty entries.
std::string FirstOfList(const std::string& list) {
    std::size_t from = 0;
    // For ":ja" the first entry is empty, so the search moves on to 1 and returns "ja". The bound
    // includes the size because a trailing colon puts from there; the find then fails and the loop
    // ends.
    while (from <= list.size()) {
        const std::size_t colon = list.find(':', from);
        const std::size_t end = colon == std::string::npos ? list.size() : colon;
        if (end > from) return list.substr(from, end - from);
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    return "";
}

// The locale name that decides: "ja_JP.UTF-8", "C", or empty when nothing is set.
std::string DecidingName(const DesktopLanguage& desktop) {
    // Only the first entry of the list counts: "fr:ja" leads to English, and LC_ALL is not looked
    // at.
    const std::string first = FirstOfList(desktop.language);
    if (!first.empty()) return first;
    for (const std::string* value : {&desktop.lcAll, &desktop.lcMessages, &desktop.lang})
        if (!value->empty()) return *value;
    return "";
}

// The language part of a locale name: "ja" of "ja_JP.UTF-8@cjk".
std::string LanguagePart(const std::string& name) {
    // Without a separator the whole name is kept; "C.UTF-8" is cut to "C" and so counts as no
    // language named.
    return name.substr(0, name.find_first_of("_.@"));
}

}  // namespace

DesktopLanguage DesktopLanguageOfProcess() {
    return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

Language ChooseLanguage(LanguageChoice choice, const DesktopLanguage& desktop) {
    if (choice == LanguageChoice::Japanese) return Language::Japanese;
    if (choice == LanguageChoice::English) return Language::English;
    const std::string language = LanguagePart(DecidingName(desktop));
    // No language named: the program's own, as it always spoke.
    if (language.empty() || language == "C" || language == "POSIX") return Language::Japanese;
    return language == "ja" ? Language::Japanese : Language::English;
}

const char* SettingsName(LanguageChoice choice) {
    for (const ChoiceName& row : kChoiceNames)
        if (row.choice == choice) return row.name;
    return kChoiceNames[0].name;
}

// The match is exact, case included; an unknown name falls back to Desktop.
LanguageChoice LanguageChoiceFromName(const std::string& name) {
    for (const ChoiceName& row : kChoiceNames)
        if (name == row.name) return row.choice;
    return LanguageChoice::Desktop;
}

LanguageChoice ReadLanguageChoice(const platform::IniFile& ini) {
    return LanguageChoiceFromName(ini.ReadString(kOption, kLanguageKey, ""));
}

platform::IniWrite WriteLanguageChoice(const platform::IniFile& ini, LanguageChoice choice) {
    return ini.WriteString(kOption, kLanguageKey, SettingsName(choice));
}
