// quillet [FILE]: the window, with FILE open when one is named. Qt takes its own options
// (-style, -platform...) out of the arguments first; a file named like one is opened as ./-style.
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "platform/ini_file.h"
#include "platform/settings_location.h"
#include "quillet/version.h"
#include "settings/language_choice.h"
#include "ui/form_fonts.h"
#include "ui/quillet_application.h"
#include "ui/quillet_form.h"
#include "ui/window_language.h"

int main(int argc, char** argv) {
    QuilletApplication application(argc, argv);
    QApplication::setApplicationName("Quillet");
    QGuiApplication::setDesktopFileName(kQuilletAppId);  // the desktop shows the entry's icon
    QApplication::setFont(FormFont());                   // message boxes and file dialogs too
    const std::string settingsFile = platform::SettingsFile();
    // Before any window text is made; the standard buttons and the file dialogs follow too.
    const WindowLanguage language(ChooseLanguage(
        ReadLanguageChoice(platform::IniFile(settingsFile)), DesktopLanguageOfProcess()));

    // The first argument's bytes as given: a file name need not be valid text.
    std::optional<std::string> file;
    if (argc > 1) file = argv[1];
    try {
        TQuilletForm QuilletForm(nullptr, settingsFile, file);
        QuilletForm.show();
        return QApplication::exec();
    } catch (const std::exception& error) {  // one that escapes the start or the loop
        ShowException(error.what());
        return EXIT_FAILURE;  // the window was shown why, the caller sees that it failed
    }
}
