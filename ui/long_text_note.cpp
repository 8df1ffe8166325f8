/*
 * Writes the stored length in the C locale, whatever the window's language.
 */
#include "ui/long_text_note.h"

#include <QLocale>

#include "texts/stored_text.h"

QString StoredSizeText(std::string_view loaded) {
    return QLocale(QLocale::C).toString(static_cast<qulonglong>(StoredLength(loaded)));
}
