#include "ui/quillet_application.h"

#include <QMessageBox>
#include <exception>

#include "ui/ui_text.h"

QuilletApplication::QuilletApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuilletApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error.what());
    }
    return false;
}

void ShowException(const char* what) {
    ShowException(QString::fromUtf8(what), QString());
}

void ShowException(const QString& what, const QString& reason) {
    QString text = what;
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);  // the text may hold a file's name
    // The details take no text format of their own: shown as escaped rich text.
    if (!reason.isEmpty()) box.setInformativeText(AsShownText(reason));
    box.exec();
}
