#include "ui/ui_text.h"

#include <QFile>
#include <QTextDocument>

#include "res/strings.h"

QString Str(int id) {
    return QString::fromUtf8(LoadStr(id));
}

namespace {

// Fills the first %s of `text` at or after `from`; returns where the value ends.
int Fill(QString& text, int from, const QString& value) {
    const int at = text.indexOf(QLatin1String("%s"), from);
    if (at < 0) return text.size();
    text.replace(at, 2, value);
    return at + value.size();
}

}  // namespace

QString FormatStr(int id, const QString& value) {
    QString text = Str(id);
    Fill(text, 0, value);
    return text;
}

QString FormatStr(int id, const QString& first, const QString& second) {
    QString text = Str(id);
    Fill(text, Fill(text, 0, first), second);
    return text;
}

QString DisplayPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

QString AsShownText(const QString& text) {
    if (text.isEmpty()) return text;  // an empty tool tip is none
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

QString ForWindowTitle(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}
