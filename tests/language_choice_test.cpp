// The window's language from the desktop's variables and the choice under Options, and the
// choice kept in the settings file.
#include <gtest/gtest.h>

#include <string>

#include "png_builder.h"
#include "settings/language_choice.h"

namespace {

// Checks how a stored LanguageChoice and the desktop's locale variables combine into a Language,
// and how the choice survives as a name in an ini file. One table of desktops drives the first
// test, which tries each row with all three choices. The last test works on one temporary file,
// and its steps depend on their order.
constexpr Language ja = Language::Japanese;
constexpr Language en = Language::English;

// The expected asTheDesktop applies to LanguageChoice::Desktop alone; the two explicit choices
// must give their own language whatever the variables hold.
struct DesktopCase {
    DesktopLanguage desktop;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    Language asTheDesktop;
    const char* why;
};

// LC_ALL=C.UTF-8 settles the matter as Japanese without falling through to an English LANG,
// whereas a LANGUAGE of just ":" counts as unset and lets LANG decide.
const DesktopCase kDesktops[] = {
    {{"", "", "", ""}, ja, "nothing set"},
    {{"", "", "", "C"}, ja, "C"},
    {{"", "", "", "POSIX"}, ja, "POSIX"},
    {{"", "C.UTF-8", "", "en_US.UTF-8"}, ja, "LC_ALL=C.UTF-8 outweighs LANG"},
    {{"", "", "", "ja_JP.UTF-8"}, ja, "LANG Japanese"},
    {{"", "", "", "ja_JP.eucJP@cjk"}, ja, "a Japanese name with charset and modifier"},
    {{"", "", "", "ja"}, ja, "the bare language"},
    {{"", "", "", "en_US.UTF-8"}, en, "LANG English"},
    {{"", "", "", "de_DE.UTF-8"}, en, "a language the program lacks: English"},
    {{"", "", "", "jam_JM"}, en, "a code that merely starts with ja"},
    {{"", "", "en_GB.UTF-8", "ja_JP.UTF-8"}, en, "LC_MESSAGES outweighs LANG"},
    {{"", "ja_JP.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"}, ja, "LC_ALL outweighs LC_MESSAGES"},
    {{"en_US:ja", "ja_JP.UTF-8", "", ""}, en, "LANGUAGE outweighs LC_ALL; its first entry counts"},
    {{"ja:en", "", "", "en_US.UTF-8"}, ja, "LANGUAGE Japanese first"},
    {{"::fr", "", "", "ja_JP.UTF-8"}, en, "empty entries of LANGUAGE are skipped"},
    {{":", "", "", "en_US.UTF-8"}, en, "a LANGUAGE of empty entries is no language"},
};

TEST(LanguageChoiceTest, eachDesktopWithEachChoice) {
    for (const DesktopCase& c : kDesktops) {
        EXPECT_EQ(ChooseLanguage(LanguageChoice::Desktop, c.desktop), c.asTheDesktop) << c.why;
        EXPECT_EQ(ChooseLanguage(LanguageChoice::Japanese, c.desktop), ja) << c.why;
        EXPECT_EQ(ChooseLanguage(LanguageChoice::English, c.desktop), en) << c.why;
    }
}

TEST(LanguageChoiceTest, namesReadBackAndAnUnknownOneIsAsTheDesktop) {
    for (LanguageChoice choice :
         {LanguageChoice::Desktop, LanguageChoice::Japanese, LanguageChoice::English})
        EXPECT_EQ(LanguageChoiceFromName(SettingsName(choice)), choice);
    // Names match exactly: a different case, a language code, a trailing space or a number falls
    // back to Desktop.
    for (const char* bad : {"", "english", "ja", "Japanese ", "2"})
        EXPECT_EQ(LanguageChoiceFromName(bad), LanguageChoice::Desktop) << bad;
}

TEST(LanguageChoiceTest, theChoiceIsKeptInTheSettingsFileAmongTheOptions) {
    TempDir dir;
    const std::string path = dir.File("quillet.ini");
    EXPECT_EQ(ReadLanguageChoice(platform::IniFile(path)), LanguageChoice::Desktop);  // no file
    // Write and read each use their own IniFile, so no object carries the choice from one to the
    // other.
    ASSERT_TRUE(WriteLanguageChoice(platform::IniFile(path), LanguageChoice::English).Ok());
    EXPECT_EQ(ReadLanguageChoice(platform::IniFile(path)), LanguageChoice::English);
    // The raw bytes pin the section and key names, which a round trip alone would not notice
    // changing.
    EXPECT_NE(ReadFileBytes(path).find("[Option]"), std::string::npos);
    EXPECT_NE(ReadFileBytes(path).find("Language=English"), std::string::npos);

    WriteFileBytes(path, "[Option]\r\nLanguage=Klingon\r\n");
    EXPECT_EQ(ReadLanguageChoice(platform::IniFile(path)), LanguageChoice::Desktop);
}

}  // namespace
