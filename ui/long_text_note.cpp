#include "ui/long_text_note.h"

#include <QLocale>

#include "texts/stored_text.h"

QString StoredSizeText(const std::string& loaded) {
    return QLocale(QLocale::C).toString(static_cast<qulonglong>(StoredLength(loaded)));
}
