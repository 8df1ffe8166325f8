/*
 * Reads the raw URI list of a drop line by line for the first usable local path, and turns to Qt's
 * parsed URLs only when no line gives one.
 */
#include "ui/file_drop.h"

#include <QByteArray>
#include <QFile>
#include <QMimeData>
#include <QUrl>

std::optional<std::string> FirstLocalFile(const QMimeData* data) {
    const QByteArray list = data->data(QStringLiteral("text/uri-list"));
    for (const QByteArray& line : list.split('\n')) {
        // The list's lines end in CR LF; splitting at LF leaves the CR, which trimming removes.
        const QByteArray uri = line.trimmed();
        if (uri.isEmpty() || uri.startsWith('#')) continue;
        if (!uri.startsWith("file:")) continue;
        QByteArray path = uri.mid(5);
        if (path.startsWith("//")) {  // an authority: only this machine's
            const int slash = path.indexOf('/', 2);
            if (slash < 0) continue;
            const QByteArray host = path.mid(2, slash - 2);
            if (!host.isEmpty() && host != "localhost") continue;
            path = path.mid(slash);
        }
        const QByteArray bytes = QByteArray::fromPercentEncoding(path);
        // A decoded %00 would end the name early as a C string.
        if (!bytes.isEmpty() && !bytes.contains('\0')) return bytes.toStdString();
    }
    for (const QUrl& url : data->urls())  // a source that gave URLs without their list
        if (url.isLocalFile()) return QFile::encodeName(url.toLocalFile()).toStdString();
    return {};
}

bool HoldsLocalFile(const QMimeData* data) {
    return data->hasUrls() && FirstLocalFile(data).has_value();
}
