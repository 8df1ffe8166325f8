// quillet [FILE]: the window, with FILE open when one is named. Qt takes its own options
// (-style, -platform...) out of the arguments first; a file named like one is opened as ./-style.
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "platform/settings_location.h"
#include "quillet/version.h"
#include "ui/form_fonts.h"
#include "ui/quillet_application.h"
#include "ui/quillet_form.h"

int main(int argc, char** argv) {
    QuilletApplication application(argc, argv);
    QApplication::setApplicationName("Quillet");
    QGuiApplication::setDesktopFileName(kQuilletAppId);  // the desktop shows the entry's icon
    QApplication::setFont(FormFont());                   // message boxes and file dialogs too
    // The standard buttons and the file dialogs speak Japanese like the menus, when Qt's
    // translation is installed.
    QTranslator qtTexts;
    if (qtTexts.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // The first argument's bytes as given: a file name need not be valid text.
    std::optional<std::string> file;
    if (argc > 1) file = argv[1];
    try {
        TQuilletForm QuilletForm(nullptr, platform::SettingsFile(), file);
        QuilletForm.show();
        return QApplication::exec();
    } catch (const std::exception& error) {  // one that escapes the start or the loop
        ShowException(error.what());
        return EXIT_FAILURE;  // the window was shown why, the caller sees that it failed
    }
}
