// Which language the window speaks, and the command line's words for people: the person's
// choice under Options, else the desktop's language as its variables name it.
#pragma once

#include <string>

#include "platform/ini_file.h"
#include "png/language.h"

// Options, 言語: kept in the settings file by its name; a missing or unknown name is Desktop.
enum class LanguageChoice { Desktop, Japanese, English };

// The variables that name the desktop's language for messages, in the order they are looked at:
// the first that is set and not empty decides (LANGUAGE may list several, the first counts).
struct DesktopLanguage {
    std::string language;    // LANGUAGE
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG
};

// This process's variables.
DesktopLanguage DesktopLanguageOfProcess();

// Japanese when the desktop names Japanese, and when it names no language at all (nothing set,
// C or POSIX): that is the program's own language. English for any other language, since it
// is the one other language the program has. A choice of Japanese or English overrides it.
Language ChooseLanguage(LanguageChoice choice, const DesktopLanguage& desktop);

// The name the settings file keeps, and back: "Desktop", "Japanese", "English".
const char* SettingsName(LanguageChoice choice);
LanguageChoice LanguageChoiceFromName(const std::string& name);

LanguageChoice ReadLanguageChoice(const platform::IniFile& ini);
platform::IniWrite WriteLanguageChoice(const platform::IniFile& ini, LanguageChoice choice);
