#include "ui/ui_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextDocument>
#include <QWidget>

#include "res/string_ids.h"
#include "res/strings.h"
#include "texts/file_name_text.h"

// The id is the translation's message id; Qt gives the id back when no translation has it, and
// the string table's Japanese is the text then.
QString Str(int id) {
    const QByteArray messageId = QByteArray::number(id);
    const QString translated = qtTrId(messageId.constData());
    if (translated != QLatin1String(messageId)) return translated;
    return QString::fromUtf8(LoadStr(id));
}

namespace {

// Fills the first %s of `text` at or after `from`; returns where the value ends.
int Fill(QString& text, int from, const QString& value) {
    const int at = text.indexOf(QLatin1String("%s"), from);
    // With no placeholder left, the end is returned, so further values are dropped too.
    if (at < 0) return text.size();
    text.replace(at, 2, value);
    // The search resumes behind the value, so a "%s" inside it stays: "%s: %s" with "a%s" and "b"
    // gives "a%s: b".
    return at + value.size();
}

}  // namespace

QString FormatStr(int id, const QStringList& values) {
    QString text = Str(id);
    int from = 0;
    for (const QString& value : values) from = Fill(text, from, value);
    return text;
}

QString FormatStr(int id, const QString& value) {
    return FormatStr(id, QStringList{value});
}

QString FormatStr(int id, const QString& first, const QString& second) {
    return FormatStr(id, QStringList{first, second});
}

QString CannotEncodeText(const QString& field, char32_t character) {
    if (character == 0) return FormatStr(sidHoldsNul, field);  // shown by its name: it is invisible
    const QString code = QString::number(static_cast<uint>(character), 16).toUpper();
    // Pads to at least four digits: E9 becomes U+00E9, while 1F600 keeps its five.
    return FormatStr(sidCannotEncode, {field, QString::fromUcs4(&character, 1),
                                       "U+" + code.rightJustified(4, QLatin1Char('0'))});
}

QString DisplayPath(const std::string& path) {
    return QString::fromStdString(ShownFileName(path));
}

QString AsShownText(const QString& text) {
    if (text.isEmpty()) return text;  // an empty tool tip is none
    // Escaped, so that a text with tags in it is shown literally instead of being rendered as rich
    // text.
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

void SetHint(QWidget* control, const QString& text) {
    control->setToolTip(AsShownText(text));
    // Takes the plain text, as the markup is meant for the tool tip only.
    control->setAccessibleDescription(text);
}

QString ForWindowTitle(const QString& text) {
    QString escaped = text;
    // Qt reads a single [*] as the place of the modified marker and a doubled one as the literal
    // characters.
    return escaped.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}
