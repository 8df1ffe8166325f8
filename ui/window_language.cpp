#include "ui/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {

Language shown = Language::Japanese;

QLocale LocaleOf(Language language) {
    return language == Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(QLocale::Japanese, QLocale::Japan);
}

}  // namespace

WindowLanguage::WindowLanguage(Language language) {
    const QLocale locale = LocaleOf(language);
    // Built into the program (res/translations), one file per language beside Japanese.
    if (language != Language::Japanese &&
        ours_.load(locale, QStringLiteral("quillet"), QStringLiteral("_"),
                   QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(&ours_);
    // Qt speaks English by itself; for another language its translation is needed.
    if (language != Language::English &&
        qts_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qts_);
    shown = language;
}

WindowLanguage::~WindowLanguage() {
    QCoreApplication::removeTranslator(&qts_);
    QCoreApplication::removeTranslator(&ours_);
    shown = Language::Japanese;
}

Language ShownLanguage() {
    return shown;
}
